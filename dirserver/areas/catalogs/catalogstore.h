// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/catalogs/catalogrows.h"

#include <QByteArrayList>
#include <QStringList>
#include <QList>

#include <optional>

class DirStore;

// The catalogs, their index lines and the specials in the tables of a DirStore; it also reads
// the suppliers', products' and advertisements' tables, which come before it in the list of
// areas, for what the pages show.
class CatalogStore
{
public:
    explicit CatalogStore(const DirStore &store);

    bool insertCatalog(const CatalogRow &catalog, const QStringList &indexLines) const;
    bool insertSpecial(const SpecialRow &special) const;

    std::optional<CatalogRow> catalog(int supplierId) const;
    // The index lines in their order; empty for a supplier without catalog pages.
    QByteArrayList indexLines(int supplierId) const;

    std::optional<CatalogSupplier> supplier(int supplierId) const;
    // The supplier's products by number.
    QList<CatalogProduct> products(int supplierId) const;

    std::optional<SpecialRow> special(int specialId) const;
    // Newest first. supplierId 0: every supplier. productId, when not 0, keeps the specials
    // tied to that product; otherwise categoryId, when not 0, those tied to a product of that
    // category.
    QList<qint32> specialIds(int supplierId, int productId, int categoryId) const;

    // The advertisement one of whose pages has this picture name: its id and whether the name
    // is its second page, and whether it has a second page.
    struct AdPage
    {
        int adId = 0;
        QString advertiser;
        bool isSecond = false;
        bool hasSecond = false;
    };
    std::optional<AdPage> adPage(const QString &pictureName) const;

private:
    const DirStore &m_store;
};
