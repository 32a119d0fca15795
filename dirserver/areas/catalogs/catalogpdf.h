// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/catalogs/catalogrows.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>

// The PDF catalog of a supplier (command 1081): a cover with the supplier's names, address,
// year and expiry, a contents page of the index lines, then a page for each index line with
// the products printed on that catalog page, at most kMaxPages pages in all. Text only, so it
// is small and made at once (TextPdfWriter).
class CatalogPdf
{
public:
    // indexLines: as command 1021 sends them (Windows-1252).
    static QByteArray make(const CatalogSupplier &supplier, const CatalogRow &catalog,
                           const QByteArrayList &indexLines, const QList<CatalogProduct> &products);

    static constexpr int kMaxPages = 16;
};
