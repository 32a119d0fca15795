// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class PictureBox;

// Pictures between the server, files, the image controls and the mail program. Every format
// Qt's image plugins read is accepted; JPEG, PNG and BMP are written through them too.

// Fetches a product picture (JPEG) into image. False when not connected, when the request
// fails, when the reply is empty and when it does not decode; then the control's picture is
// cleared, so the picture of the product shown before never stands under this one.
bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image);

// The size that fits a picture of the given size into a square of edge pixels, keeping its
// proportions (sides truncated). An empty size gives an empty result.
QSize FittedImageSize(QSize picture, int edge);
// Resizes the control so that its picture fits into the square (FittedImageSize).
void FitImageToSize(PictureBox *image, int edge);

// Reads a picture file or stream (from its start) into the control; false when it is not a
// picture Qt reads whole (picturedata.h), or the file is no regular file. The control keeps
// its picture on failure.
bool LoadPictureFile(const QString &path, PictureBox *image);
bool LoadPictureStream(const QByteArray &stream, PictureBox *image);

// Writes the control's picture as PNG or BMP; false when the file could not be written.
bool SaveImageAsPng(const PictureBox *image, const QString &path);
bool SaveImageAsBmp(const PictureBox *image, const QString &path);

// "Save Picture": asks for a file name (JPEG, PNG or BMP) until one has a valid extension or
// the user cancels, then saves the control's picture in that format; a name without an
// extension gets the one of the filter the user chose. The suggested name is proposed as a
// plain file name (SafeAttachmentName), since it may come from the server. False when
// cancelled or the file could not be written.
bool SaveImageAs(const PictureBox *image, const QString &suggestedName);
// The same for a viewer's picture, with TIFF as a fourth format.
bool SaveImageViewAs(const QImage &picture, const QString &suggestedName);

// The name the save dialog's choice is saved under: the filter's extension (".jpg" for
// filter 0...) appended unless the fourth character from the end is a '.'. Exposed for tests.
QString SavePictureName(const QString &chosen, const QStringList &extensions, int filterIndex);
// The picture extension of a name: its last three characters in upper case; empty for names
// shorter than five characters.
QString PictureExtension(const QString &name);

// Opens a new mail with the picture attached as a JPEG (quality 90) named attachmentName.
// The name may come from the server (a product code): it is reduced to a safe file name, and
// the file is written fresh in this run's session folder (FreshAttachmentPath) and deleted
// once the mail program has its copy. Always true (the mail helper reports its own failures).
bool EmailPictureAsJpeg(const QImage &picture, const QString &subject,
                        const QString &attachmentName);
// The safe attachment name EmailPictureAsJpeg uses: no path separators, wildcards or ".."
// parts, never empty, keeping the name's extension.
QString SafeAttachmentName(const QString &name);

// The catalog-picture container ("TVP Image", three blanks, 0x1A, then the scrambled
// picture): true when stream held one and now holds the plain picture; false, with the stream
// untouched, for anything else.
bool UnpackTvpStream(QByteArray &stream);
