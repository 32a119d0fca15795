// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/publisher/document/publishercontext.h"
#include "client/presentations/publisher/pricing/prespricingcontrols.h"

#include <QWidget>

#include <memory>

struct PresentationItem;

// The item's "Pricing" tab: the six-column price grid over the shown item. Typing writes the
// item's texts and recalculates through PresentationGrid; the computed rows are shown from
// it. Locks, the basic and advanced views, the print boxes and the adjustment buttons.
//
// The tab never computes a number itself: what the grid derives (costs from the code, the
// prices of an automatic adjustment, prices from typed profits) is written into the item by
// the grid and shown from there. Fields are filled without their edit signals, so showing a
// result never comes back as a keystroke.
class PresPricingTab : public QWidget
{
    Q_OBJECT
public:
    explicit PresPricingTab(PublisherContext &context, QWidget *parent = nullptr);
    ~PresPricingTab() override;

    // The item the tab edits (not owned); null for none. Shows it as an item file loads:
    // nothing derived, nothing marked unsaved.
    void setItem(PresentationItem *item);
    // Shows the item's texts and the computed rows again after a change made elsewhere (an
    // import, an adjustment, the charges of another tab).
    void refresh();
    // The presentation's tax rate and currency symbol.
    void setTaxRate(const QByteArray &taxRate);
    void setCurrencySymbol(const QString &symbol);
    // Recalculates after a charge of another tab changed and shows the result.
    void recalculate();
    // The grid of the shown item; null while none is shown.
    PresentationGrid *grid() const { return m_grid.get(); }

    // The view link: to the basic view at once, to the advanced view (costs and profits)
    // only past the password that protects costs. The view is the window's, kept in the
    // preferences for the run, so it survives item changes.
    void PriceViewClick();
    // Shows or hides the cost and profit rows as the preferences say; the window calls it
    // after the preferences changed.
    void ShowPriceView();
    // After the price adjustment dialog applied `kind`: the price fields lock as the shown
    // item's adjustment says, and a cost marked up by the code (kind 6) can no longer be
    // derived from that code.
    void priceAdjustmentEdited(int kind);
    // Turns the grid between lowest quantity first and highest first.
    void ReverseGridBtnClick();

Q_SIGNALS:
    void changed();
    // "&Adjust Pricing" and "Adjust &Quantities": the window opens the dialogs, which may
    // reach other items.
    void adjustPricingRequested();
    void adjustQuantitiesRequested();
    // The user left quantity field 1-6: the Additional Charges tab shows the quantity beside
    // its running charge.
    void quantityLeft(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    // A keystroke in an entered row, the profit row and the price code.
    void textEdited(PresentationItem::Columns PresentationItem::*row, int index,
                    const QString &text);
    void profitEdited(int index, const QString &text);
    void priceCodeEdited(const QString &text);
    // The computed rows from the item's texts as they stand, deriving and marking nothing.
    void computeAsLoaded();
    void showItem();
    void LockPriceFields(bool locked);
    void LockCostFields(bool locked);
    void UsePrCodeForCostClick();
    void CatPrcExit(int index);
    void PrintColClick();
    // The link offers to check the boxes once none is checked, to uncheck them once all are.
    void followPrintBoxes();
    void UncheckAllPrintClick();
    void setUncheckAllTag(int tag);

    PublisherContext &m_context;
    PresentationItem *m_item = nullptr;
    std::unique_ptr<PresentationGrid> m_grid;
    QByteArray m_taxRate;
    // Set while the tab fills its controls from the item.
    bool m_showing = false;

    PresPricingControls m_ui;
    // Tag 0 while the link offers to uncheck every print box, 1 while it offers to check them.
    int m_uncheckAllTag = 0;
};
