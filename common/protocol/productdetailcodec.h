// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Command 1051, the reader's preferred mark on a product (docs/protocol.md): the payload is
// the record's product id field, a tab and "1" (preferred) or "0" (not), zero-terminated,
// with no tab at the end; the reply is the one-byte success reply.
struct ProductPreferredRequest
{
    qint32 productId = 0;
    bool preferred = false;

    bool operator==(const ProductPreferredRequest &) const = default;
};

// productIdField: field 0 of the product record as the client holds it.
QByteArray EncodeProductPreferredRequest(const QByteArray &productIdField, bool preferred);
// Nothing unless the id is a decimal number and the mark is "0" or "1".
std::optional<ProductPreferredRequest> DecodeProductPreferredRequest(QByteArrayView payload);
