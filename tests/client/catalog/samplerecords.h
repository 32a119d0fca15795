// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/tabrecord.h"

#include <QByteArray>
#include <QString>

#include <map>

// A record as the wire carries it: count fields, each written as the protocol writes a text
// field and followed by a tab, the given ones set and the rest empty.
//
//   WireRecord(ProductField::Count, { { ProductField::Name, u"Pen"_s } })
inline QByteArray WireRecord(int count, const std::map<int, QString> &fields)
{
    QByteArray record;
    for (int n = 0; n < count; ++n) {
        const auto it = fields.find(n);
        if (it != fields.end())
            record += TabRecord::fieldBytes(it->second);
        record += '\t';
    }
    return record;
}
