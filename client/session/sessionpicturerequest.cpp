// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/sessionpicturerequest.h"

// Refills a tab's picture block from scratch, so nothing of the previous picture survives in
// fields that are not given.
void SetSessionPictureRequest(SessionPictureRequest &block, char kind, int supplierId,
                              int catalogYear, QByteArrayView yearText, QByteArrayView expiryText,
                              QByteArrayView pageName, QByteArrayView previousPage,
                              QByteArrayView nextPage, char quality)
{
    // This runs before the texts are read, so the views must not point into block itself. Fields
    // without a parameter, such as adPictureName, can be filled only after this call.
    block = SessionPictureRequest {};
    if (supplierId > 0)
        block.supplierId = supplierId;
    if (catalogYear > 0)
        block.catalogYear = catalogYear;
    SetPictureBlockText(block.yearText, yearText);
    SetPictureBlockText(block.expiryText, expiryText);
    SetPictureBlockText(block.pageName, pageName);
    SetPictureBlockText(block.previousPage, previousPage);
    SetPictureBlockText(block.nextPage, nextPage);
    if (kind)
        block.kind = kind;
    if (quality)
        block.quality = quality;
}
