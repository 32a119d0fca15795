// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/presitempage.h"

#include "client/presentations/publisher/prespricingtab.h"

// Holds the item and document the page works on and passes the item on to its pricing tab, a child
// widget that Qt deletes with the page. The item goes through setItem, which ends in a refresh.
PresItemPage::PresItemPage(PublisherContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_pricing(new PresPricingTab(context, this))
{
}

void PresItemPage::setItem(PresentationItem *item)
{
    m_item = item;
    m_pricing->setItem(item);
    // Comes last, so it runs when the page and the pricing tab already have the same item.
    refresh();
}

void PresItemPage::refresh() { }

// Unlike setItem, this only stores the pointer: nothing is refreshed and the pricing tab is not
// told.
void PresItemPage::setDocument(const PresentationDocument *document) { m_document = document; }

void PresItemPage::showMainTab() { }

void PresItemPage::focusName() { }

void PresItemPage::setMoveButtons(bool upEnabled, bool downEnabled)
{
    Q_UNUSED(upEnabled)
    Q_UNUSED(downEnabled)
}

bool PresItemPage::SetItemPictureFromFile(const QString &path)
{
    Q_UNUSED(path)
    return false;
}

bool PresItemPage::RefreshSupplierInfo(bool force)
{
    Q_UNUSED(force)
    return false;
}
