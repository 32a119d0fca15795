// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/sessionpicturerequest.h"

#include <algorithm>
#include <cstring>

namespace {

template<std::size_t Width> void storeText(char (&field)[Width], QByteArrayView text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), Width - 1);
    if (length > 0)
        std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

void SetSessionPictureRequest(SessionPictureRequest &block, char kind, int supplierId,
                              int catalogYear, QByteArrayView yearText, QByteArrayView expiryText,
                              QByteArrayView pageName, QByteArrayView previousPage,
                              QByteArrayView nextPage, char quality)
{
    block = SessionPictureRequest {};
    if (supplierId > 0)
        block.supplierId = supplierId;
    if (catalogYear > 0)
        block.catalogYear = catalogYear;
    storeText(block.yearText, yearText);
    storeText(block.expiryText, expiryText);
    storeText(block.pageName, pageName);
    storeText(block.previousPage, previousPage);
    storeText(block.nextPage, nextPage);
    if (kind)
        block.kind = kind;
    if (quality)
        block.quality = quality;
}
