// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productpictures.h"

#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/widgets/picturebox.h"

#include <QImage>

bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image)
{
    QImage picture;
    const bool ok = CM && CM->EnsureConnected()
        && picture.loadFromData(
            calls::productPicture(*CM, { supplierId, productId, variant, size }).value, "JPEG");
    if (ok)
        image->setBitmap(picture);
    else
        image->clear();
    return ok;
}
