// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchrequest.h"

#include "client/session/searchcriteria.h"
#include "common/protocol/productsearchrequest.h"
#include "common/win1252codec.h"

namespace {

// The record keeps Windows-1252 bytes; the codec maps every byte to a character and back, so
// the request carries the bytes as stored.
template<std::size_t N> QString text(const char (&array)[N])
{
    // The array comes in by reference, so its size N is still part of its type when CriteriaText
    // receives it.
    return Win1252Codec::toUnicode(CriteriaText(array));
}

} // namespace

// Copies field by field, so a new criteria field has no effect on the search until it is assigned
// here. The request that is sent and the text kept for comparison both come from this function,
// which keeps the two in step.
ProductSearchRequest ProductSearchRequestOf(const SearchCriteria &c)
{
    ProductSearchRequest r;
    r.categoryId = c.CategoryId;
    r.keywords = text(c.Keywords);
    r.basicKeywordMode = c.BasicKeywordMode != 0;
    r.allWords = text(c.AllWords);
    r.anyWords = text(c.AnyWords);
    r.phrase = text(c.Phrase);
    r.excludeWords = text(c.ExcludeWords);
    r.itemName = text(c.ItemName);
    r.itemNumbers = text(c.ItemNumbers);
    r.productCodes = text(c.ProductCodes);
    r.productIds = text(c.ProductIds);
    r.themes = text(c.Themes);
    r.colors = text(c.Colors);
    r.includeAssorted = c.IncludeAssorted != 0;
    r.lowPrice = c.LowPrice;
    r.highPrice = c.HighPrice;
    r.quantity = c.Quantity;
    r.priceType = c.PriceType;
    r.minPriceCode = c.MinPriceCode;
    r.decoration = text(c.Decoration);
    r.origin = text(c.Origin);
    r.compliance = text(c.Compliance);
    r.catalogPage = text(c.CatalogPage);
    r.supplierId = c.SupplierId;
    r.suppliers = text(c.Suppliers);
    r.region = text(c.Region);
    r.zipCode = text(c.ZipCode);
    r.radius = c.Radius;
    r.prefGroups = text(c.PrefGroups);
    r.tradeShowId = c.TradeshowId;
    r.productionDays = text(c.ProductionDays);
    r.includeRush = c.IncludeRush != 0;
    r.minRating = text(c.MinRating);
    r.options = c.Options;
    return r;
}

// RunProductSearch keeps this text as the tab's LastRequest and compares the next one with it byte
// for byte to decide whether tags carry over. Criteria that differ only in something the encoding
// drops, such as a tab in a text, therefore count as the same search.
QByteArray BuildProductSearchRequest(const SearchCriteria &criteria)
{
    return EncodeProductSearchRequest(ProductSearchRequestOf(criteria));
}
