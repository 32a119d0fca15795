// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productpictures.h"

#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/picturereader.h"

#include <QImage>

// Every way to fail, from a missing connection to a reply that does not decode, ends in a null
// QImage, so the one isNull test decides both what the control shows and what the caller gets
// back.
bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image)
{
    QImage picture;
    if (CM && CM->EnsureConnected()) {
        picture = ReadPicture(
            calls::productPicture(*CM, { supplierId, productId, variant, size }).value,
            PictureReader::Thumbnail, {}, "JPEG");
    }
    const bool ok = !picture.isNull();
    if (ok)
        image->setBitmap(picture);
    else
        image->clear();
    return ok;
}
