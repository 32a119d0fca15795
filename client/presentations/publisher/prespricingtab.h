// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/publisher/publishercontext.h"

#include <QWidget>

#include <memory>

struct PresentationItem;

// The item's "Pricing" tab: the six-column price grid over the shown item. Typing writes the
// item's texts and recalculates through PresentationGrid; the computed rows are shown from
// it. Locks, the basic and advanced views, the print boxes and the adjustment buttons.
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

Q_SIGNALS:
    void changed();
    // "&Adjust Pricing" and "Adjust &Quantities": the window opens the dialogs, which may
    // reach other items.
    void adjustPricingRequested();
    void adjustQuantitiesRequested();

private:
    PublisherContext &m_context;
    PresentationItem *m_item = nullptr;
    std::unique_ptr<PresentationGrid> m_grid;
};
