// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/csvsummary.h"

#include "client/base/tabfields.h"
#include "common/protocol/productrecordfields.h"

#include <QByteArrayList>

namespace {

constexpr int kCompanyNameField = 1;
constexpr int kLineNameField = 2;

bool startsFormula(QByteArrayView value)
{
    if (value.isEmpty())
        return false;
    const char first = value.front();
    return first == '=' || first == '+' || first == '-' || first == '@';
}

QByteArray joinLine(const QByteArrayList &values)
{
    QByteArrayList quoted;
    quoted.reserve(values.size());
    for (const QByteArray &value : values)
        quoted << CsvSummaryValue(value);
    return quoted.join(',') + "\r\n";
}

} // namespace

QByteArray CsvSummaryValue(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size() + 3);
    out += '"';
    if (startsFormula(value))
        out += '\'';
    for (const char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

QByteArray CsvSummaryHeader()
{
    return joinLine({ "#", "Supplier", "Line", "TAVO ID", "Product Name", "Item #", "TPC",
                      "Category", "Keywords" });
}

QByteArray CsvSummaryLine(int position, QByteArrayView productRecord,
                          QByteArrayView supplierRecord)
{
    return joinLine({
        QByteArray::number(position),
        GetTabField(supplierRecord, kCompanyNameField),
        GetTabField(supplierRecord, kLineNameField),
        QByteArray::number(GetTabFieldInt(productRecord, ProductField::SupplierNumber)),
        GetTabField(productRecord, ProductField::Name),
        GetTabField(productRecord, ProductField::ItemNumber),
        GetTabField(productRecord, ProductField::Tpc),
        GetTabField(productRecord, ProductField::Category),
        GetTabField(productRecord, ProductField::Keywords),
    });
}
