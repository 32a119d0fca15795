// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The price and quantity adjustment dialogs of the publisher window and their application to
// the shown item, chosen items or all items through the item files.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"

#include <QTreeWidgetItem>

namespace {

// Reads the text in the C locale, whatever the user's settings: "12.5" gives 12.5, while an empty
// text, "5%" or "1,250" gives 0.
double NumberOr0(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

// The shown item's grid: the pricing tab's while it has one, so what the tab shows follows.
template<typename Step> static void OnShownGrid(PresItemPage &page, PresentationItem &item,
                                                Step step)
{
    // The tab's grid is used only if it belongs to this very item, since the tab may have none or
    // the page may hold another.
    if (PresentationGrid *grid = page.pricingTab()->grid(); grid && page.item() == &item) {
        step(*grid);
    } else {
        // The temporary grid works on the item itself, so its changes remain when the grid is
        // gone.
        PresentationGrid own(item);
        step(own);
    }
    page.refresh();
}

// Edits the shown item's adjustment in item mode and the document's defaults otherwise. Item mode
// is refused during an opening, as the shown item doesn't outlast it; the defaults' dialog is held
// and runs on the document open by then.
void TfrmPres::EditPriceAdjustment(bool itemMode)
{
    // The defaults' dialog lists every item.
    if (itemMode ? refuseWhileOpening()
                 : holdWhileOpening(QStringLiteral("default price adjustment"),
                                    [this] { EditPriceAdjustment(false); }))
        return;
    if (itemMode && m_shownId < 0)
        return;
    PriceAdjustSettings settings;
    const auto fill = [&settings](const QByteArray &type, const QByteArray &percent,
                                  const QByteArray &fixed, const QByteArray &columns) {
        // An empty or unreadable type becomes 0.
        settings.type = type.trimmed().toInt();
        settings.percent = QString::fromLatin1(percent);
        settings.fixed = QString::fromLatin1(fixed);
        settings.columns = QString::fromLatin1(columns);
    };
    if (itemMode)
        fill(m_item.PriceAdjustType, m_item.PriceAdjustPercent, m_item.PriceAdjustFixed,
             m_item.PriceAdjustCols);
    else
        fill(m_document.DefPriceAdjustType, m_document.DefPriceAdjustPercent,
             m_document.DefPriceAdjustFixed, m_document.DefPriceAdjustCols);
    QString itemNames;
    // Each name ends with a tab, in the order of the item nodes: items Mug and Pen give Mug, tab,
    // Pen, tab.
    for (int i = 0; i < itemCount(); ++i)
        itemNames += itemNode(i)->text(0) + u'\t';

    bool applyToNew = false;
    QString chosen;
    if (!runPriceAdjustDialog(settings, applyToNew, chosen, itemNames, itemMode))
        return;
    // Only the grid gets numbers; the defaults below keep the dialog's texts. A percent that can't
    // be read is applied as 0 but stored as it stands.
    const PriceAdjustment adjustment { settings.type, NumberOr0(settings.percent),
                                       NumberOr0(settings.fixed), settings.columns.toLatin1() };
    // Chosen items take precedence over item mode, so the shown item is then adjusted only if it
    // is among them. With nothing chosen in the defaults' dialog, no item changes.
    if (!chosen.isEmpty()) {
        ApplyPriceAdjustmentToItems(adjustment, chosen.toLatin1());
    } else if (itemMode) {
        OnShownGrid(*m_itemPage, m_item,
                    [&](PresentationGrid &grid) { grid.applyPriceAdjustment(adjustment); });
        SetSaved(false);
    }
    // Independent of the branch above: one dialog run can change items and defaults together.
    if (applyToNew) {
        m_document.DefPriceAdjustType = QByteArray::number(settings.type);
        m_document.DefPriceAdjustPercent = settings.percent.toLatin1();
        m_document.DefPriceAdjustFixed = settings.fixed.toLatin1();
        m_document.DefPriceAdjustCols = settings.columns.toLatin1();
        SetSaved(false);
    }
    // The shown item's locks follow its adjustment; kind 6 takes the costs from the price
    // code's markup, never the code's costs.
    if (m_shownId >= 0)
        m_itemPage->pricingTab()->priceAdjustmentEdited(m_item.PriceAdjustType.trimmed().toInt());
}

void TfrmPres::ApplyPriceAdjustmentToItems(const PriceAdjustment &adjustment,
                                           QByteArrayView chosen)
{
    // The held call runs after the caller has returned, so it carries its own copy of the bytes
    // the view points to.
    if (holdWhileOpening(QString(), [this, adjustment, chosen = chosen.toByteArray()] {
            ApplyPriceAdjustmentToItems(adjustment, chosen);
        }))
        return;
    // The shown item's edits are in m_item; without this write the loop would read its file
    // without them.
    writeShownItem();
    // One item at a time, so a long presentation's pictures are never all in memory.
    for (const int index : ChosenItemIndexes(chosen, itemCount())) {
        const int id = itemId(index);
        PresentationItem item = readItem(id);
        PresentationGrid grid(item);
        // The tax rate belongs to the document, not the item, so each new grid is given it before
        // the adjustment.
        grid.setTaxRate(m_document.TaxRate);
        grid.applyPriceAdjustment(adjustment);
        m_items.writeItem(id, item);
        // Marked inside the loop, so a choice that yields no index leaves the saved state alone.
        SetSaved(false);
    }
    // m_item still holds the values from before the loop; unless the item is shown again, the next
    // writeShownItem would put them back over the adjusted file.
    if (m_shownId >= 0)
        ShowItem(currentItem());
}

void TfrmPres::EditQtyAdjustment(bool itemMode)
{
    if (itemMode ? refuseWhileOpening()
                 : holdWhileOpening(QStringLiteral("default quantity adjustment"),
                                    [this] { EditQtyAdjustment(false); }))
        return;
    if (itemMode && m_shownId < 0)
        return;
    // The dialog edits a copy, so cancelling leaves the item and the defaults untouched.
    QByteArray info = itemMode ? m_item.QtyAdjustInfo : m_document.DefQtyAdjustInfo;
    bool applyToNew = false;
    bool applyToAll = false;
    if (!runQtyAdjustDialog(info, applyToNew, applyToAll, itemMode))
        return;
    // Applying to all covers the shown item too, through its file, so the item branch is skipped.
    // Without it, the defaults' dialog changes no item.
    if (applyToAll) {
        ApplyQtyAdjustmentToAllItems(info);
    } else if (itemMode) {
        OnShownGrid(*m_itemPage, m_item,
                    [&](PresentationGrid &grid) { grid.applyQtyAdjustment(info); });
        SetSaved(false);
    }
    if (applyToNew) {
        m_document.DefQtyAdjustInfo = info;
        SetSaved(false);
    }
}

// Takes the same path as the price adjustment of chosen items, but over every index: write the
// shown item, adjust each item through its file, show the current one again.
void TfrmPres::ApplyQtyAdjustmentToAllItems(const QByteArray &info)
{
    if (holdWhileOpening(QString(), [this, info] { ApplyQtyAdjustmentToAllItems(info); }))
        return;
    writeShownItem();
    for (int index = 0; index < itemCount(); ++index) {
        const int id = itemId(index);
        PresentationItem item = readItem(id);
        // The grid lives for this statement only; the adjusted values are in item, which is
        // written next.
        PresentationGrid(item).applyQtyAdjustment(info);
        m_items.writeItem(id, item);
        SetSaved(false);
    }
    if (m_shownId >= 0)
        ShowItem(currentItem());
}
