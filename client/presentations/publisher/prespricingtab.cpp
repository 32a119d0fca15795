// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/prespricingtab.h"

// Keeps the shown item together with a price grid that setItem() builds anew for each item.
// setTaxRate() and recalculate() pass their work to that grid and skip it when no item is shown.
PresPricingTab::PresPricingTab(PublisherContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
}

PresPricingTab::~PresPricingTab() = default;

void PresPricingTab::setItem(PresentationItem *item)
{
    m_item = item;
    // The callback turns the grid's change reports into this tab's changed().
    m_grid = item ? std::make_unique<PresentationGrid>(*item, [this] { Q_EMIT changed(); }) : nullptr;
    refresh();
}

void PresPricingTab::refresh() { }

void PresPricingTab::setTaxRate(const QByteArray &taxRate)
{
    if (m_grid)
        m_grid->setTaxRate(taxRate);
}

void PresPricingTab::setCurrencySymbol(const QString &symbol)
{
    Q_UNUSED(symbol)
}

void PresPricingTab::recalculate()
{
    if (m_grid)
        m_grid->recalculate();
    refresh();
}
