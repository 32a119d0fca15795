// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's item tree: choosing a node, adding, copying, deleting and moving
// items. The shown item lives in m_item; every other item only in its item file. The order
// changes only through m_items, which lays the item nodes out after it.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/items/presitemlist.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>

QTreeWidgetItem *TfrmPres::itemsNode() const
{
    return m_nav->topLevelItem(ItemsNode);
}

PresentationItem TfrmPres::readItem(int id, int layout)
{
    ItemReadResult read = m_items.files().ReadItemFile(id, layout, m_document,
                                                       m_context.preferences.PrintAllColsDefault);
    // An item of an older layout may ask for print rows; the document turns them on, never off.
    m_document.Options.PrintCatPrcRow |= read.wantsCatPrcRow;
    m_document.Options.PrintDiscountRow |= read.wantsDiscountRow;
    m_document.Options.PrintTotalRow |= read.wantsTotalRow;
    return std::move(read.item);
}

void TfrmPres::writeShownItem()
{
    if (m_shownId >= 0)
        m_items.writeItem(m_shownId, m_item);
}

void TfrmPres::clearItems()
{
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_shownId = -1;
    m_nav->setCurrentItem(m_nav->topLevelItem(IntroNode));
    m_items.clear();
    UpdateItemsNodeText();
    m_navActive = wasActive;
}

void TfrmPres::UpdateItemsNodeText()
{
    itemsNode()->setText(0, ItemsNodeText(itemCount()));
}

void TfrmPres::UpdateMoveButtons()
{
    const int shown = currentItem();
    m_itemPage->setMoveButtons(shown > 0, shown >= 0 && shown < itemCount() - 1);
}

void TfrmPres::showRootPage(int root)
{
    // The stack holds the root nodes' pages in their order.
    m_pages->setCurrentIndex(root >= 0 ? root : IntroNode);
}

void TfrmPres::NavChange(QTreeWidgetItem *node)
{
    if (!m_navActive || !node)
        return;
    writeShownItem();
    if (m_shownId < 0)
        ClosePreview();
    const int index = m_nav->itemIndex(node);
    if (index >= 0) {
        ShowItem(index);
        setHelpTopic(ItemsNode);
        return;
    }
    m_shownId = -1;
    const int root = m_nav->indexOfTopLevelItem(node);
    showRootPage(root);
    setHelpTopic(root);
    if (root == ItemsNode)
        node->setExpanded(true);
    if (root == PreviewNode)
        BuildPreview();
}

void TfrmPres::ShowItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    m_shownId = itemId(index);
    m_loadingItem = true;
    m_item = readItem(m_shownId);
    m_itemPage->setItem(&m_item);
    m_loadingItem = false;
    m_pages->setCurrentWidget(m_itemPage);
    m_itemPage->pricingTab()->setCurrencySymbol(Win1252Codec::toUnicode(m_document.CurrencySymbol));
    m_itemPage->pricingTab()->setTaxRate(m_document.TaxRate);
    UpdateMoveButtons();
}

bool TfrmPres::AppendBlankItem()
{
    const int index = m_items.append(
        NewPresentationItem(m_document, m_context.preferences.PrintAllColsDefault),
        { QStringLiteral("New Item"), true });
    if (index < 0)
        return false;
    UpdateItemsNodeText();
    // Choosing the node writes the item shown before and shows the new one, blank.
    m_nav->setCurrentItem(m_items.node(index));
    m_itemPage->showMainTab();
    SetSaved(false);
    return true;
}

void TfrmPres::AddItemClick()
{
    if (holdWhileOpening(QString(), [this] { AddItemClick(); }))
        return;
    if (!AppendBlankItem())
        return;
    if (currentItem() != itemCount() - 1)
        ShowItem(itemCount() - 1);
    m_itemPage->focusName();
}

void TfrmPres::CopyItemClick()
{
    if (refuseWhileOpening())
        return;
    if (m_shownId < 0)
        return;
    writeShownItem();
    const PresentationItem source = m_item;
    if (!AppendBlankItem())
        return;
    const int last = itemCount() - 1;
    m_items.writeItem(itemId(last), source);
    ShowItem(last);
    ItemNameFldChange(Win1252Codec::toUnicode(m_item.ItemNameFld));
    m_itemPage->focusName();
    IncludeInPresClick(m_item.IncludeInPres);
}

void TfrmPres::DeleteItemClick()
{
    if (refuseWhileOpening())
        return;
    QTreeWidgetItem *node = m_nav->currentItem();
    const int index = m_nav->itemIndex(node);
    if (index < 0)
        return;
    if (!m_context.prompts->question(QStringLiteral("Are you sure?"),
                                     QStringLiteral("Are you sure you want to delete this item?"),
                                     this, Prompts::Answer::No))
        return;
    // Nothing is written back, and nothing is shown while the node goes: the tree would move
    // its selection to a neighbour and show it before the item is gone.
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_shownId = -1;
    QString undeleted;
    m_items.remove(index, &undeleted);
    if (!undeleted.isEmpty())
        m_context.prompts->message(Prompts::Icon::Warning, QStringLiteral("Error deleting file"),
                                   undeleted, this);
    UpdateItemsNodeText();
    // The item that took the deleted one's place, else the one before it, else "Items".
    const int count = itemCount();
    QTreeWidgetItem *next = count > 0 ? itemNode(qMin(index, count - 1)) : itemsNode();
    m_nav->setCurrentItem(next);
    m_navActive = wasActive;
    if (count > 0)
        ShowItem(m_nav->itemIndex(next));
    else
        showRootPage(ItemsNode);
    setHelpTopic(ItemsNode);
    SetSaved(false);
}

void TfrmPres::moveItemNode(int from, int to)
{
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_items.move(from, to);
    // The shown item goes with its id, and stays the selected one.
    m_nav->setCurrentItem(m_items.node(m_shownId >= 0 ? currentItem() : to));
    m_navActive = wasActive;
    UpdateMoveButtons();
    SetSaved(false);
}

void TfrmPres::MoveItemUpBtnClick()
{
    if (refuseWhileOpening())
        return;
    const int to = MoveUpIndex(currentItem());
    if (to >= 0)
        moveItemNode(currentItem(), to);
}

void TfrmPres::MoveItemDnBtnClick()
{
    if (refuseWhileOpening())
        return;
    const int to = MoveDownIndex(currentItem(), itemCount());
    if (to >= 0)
        moveItemNode(currentItem(), to);
}

void TfrmPres::NavDragDrop(int dragged, int target)
{
    if (refuseWhileOpening())
        return;
    const int to = DropIndex(dragged, target, itemCount());
    if (to >= 0)
        moveItemNode(dragged, to);
}

void TfrmPres::NavPopUpMenuPopup()
{
    QTreeWidgetItem *node = m_nav->currentItem();
    const bool onItem = m_nav->itemIndex(node) >= 0;
    const bool onItems = onItem || node == itemsNode();
    action(QStringLiteral("AddItem"))->setVisible(onItems);
    action(QStringLiteral("AddItemFromClip"))->setVisible(onItems);
    for (const char *name : { "CopyItem", "SaveItemtoPC", "DeleteItem", "PopUpSeparator1",
                              "PopUpSeparator2" })
        action(QString::fromLatin1(name))->setVisible(onItem);
}

void TfrmPres::ItemNameFldChange(const QString &name)
{
    if (m_loadingItem || m_shownId < 0)
        return;
    m_items.setName(currentItem(), name);
    SetSaved(false);
}

void TfrmPres::IncludeInPresClick(bool included)
{
    SetSaved(false);
    m_items.setIncluded(currentItem(), included);
}
