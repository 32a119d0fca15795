// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// One media resource of a supplier (command 1077 lists them, 1078 sends the file). The file
// and its thumbnail are not stored: they are made from the row when first asked for.
struct MediaRow
{
    // How the thumbnail is sent: a JPEG as the list expects, none, or a picture in another
    // format (which the client must take for no thumbnail).
    enum class Thumbnail { Jpeg = 0, None = 1, NotJpeg = 2 };

    int mediaId = 0;
    int supplierId = 0;
    int position = 0; // the order of the supplier's list
    QString title;
    QString description;
    QString fileType; // the file name's extension without the dot, as the client gets it
    Thumbnail thumbnail = Thumbnail::Jpeg;
    quint32 seed = 0; // what the file and the thumbnail are drawn from
};
