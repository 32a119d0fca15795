// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/supplierrecord.h"

#include "client/base/mdydate.h"
#include "client/base/pricecodes.h"
#include "client/base/tabfields.h"
#include "common/win1252codec.h"

namespace {

// Catalog years up to this one are older catalogs the directory no longer shows.
constexpr int kLastOldCatalogYear = 1994;

} // namespace

SupplierRecord::SupplierRecord(QByteArray text)
    : m_text(std::move(text))
{ }

int SupplierRecord::number() const
{
    return integer(SupplierField::Number);
}

// Hands out the field's undecoded bytes; letter, grade and the list readers compare or decode
// these themselves.
QByteArray SupplierRecord::raw(int field) const
{
    return GetTabField(m_text, field);
}

QString SupplierRecord::text(int field) const
{
    return Win1252Codec::toUnicode(raw(field));
}

int SupplierRecord::integer(int field) const
{
    return GetTabFieldInt(m_text, field);
}

double SupplierRecord::amount(int field) const
{
    return GetTabFieldFloat(m_text, field);
}

bool SupplierRecord::flag(int field) const
{
    return GetTabFieldFlag(m_text, field);
}

TriState SupplierRecord::triState(int field) const
{
    // An empty field reads as 0 and so lands in the default with every number other than 1 and -1.
    switch (integer(field)) {
    case 1:
        return TriState::Yes;
    case -1:
        return TriState::No;
    default:
        return TriState::NotStated;
    }
}

char SupplierRecord::letter(int field) const
{
    const QByteArray value = raw(field);
    // The size is checked before at(0), which must not be called on an empty array.
    return value.size() == 1 ? value.at(0) : '\0';
}

QString SupplierRecord::grade(int field) const
{
    const QByteArray value = raw(field);
    // The whole field has to match, in this case: "a" and "B+" both give an empty string.
    for (const char *known : { "A+", "A", "B", "C", "D" }) {
        if (value == known)
            return QString::fromLatin1(value);
    }
    return {};
}

QDate SupplierRecord::date(int field) const
{
    return ParseMdyDate(text(field));
}

bool SupplierRecord::HasCurrentCatalog() const
{
    // 1994 itself does not count and 1995 does; a missing year reads as 0 and so means no current
    // catalog.
    return integer(SupplierField::CatalogYear) > kLastOldCatalogYear;
}

QList<SupplierTradeShow> SupplierRecord::tradeShows() const
{
    // The list is decoded anew on every call, so a caller that loops over it should keep the
    // result.
    return DecodeSupplierTradeShows(raw(SupplierField::TradeShows));
}

QList<SupplierRepresentative> SupplierRecord::representatives() const
{
    return DecodeSupplierRepresentatives(raw(SupplierField::Representatives));
}

QString SupplierRecord::chargeText(int amountField) const
{
    // Takes the field right after the amount as its code, so amountField must be one laid out that
    // way, such as those in SupplierChargeFields.
    return FormatChargeText(m_text, amountField, amountField + 1);
}

QString FormatChargeText(QByteArrayView record, int amountField, int codeField)
{
    const double amount = GetTabFieldFloat(record, amountField);
    // Written as a negated comparison so that a negative amount and NaN also count as no charge.
    if (!(amount > 0))
        return {};
    // Letter 'K' has the factor 1: the amount's own number format, not adjusted.
    return u' ' + FormatPriceFromCode(amount, 'N', 'K', false) + QStringLiteral(" (")
        + Win1252Codec::toUnicode(GetTabField(record, codeField)) + u')';
}
