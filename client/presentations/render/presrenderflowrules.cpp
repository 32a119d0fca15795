// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderflowrules.h"

#include "client/presentations/render/presrenderer.h"

#include <QtGlobal>

namespace {

// An item needs at least this much of the page to start on it (unless kept whole).
constexpr double kItemMinimumSpace = 3.25;
constexpr double kSummaryMinimumSpace = 2.0;

} // namespace

PresLayout DrawnLayout(PresLayout chosen, bool distributorReport)
{
    return distributorReport ? PresLayout::Summary : chosen;
}

int TilesPerRow(const PresentationDocument &document)
{
    // The clamp keeps run() supplied with a usable row length: a stored 0 gives 2 and a stored 9
    // gives 4.
    return qBound(2, int(document.TileProdsPerRow), 4);
}

QString PrivateInformationText(const PresRenderOptions &options)
{
    if (options.DistributorReport)
        return {};
    const std::pair<bool, const char *> kinds[] = {
        { options.IncludeCosts, "Costs" },
        { options.IncludeProfit, "Profit" },
        { options.IncludePriceCodes, "Price codes" },
        { options.IncludeSupplierInfo, "Supplier information" },
        { options.IncludeNotes, "Internal notes" },
    };
    QString list;
    for (const auto &[included, name] : kinds) {
        if (included)
            list += QStringLiteral("  * ") + QLatin1String(name) + QStringLiteral("\r\n");
    }
    if (list.isEmpty())
        return {};
    return QStringLiteral("You have chosen to include the following private information on "
                          "your published presentation:\r\n\r\n")
        + list + QStringLiteral("\r\nAre you sure you want to do this?");
}

bool BreakBeforeItem(const ItemBreakCheck &check)
{
    const bool tile = check.layout == PresLayout::Tile;
    const bool summary = check.layout == PresLayout::Summary;
    // The space rules wait until something stands on the page. At the body's top a break would
    // gain no room and only leave an empty page behind.
    if (check.y > check.bodyTop) {
        // Tile rows stay whole whatever the option says. placeTileRow passes an infinite height
        // for a row that runs on, so such a row always starts at a body top.
        if (check.remaining < check.measuredHeight && (check.keepOnSamePage || tile))
            return true;
        const double minimum = summary ? kSummaryMinimumSpace : kItemMinimumSpace;
        // Without the keep option an item only needs room to begin. With 3 inches left a summary
        // stays, while a standard item moves on.
        if (check.remaining < minimum && !check.keepOnSamePage)
            return true;
    }
    // The distributor report obeys the space rules above but ignores the page-break options below.
    if (check.distributorReport)
        return false;
    // These breaks do not depend on the space left. With eachItemOnNewPage even the first item
    // leaves the page of the address block.
    return check.eachItemOnNewPage || (check.closingOnFirstPage && check.firstPosition)
        || check.layout == PresLayout::LargePicture;
}

bool BreakAfterItem(double y, double bodyTop, bool tileRowOpen, bool pageBreakAfter,
                    bool distributorReport)
{
    return (y > bodyTop || tileRowOpen) && pageBreakAfter && !distributorReport;
}

bool EndsTileRow(int tilesInRow, int perRow, bool pageBreakAfter, bool eachItemOnNewPage)
{
    return tilesInRow >= perRow || pageBreakAfter || eachItemOnNewPage;
}
