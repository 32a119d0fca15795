// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class PictureBox;

// Fetches a product thumbnail (JPEG) into image. False when not connected, when the request
// fails, when the reply is empty, claims more than PictureReader::Thumbnail or does not
// decode; then the control's picture is cleared, so the picture of the product shown before
// never stands under this one.
bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image);
