// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productsearchrequest.h"

#include <cmath>

QByteArray ProductSearchRequest::PriceText(double value)
{
    // Zero (either sign) and the non-finite values have no digits worth sending.
    if (!std::isfinite(value) || value == 0)
        return QByteArrayLiteral("0");
    return QByteArray::number(value, 'g', 15);
}
