// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

// The document's own pictures (the header logos, the signature image): chosen from a file,
// kept as PNG bytes, shown scaled into their box.
struct PresPictureChoice
{
    enum Outcome { Cancelled, Loaded, Failed };
    Outcome outcome = Cancelled;
    // The picture as PNG when Loaded.
    QByteArray png;
};

// The open dialog's filter for the publisher's pictures (item pictures, logos, signature).
extern const QString kPresPictureFilter;
// "Could not open picture": a picture file or the clipboard's picture could not be taken.
void WarnPictureNotOpened(QWidget *owner = nullptr);
// The picture as PNG bytes; empty when it is null or could not be written.
QByteArray PictureToPngBytes(const QImage &picture);

// Asks for a picture file and reads it, with the size caps of picture files. A file that does
// not read as a picture gives Failed after the warning "Could not open picture".
PresPictureChoice ChoosePresPicture(QWidget *owner);

// The stored picture scaled into box; null when there is none or it does not decode.
QImage ShownPresPicture(const QByteArray &stored, QSize box);
