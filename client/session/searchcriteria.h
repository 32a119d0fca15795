// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/productsearchrequest.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <cstddef>

// The criteria of one product search as the tab keeps them (SessionRec::Criteria) and the
// search run sends them. Texts are 8-bit (Windows-1252) and zero-terminated in arrays whose
// size includes the terminator. ClearSearchCriteria (searchsession.h) empties a record before
// any writer fills it; a field that no writer sets stays zero or empty.
struct SearchCriteria
{
    qint32 CategoryId = 0;
    char Keywords[501] = {};
    quint8 BasicKeywordMode = 0;
    char AllWords[101] = {};
    char AnyWords[101] = {};
    char Phrase[101] = {};
    char ExcludeWords[101] = {};
    char ItemName[101] = {};
    // Item numbers separated by commas.
    char ItemNumbers[101] = {};
    char ProductCodes[101] = {};
    // Product numbers separated by ","; only a product-list tab fills it.
    char ProductIds[201] = {};
    char Themes[201] = {};
    char Colors[201] = {};
    quint8 IncludeAssorted = 0;
    double LowPrice = 0;
    double HighPrice = 0;
    qint32 Quantity = 0;
    // 'C' catalog, 'N' net.
    char PriceType = 0;
    char MinPriceCode = 0;
    char Decoration[51] = {};
    // A country code.
    char Origin[3] = {};
    char Compliance[51] = {};
    char CatalogPage[5] = {};
    qint32 SupplierId = 0;
    // Supplier numbers separated by '|'.
    char Suppliers[301] = {};
    char Region[201] = {};
    char ZipCode[11] = {};
    // Miles.
    qint32 Radius = 0;
    char PrefGroups[20] = {};
    qint32 TradeshowId = 0;
    // Working days.
    char ProductionDays[4] = {};
    quint8 IncludeRush = 0;
    char MinRating[3] = {};
    // SearchOption bits (common/protocol/productsearchrequest.h).
    qint32 Options = 0;
};

// Puts text into a criteria array: tabs are dropped (the search request is tab-separated) and
// a text longer than the array leaves room for the terminator by losing its end. The array is
// never overrun, and always ends up zero-terminated with zeros after the text.
void SetCriteriaText(char *array, std::size_t size, QByteArrayView text);
template<std::size_t N> void SetCriteriaText(char (&array)[N], QByteArrayView text)
{
    SetCriteriaText(array, N, text);
}

// The text of a criteria array: up to its first zero byte, never past the array.
QByteArray CriteriaText(const char *array, std::size_t size);
template<std::size_t N> QByteArray CriteriaText(const char (&array)[N])
{
    return CriteriaText(array, N);
}

// Fills ProductIds from a list of product numbers joined by ','. A list too long for the
// array loses its last numbers whole, so no number is ever sent cut short.
void SetCriteriaProductIds(SearchCriteria &criteria, QByteArrayView productIds);
