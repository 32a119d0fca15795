// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/prespicturefile.h"

#include "client/base/messageboxes.h"
#include "client/services/picturedata.h"
#include "client/widgets/picturereader.h"
#include "platform/prompts.h"

#include <QBuffer>

// Turns a picture file the user picks into PNG bytes, and turns stored bytes back into an image
// for display. ChoosePresPicture runs the open dialog, reads the file and passes the image through
// PictureToPngBytes, so a failed read and a failed conversion both end as an empty png and share
// one warning. ShownPresPicture goes the other way and needs neither the dialog nor an owner.
const QString kPresPictureFilter
    = QStringLiteral("All (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;"
                     "JPEG Image File (*.jpg *.jpeg);;Portable Network Graphics (*.png);;"
                     "Bitmaps (*.bmp);;GIF (*.gif);;TIFF (*.tif *.tiff)");

void WarnPictureNotOpened(QWidget *owner)
{
    ShowWarningBox(QStringLiteral("Could not open picture"),
                   QStringLiteral("The picture you selected could not be opened.  Please make "
                                  "sure it is in an acceptable image format and that the file "
                                  "is not in use."),
                   owner);
}

QByteArray PictureToPngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A save that fails part way may already have written to bytes, so an empty array is returned
    // instead of that remainder.
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

PresPictureChoice ChoosePresPicture(QWidget *owner)
{
    const QString path
        = Prompts::instance().openFileName(QStringLiteral("Open"), QString(), kPresPictureFilter,
                                           owner);
    // A cancelled dialog gives the default outcome, Cancelled, with no warning.
    if (path.isEmpty())
        return {};
    PresPictureChoice choice;
    if (const std::optional<QImage> picture = ReadWholePictureFile(path))
        choice.png = PictureToPngBytes(*picture);
    if (!choice.png.isEmpty()) {
        choice.outcome = PresPictureChoice::Loaded;
        return choice;
    }
    WarnPictureNotOpened(owner);
    choice.outcome = PresPictureChoice::Failed;
    return choice;
}

QImage ShownPresPicture(const QByteArray &stored, QSize box)
{
    if (stored.isEmpty())
        return {};
    return ReadPicture(stored, PictureReader::Page, box);
}
