// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/catalogs/catalogrows.h"

#include <QImage>
#include <QList>

// Draws the pages the pictures commands serve: catalog pages, front covers, general-information
// pages, special sheets and advertisement pages, from the rows alone (PicturePainter's products,
// PixelFont's letters), so a page is the same pixels on every machine. Catalog pages keep the
// proportions of a letter page.
class CatalogPagePainter
{
public:
    // A page with the supplier's names, the page number and a grid of the given products
    // (at most kGridColumns × kGridRows).
    static QImage catalogPage(const CatalogSupplier &supplier, int page,
                              const QList<CatalogProduct> &products, int width);
    static QImage cover(const CatalogSupplier &supplier, const QList<CatalogProduct> &products,
                        int width);
    static QImage generalInformation(const CatalogSupplier &supplier, int width);
    static QImage specialSheet(const SpecialRow &special, const CatalogSupplier &supplier,
                               int width);
    // Page 1 is landscape; page 2 a narrow portrait page whatever the quality.
    static QImage advertisementPage(int adId, const QString &advertiser, bool second, int width);

    static int pageHeight(int width) { return width * 22 / 17; }

    static constexpr int kGridColumns = 2;
    static constexpr int kGridRows = 3;
    static constexpr int kSecondAdPageWidth = 900;
};
