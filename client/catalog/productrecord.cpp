// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productrecord.h"

#include "client/base/tabfields.h"
#include "common/win1252codec.h"

namespace F = ProductField;

// Keeps the record as one string of tab-separated bytes and looks a field up whenever an accessor
// asks for it, without a parsed copy. The private readers and raw answer a negative field number
// themselves with an empty value, which lets columnField report a bad column as -1.
// SetProductPreferred changes a byte array outside the class, so a ProductRecord built from it
// earlier still reads the old value.
ProductRecord::ProductRecord(QByteArray text)
    : m_text(std::move(text))
{ }

QByteArray ProductRecord::raw(int field) const
{
    return field < 0 ? QByteArray() : GetTabField(m_text, field);
}

QString ProductRecord::text(int field) const
{
    return Win1252Codec::toUnicode(raw(field));
}

int ProductRecord::integer(int field) const
{
    return field < 0 ? 0 : GetTabFieldInt(m_text, field);
}

double ProductRecord::amount(int field) const
{
    return field < 0 ? 0 : GetTabFieldFloat(m_text, field);
}

bool ProductRecord::flag(int field) const
{
    return field >= 0 && GetTabFieldFlag(m_text, field);
}

int ProductRecord::columnField(int first, int column)
{
    // Column 2 gives first + 2. Without the bound, column 6 would read the field that follows the
    // six and pass it off as a price or quantity.
    return column >= 0 && column < F::PriceColumns ? first + column : -1;
}

QString ProductRecord::catalogPages() const
{
    QString pages = catalogPage();
    const QString more = moreCatalogPages();
    // Page "5" with more pages "12,14" gives "5,12,14"; without more pages no comma is added.
    if (!more.isEmpty())
        pages += u',' + more;
    return pages;
}

ProductCatalogPage ProductRecord::catalogPageRequest() const
{
    return { catalogYear(), raw(F::CatalogYearText), raw(F::CatalogExpiry), raw(F::CatalogPage) };
}

ProductDays ProductRecord::productionTime() const
{
    return { text(F::ProductionTimeLow), text(F::ProductionTimeHigh), integer(F::ProductionTimeLow),
             integer(F::ProductionTimeHigh) };
}

ProductDays ProductRecord::rushTime() const
{
    return { text(F::RushTimeLow), text(F::RushTimeHigh), integer(F::RushTimeLow),
             integer(F::RushTimeHigh) };
}

QByteArray ProductRecord::projectItem() const
{
    return raw(F::ItemNumber) + ' ' + raw(F::Name) + '\t' + raw(F::Id) + '\t';
}

void SetProductPreferred(QByteArray &record, bool preferred)
{
    SetTabField(record, F::Preferred, preferred ? "1" : "0");
}
