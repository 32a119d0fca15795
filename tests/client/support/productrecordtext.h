// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/productrecordfields.h"

#include <QByteArray>
#include <QByteArrayList>

#include <map>

// A whole product record of ProductField::Count fields, each followed by a tab, with the given
// fields set and the rest empty.
//
//   ProductRecordText({ { ProductField::Id, "500001" }, { ProductField::Name, "Pen" } })
inline QByteArray ProductRecordText(const std::map<int, QByteArray> &fields)
{
    QByteArrayList f(ProductField::Count);
    for (const auto &[field, value] : fields)
        f[field] = value;
    return f.join('\t') + '\t';
}
