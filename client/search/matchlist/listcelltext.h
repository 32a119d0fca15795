// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

struct ProductListEntry;

// What a match list cell shows of one product, worked out from its page text (the 1002
// ListPageEntry) and its entry in the results, apart from the widgets that show it. The
// window only copies these texts and flags into the cell's parts.

// How the list shows prices and products.
struct ListCellOptions
{
    int view = 0;
    // 'P' catalog prices, 'N' net prices.
    char priceKind = 'P';
    // The tab's ResultKind: 'S' and 'C' lists show the catalog page instead of the supplier.
    char resultKind = 'P';
    QString currencySymbol;
    bool showPageNum = false;
};

// The preference mark of a product: hidden at 127 (no preference); a tens digit above 0 is a
// preferred product (icon tens + 4 of the preference pictures), else a units digit above 0 is
// its preference group.
struct PreferenceMark
{
    bool visible = false;
    int preferredIcon = 0;
    int group = 0;

    bool operator==(const PreferenceMark &) const = default;
};
PreferenceMark PreferenceMarkOf(qint8 preference);

// "3-5 days", "1 day", "2 days"; empty when the lower bound is below 1.
QString ProductionDaysText(int days, int upperDays);

struct ListCellContent
{
    QString number;
    QString name;
    QString id;
    QString line, lineHint;
    QString keywords;
    QString price;
    QString minQuantity, net, profit;
    QString productionTime;
    // The hint of the picture, the picture message and a name that stands for the picture.
    QString hint;
    // Shown when the cell has no picture.
    QString pictureMessage;
    // A product with an item number can be opened.
    bool enabled = false;
    bool isNew = false, special = false, popular = false, verified = false;
    PreferenceMark preference;
    bool viewed = false;
    bool tagged = false;
};

// The cell of display position q.
ListCellContent BuildListCellContent(const QByteArray &pageText, const ProductListEntry &entry,
                                     int q, const ListCellOptions &options);
