// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>

// A supplier's catalog as the pictures commands see it: pages "1" to pageCount, the front
// cover "F01" (only with pages) and the general-information page "G01". A supplier without a
// row has neither; pageCount 0 with hasGeneral is a general-information page alone.
struct CatalogRow
{
    int supplierId = 0;
    int pageCount = 0;
    bool hasCover = false;
    bool hasGeneral = false;
    // A catalog with pages is current: its year, and the date it expires ("M/d/yyyy", some
    // passed already). 0 and empty for a general-information page alone.
    int year = 0;
    QString expires;
};

// What a drawn page shows of its supplier, read from the suppliers' table.
struct CatalogSupplier
{
    int supplierId = 0;
    QString companyName;
    QString lineName;
    QString city;
    QString state;
    QString phone;
    QString email;
    QString web;
};

// A product as a catalog page shows it.
struct CatalogProduct
{
    int productId = 0;
    QString itemNumber;
    QString name;
    QString category;
    QString catalogPage;
    bool hasPicture = false;
    quint32 pictureSeed = 0;
};

// A supplier's special offer. Its products are those it is tied to (none: the whole line).
struct SpecialRow
{
    int specialId = 0; // newer specials have higher numbers
    int supplierId = 0;
    QString title;
    QString categories;
    QString expires; // "M/d/yyyy"
    QString description;
    bool hasSheet = false;
    QList<int> productIds;
};
