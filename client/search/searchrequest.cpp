// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/searchrequest.h"

#include "client/session/searchcriteria.h"
#include "common/protocol/productsearchrequest.h"

#include <QByteArrayList>

namespace {

using namespace ProductSearchRequest;

// Turns search criteria into the tab-separated text of a product search request. Fields keeps one
// byte array for each protocol field, addressed by the Field enum, so the order of the calls that
// fill it does not matter; joined() writes them out by index. The typed setters format or strip a
// value on its way in, and BuildProductSearchRequest pairs each criterion with its field.
class Fields
{
public:
    void set(Field field, QByteArray text) { m_fields[field] = std::move(text); }
    template<std::size_t N> void text(Field field, const char (&array)[N])
    {
        QByteArray text = CriteriaText(array);
        // The tab is the separator, so "a\tb" goes out as "ab" and stays one field.
        text.replace('\t', QByteArray());
        set(field, std::move(text));
    }
    void number(Field field, qint64 value) { set(field, QByteArray::number(value)); }
    void flag(Field field, quint8 value) { set(field, value ? "Y" : "N"); }
    void letter(Field field, char value, char none)
    {
        set(field, QByteArray(1, value == '\0' || value == '\t' ? none : value));
    }

    QByteArray joined() const
    {
        QByteArray out;
        // The last field gets its tab too, and a field left unset still holds its place as a lone
        // tab.
        for (const QByteArray &field : m_fields)
            out += field + '\t';
        return out;
    }

private:
    // Starts with FieldCount empty entries, because set() assigns by index and never appends.
    QByteArrayList m_fields = QByteArrayList(FieldCount);
};

} // namespace

QByteArray BuildProductSearchRequest(const SearchCriteria &c)
{
    Fields f;
    f.number(CategoryId, c.CategoryId);
    f.text(Keywords, c.Keywords);
    f.number(BasicKeywordMode, c.BasicKeywordMode);
    f.text(AllWords, c.AllWords);
    f.text(AnyWords, c.AnyWords);
    f.text(Phrase, c.Phrase);
    f.text(ExcludeWords, c.ExcludeWords);
    f.text(ItemName, c.ItemName);
    f.text(ItemNumbers, c.ItemNumbers);
    f.text(ProductCodes, c.ProductCodes);
    f.text(ProductIds, c.ProductIds);
    f.text(Themes, c.Themes);
    f.text(Colors, c.Colors);
    f.flag(IncludeAssorted, c.IncludeAssorted);
    f.set(LowPrice, PriceText(c.LowPrice));
    f.set(HighPrice, PriceText(c.HighPrice));
    f.number(Quantity, c.Quantity);
    // The last argument replaces a zero byte or a tab, so for PriceType both become 'C'.
    f.letter(PriceType, c.PriceType, 'C');
    f.letter(MinPriceCode, c.MinPriceCode, ' ');
    f.text(Decoration, c.Decoration);
    f.text(Origin, c.Origin);
    f.text(Compliance, c.Compliance);
    f.text(CatalogPage, c.CatalogPage);
    f.number(SupplierId, c.SupplierId);
    f.text(Suppliers, c.Suppliers);
    f.text(Region, c.Region);
    f.text(ZipCode, c.ZipCode);
    f.number(Radius, c.Radius);
    f.text(PrefGroups, c.PrefGroups);
    f.number(TradeshowId, c.TradeshowId);
    f.text(ProductionDays, c.ProductionDays);
    f.flag(IncludeRush, c.IncludeRush);
    f.text(MinRating, c.MinRating);
    f.number(Options, c.Options);
    return f.joined();
}
