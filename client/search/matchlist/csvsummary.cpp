// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/csvsummary.h"

#include "client/catalog/productrecord.h"
#include "client/catalog/supplierrecord.h"
#include "common/win1252codec.h"

#include <QByteArrayList>

namespace {

// Only the first character counts: "-5" is marked and "5-2" is not. CsvSummaryValue asks this
// before it writes the value, since the apostrophe has to go right after the opening quote.
bool startsFormula(QByteArrayView value)
{
    if (value.isEmpty())
        return false;
    const char first = value.front();
    return first == '=' || first == '+' || first == '-' || first == '@';
}

// The header and the product lines are both built here, so they share the same quoting and line
// end.
QByteArray joinLine(const QByteArrayList &values)
{
    QByteArrayList quoted;
    quoted.reserve(values.size());
    for (const QByteArray &value : values)
        quoted << CsvSummaryValue(value);
    return quoted.join(',') + "\r\n";
}

} // namespace

// Works byte by byte without decoding. The four bytes =5"x become "'=5""x" with the outer quotes
// included.
QByteArray CsvSummaryValue(QByteArrayView value)
{
    QByteArray out;
    // Two enclosing quotes and a possible apostrophe; doubled quotes can still make the buffer
    // grow.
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
    const ProductRecord product(productRecord.toByteArray());
    const SupplierRecord supplier(supplierRecord.toByteArray());
    // The codec gives every byte back as the record held it.
    const auto bytes = [](const QString &text) { return Win1252Codec::fromUnicode(text); };
    // The nine values must stay in the order of the names in CsvSummaryHeader. Nothing checks
    // this, so a column added in one place needs its partner at the same place in the other.
    return joinLine({
        QByteArray::number(position),
        supplier.raw(SupplierField::CompanyName),
        supplier.raw(SupplierField::LineName),
        QByteArray::number(product.supplierNumber()),
        bytes(product.name()),
        bytes(product.itemNumber()),
        bytes(product.tpc()),
        bytes(product.category()),
        bytes(product.keywords()),
    });
}
