// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's item tree: choosing a node, adding, copying, deleting and moving
// items. The shown item lives in m_item; every other item only in its item file.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/items/presitemlist.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStackedWidget>

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

QString NodeText(const QByteArray &name)
{
    const QString text = Win1252Codec::toUnicode(name);
    return text.isEmpty() ? QStringLiteral("(no name)") : text;
}

} // namespace

QTreeWidgetItem *TfrmPres::itemsNode() const
{
    return m_nav->topLevelItem(ItemsNode);
}

QTreeWidgetItem *TfrmPres::itemNode(int index) const
{
    return itemsNode()->child(index);
}

int TfrmPres::itemImage(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kImageRole).toInt() : 0;
}

int TfrmPres::itemId(int index) const
{
    const QTreeWidgetItem *node = itemNode(index);
    return node ? node->data(0, kIdRole).toInt() : -1;
}

PresentationItem TfrmPres::readItem(int id, int layout)
{
    ItemReadResult read = m_itemFiles.ReadItemFile(id, layout, m_document,
                                                   m_context.preferences.PrintAllColsDefault);
    // An item of an older layout may ask for print rows; the document turns them on, never off.
    m_document.Options.PrintCatPrcRow |= read.wantsCatPrcRow;
    m_document.Options.PrintDiscountRow |= read.wantsDiscountRow;
    m_document.Options.PrintTotalRow |= read.wantsTotalRow;
    return std::move(read.item);
}

void TfrmPres::writeShownItem()
{
    if (m_currentItem >= 0)
        m_itemFiles.WriteItemFile(itemId(m_currentItem), m_item);
}

void TfrmPres::setNodeImage(QTreeWidgetItem *node, bool included)
{
    node->setData(0, kImageRole, included ? kIncludedImage : kExcludedImage);
    node->setIcon(0, included ? m_includedIcon : m_excludedIcon);
}

QTreeWidgetItem *TfrmPres::addItemNode(const QString &name, int id, bool included)
{
    auto *node = new QTreeWidgetItem(QStringList { name });
    node->setData(0, kIdRole, id);
    setNodeImage(node, included);
    itemsNode()->addChild(node);
    return node;
}

void TfrmPres::clearItems()
{
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_currentItem = -1;
    m_nav->setCurrentItem(m_nav->topLevelItem(IntroNode));
    qDeleteAll(itemsNode()->takeChildren());
    m_itemFiles.ClearItems();
    UpdateItemsNodeText();
    m_navActive = wasActive;
}

void TfrmPres::rebuildItemNodes()
{
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_nav->setCurrentItem(m_nav->topLevelItem(IntroNode));
    qDeleteAll(itemsNode()->takeChildren());
    for (const int id : m_itemFiles.itemIds()) {
        const PresentationItem item = readItem(id);
        addItemNode(NodeText(item.ItemNameFld), id, item.IncludeInPres);
    }
    UpdateItemsNodeText();
    m_navActive = wasActive;
}

void TfrmPres::UpdateItemsNodeText()
{
    itemsNode()->setText(0, ItemsNodeText(itemCount()));
}

void TfrmPres::UpdateMoveButtons()
{
    m_itemPage->setMoveButtons(m_currentItem > 0, m_currentItem >= 0
                                                      && m_currentItem < itemCount() - 1);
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
    if (m_currentItem < 0)
        ClosePreview();
    const int index = m_nav->itemIndex(node);
    if (index >= 0) {
        ShowItem(index);
        setHelpTopic(ItemsNode);
        return;
    }
    m_currentItem = -1;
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
    m_currentItem = index;
    m_loadingItem = true;
    m_item = readItem(itemId(index));
    m_itemPage->setItem(&m_item);
    m_loadingItem = false;
    m_pages->setCurrentWidget(m_itemPage);
    m_itemPage->pricingTab()->setCurrencySymbol(Win1252Codec::toUnicode(m_document.CurrencySymbol));
    m_itemPage->pricingTab()->setTaxRate(m_document.TaxRate);
    UpdateMoveButtons();
}

bool TfrmPres::AppendBlankItem()
{
    const int id = m_itemFiles.addItem(
        NewPresentationItem(m_document, m_context.preferences.PrintAllColsDefault));
    if (id < 0)
        return false;
    QTreeWidgetItem *node = addItemNode(QStringLiteral("New Item"), id, true);
    UpdateItemsNodeText();
    // Choosing the node writes the item shown before and shows the new one, blank.
    m_nav->setCurrentItem(node);
    m_itemPage->showMainTab();
    SetSaved(false);
    return true;
}

void TfrmPres::AddItemClick()
{
    if (!AppendBlankItem())
        return;
    if (m_currentItem != itemCount() - 1)
        ShowItem(itemCount() - 1);
    m_itemPage->focusName();
}

void TfrmPres::CopyItemClick()
{
    if (m_currentItem < 0)
        return;
    writeShownItem();
    const PresentationItem source = m_item;
    if (!AppendBlankItem())
        return;
    const int last = itemCount() - 1;
    m_itemFiles.WriteItemFile(itemId(last), source);
    ShowItem(last);
    ItemNameFldChange(NodeText(m_item.ItemNameFld));
    m_itemPage->focusName();
    IncludeInPresClick(m_item.IncludeInPres);
}

void TfrmPres::DeleteItemClick()
{
    QTreeWidgetItem *node = m_nav->currentItem();
    const int index = m_nav->itemIndex(node);
    if (index < 0)
        return;
    if (!m_context.prompts->question(QStringLiteral("Are you sure?"),
                                     QStringLiteral("Are you sure you want to delete this item?"),
                                     this, Prompts::Answer::No))
        return;
    const int id = itemId(index);
    const QString file = m_itemFiles.ItemFileName(id);
    if (QFile::exists(file) && !QFile::remove(file))
        m_context.prompts->message(Prompts::Icon::Warning, QStringLiteral("Error deleting file"),
                                   file, this);
    // Nothing is written back, and nothing is shown while the node goes: the tree would move
    // its selection with the node still counted and the indexes of the files off by one.
    const bool wasActive = m_navActive;
    m_navActive = false;
    m_currentItem = -1;
    m_itemFiles.removeItem(id);
    delete node;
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
    QTreeWidgetItem *node = itemsNode()->takeChild(from);
    itemsNode()->insertChild(to, node);
    m_itemFiles.moveItem(from, to);
    m_nav->setCurrentItem(node);
    m_navActive = wasActive;
    m_currentItem = to;
    UpdateMoveButtons();
    SetSaved(false);
}

void TfrmPres::MoveItemUpBtnClick()
{
    const int to = MoveUpIndex(m_currentItem);
    if (to >= 0)
        moveItemNode(m_currentItem, to);
}

void TfrmPres::MoveItemDnBtnClick()
{
    const int to = MoveDownIndex(m_currentItem, itemCount());
    if (to >= 0)
        moveItemNode(m_currentItem, to);
}

void TfrmPres::NavDragDrop(int dragged, int target)
{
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
    if (m_loadingItem || m_currentItem < 0)
        return;
    itemNode(m_currentItem)->setText(0, name.isEmpty() ? QStringLiteral("(no name)") : name);
    SetSaved(false);
}

void TfrmPres::IncludeInPresClick(bool included)
{
    SetSaved(false);
    if (m_currentItem >= 0)
        setNodeImage(itemNode(m_currentItem), included);
}
