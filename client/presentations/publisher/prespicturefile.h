// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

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

// Asks for a picture file and reads it, with the size caps of picture files. A file that does
// not read as a picture gives Failed after the warning "Could not open picture".
PresPictureChoice ChoosePresPicture(QWidget *owner);

// The stored picture scaled into box; null when there is none or it does not decode.
QImage ShownPresPicture(const QByteArray &stored, QSize box);
