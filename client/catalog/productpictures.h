// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class PictureBox;

// Command 1007's payload: supplier id, product id, the variant letter ('L' with the sample
// decoration, 'B' blank) in a 4-byte slot (padding zero), the requested size in pixels.
QByteArray ProductPictureRequest(qint32 supplierId, qint32 productId, char variant, qint32 size);
// Fetches a product picture (JPEG) into image. False when not connected, when the request
// fails, when the reply is empty and when it does not decode; then the control's picture is
// cleared, so the picture of the product shown before never stands under this one.
bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image);
