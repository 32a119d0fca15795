// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productdetailcodec.h"

#include "common/protocol/textfields.h"

QByteArray EncodeProductPreferredRequest(const QByteArray &productIdField, bool preferred)
{
    // The id goes out as the text the caller holds, minus its tabs, and is not checked to be a
    // number here; the decoder does that.
    return TextFields::join({ TextFields::noTabs(productIdField), preferred ? "1" : "0" });
}

std::optional<ProductPreferredRequest> DecodeProductPreferredRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 2);
    if (!fields)
        return std::nullopt;
    const auto id = TextFields::strictInt(fields->at(0));
    const QByteArray &mark = fields->at(1);
    // An unknown mark makes the request fail instead of being taken as "not preferred".
    if (!id || (mark != "0" && mark != "1"))
        return std::nullopt;
    return ProductPreferredRequest { *id, mark == "1" };
}
