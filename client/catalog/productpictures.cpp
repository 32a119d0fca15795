// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productpictures.h"

#include "client/net/tcm.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QImage>

QByteArray ProductPictureRequest(qint32 supplierId, qint32 productId, char variant, qint32 size)
{
    QByteArray payload;
    WireFrame::appendInt32(payload, supplierId);
    WireFrame::appendInt32(payload, productId);
    payload.append(variant);
    payload.append(3, '\0');
    WireFrame::appendInt32(payload, size);
    return payload;
}

bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image)
{
    QByteArray reply;
    QImage picture;
    const bool ok = CM && CM->EnsureConnected()
        && CM->RequestStream(Command::ProductPicture,
                             ProductPictureRequest(supplierId, productId, variant, size), reply)
        && !reply.isEmpty() && picture.loadFromData(reply, "JPEG");
    if (ok)
        image->setBitmap(picture);
    else
        image->clear();
    return ok;
}
