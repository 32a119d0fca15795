// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center window's item list: loading and ordering it, the item commands, the
// openers by type, and the dialogs' Save and Open buttons.
#include "client/projectcenter/frmprojectcenter.h"

#include "client/base/busycursor.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/net/projectcentercalls.h"
#include "client/projectcenter/frmprojectcenterrequests.h"
#include "client/projectcenter/projectcentereditors.h"
#include "client/projectcenter/projectcenterviews.h"
#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "platform/prompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace projectcenterwindow;

namespace {

// Fills the window's item list from the selected folder and carries out commands on the selected
// rows. Column 0 of each item row stores the key, stored name, extra bytes and type under
// ProjectRole; selectedRows, selectedKeys and pickOf read the selection back for the commands.
// Commands pair a server request with Done, then patch the row or reload through LoadItems. The
// window can be destroyed during a request or a message box, so a QPointer is tested before
// members are used again. In the dialog modes, SaveBtnClick and OpenBtnClick leave their outcome
// in ItemKey and Result and close the window.
constexpr int kMaxProductTabs = 20;

qint32 keyOf(const QTreeWidgetItem *row)
{
    // A row made by showListNotice has no Id, so this gives 0, which the commands take as no item.
    return row->data(0, ProjectRole::Id).toInt();
}

ProjectPick pickOf(const QTreeWidgetItem *row)
{
    return { keyOf(row), row->data(0, ProjectRole::Extra).toByteArray(),
             row->data(0, ProjectRole::Type).toInt() };
}

bool acceptsType(ProjectCenterMode mode, int type)
{
    // Opening products takes both plain and presentation products; the other two open modes take
    // one type each. Browse and Save accept none.
    switch (mode) {
    case ProjectCenterMode::OpenProducts:
        return type == int(ProjectItemType::Product) || type == int(ProjectItemType::PresProduct);
    case ProjectCenterMode::OpenSearch:
        return type == int(ProjectItemType::Search);
    case ProjectCenterMode::OpenPresentation:
        return type == int(ProjectItemType::Presentation);
    case ProjectCenterMode::Browse:
    case ProjectCenterMode::Save:
        break;
    }
    return false;
}

QString refusedTypeText(ProjectCenterMode mode)
{
    const QString what = mode == ProjectCenterMode::OpenProducts ? QStringLiteral("products")
        : mode == ProjectCenterMode::OpenSearch                  ? QStringLiteral("searches")
                                                                 : QStringLiteral("presentations");
    return QStringLiteral("Only %1 can be selected from here.  To open other items, go to the "
                          "Project Center from the main menu.")
        .arg(what);
}

} // namespace

// --- The list ---------------------------------------------------------------------------------

void TfrmProjectCenter::clearItems()
{
    // The earlier value is put back rather than false, because LoadItems calls this in the middle
    // of its own fill and needs the flag to stay up.
    const bool filling = m_filling;
    m_filling = true;
    FileList->clear();
    FileList->setEnabled(true);
    m_filling = filling;
}

void TfrmProjectCenter::showListNotice(const QString &text)
{
    clearItems();
    new QTreeWidgetItem(FileList, QStringList { text });
    // This has to follow clearItems, which enables the list again.
    FileList->setEnabled(false);
}

void TfrmProjectCenter::sortItems()
{
    FileList->sortItems(m_sortColumn, Qt::AscendingOrder);
}

QTreeWidgetItem *TfrmProjectCenter::findRow(qint32 key) const
{
    // Commands look rows up by key after a request instead of keeping row pointers, since the list
    // may have been refilled meanwhile. No match gives null.
    for (int i = 0; i < FileList->topLevelItemCount(); ++i)
        if (keyOf(FileList->topLevelItem(i)) == key)
            return FileList->topLevelItem(i);
    return nullptr;
}

QList<QTreeWidgetItem *> TfrmProjectCenter::selectedRows() const
{
    QList<QTreeWidgetItem *> rows;
    // Walking the list keeps the rows in displayed order, whatever order they were selected in.
    // The key test drops notice rows.
    for (int i = 0; i < FileList->topLevelItemCount(); ++i)
        if (FileList->topLevelItem(i)->isSelected() && keyOf(FileList->topLevelItem(i)) > 0)
            rows.append(FileList->topLevelItem(i));
    return rows;
}

QList<qint32> TfrmProjectCenter::selectedKeys() const
{
    QList<qint32> keys;
    for (const QTreeWidgetItem *row : selectedRows())
        keys.append(keyOf(row));
    return keys;
}

bool TfrmProjectCenter::selectionHasTypes(bool productsOnly) const
{
    // An empty selection passes, as no row contradicts it. With productsOnly, one presentation
    // product is enough to fail; without it, products and presentation products may be mixed.
    for (const QTreeWidgetItem *row : selectedRows()) {
        const int type = row->data(0, ProjectRole::Type).toInt();
        if (type != int(ProjectItemType::Product)
            && (productsOnly || type != int(ProjectItemType::PresProduct)))
            return false;
    }
    return true;
}

void TfrmProjectCenter::LoadItems(qint32 folderId)
{
    // No folder and the two top places, Shared and Private, hold no list of their own here, so no
    // request is made.
    if (folderId == 0 || folderId == ProjectFolder::Shared || folderId == ProjectFolder::Private) {
        clearItems();
        return;
    }
    const QString search = SearchFor->text().trimmed();
    if (folderId == ProjectFolder::Search && search.isEmpty()) {
        showListNotice(QStringLiteral("    Type a search word or phrase"));
        return;
    }
    // A notice may have disabled the list. If the connection then fails, the present rows stay as
    // they are.
    FileList->setEnabled(true);
    if (!Connected())
        return;
    QPointer<TfrmProjectCenter> self(this);
    ServerCall<ProjectItemList> reply;
    {
        // The inner block ends the busy cursor as soon as the reply is in, before the window is
        // tested and the rows are built.
        BusyCursor busy(Qt::BusyCursor);
        reply = calls::projectItems(*CM,
                                    { folderId,
                                      folderId == ProjectFolder::Search
                                          ? Win1252Codec::fromUnicode(search)
                                          : QByteArray() });
    }
    if (!self)
        return;
    // A list that could not be read shows as an empty one.
    const QList<ProjectItemRow> &items = reply.value.items;
    const bool folderColumn = hasFolderColumn();
    m_filling = true;
    // Painting is held back until the list is filled and sorted. Each path from here must reach
    // the matching call below, or the list stays frozen.
    FileList->setUpdatesEnabled(false);
    clearItems();
    // The rows are made apart from the list and handed over at once: a row made in the list
    // tells the list of each of its values as it is set.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(items.size());
    for (const ProjectItemRow &row : items) {
        QStringList texts { Win1252Codec::toUnicode(row.name), ItemTypeName(row.type),
                            Win1252Codec::toUnicode(row.updated) };
        // The columns become name, folder, type, date instead of name, type, date. The date stays
        // last in both layouts, which the clipboard sort below relies on.
        if (folderColumn)
            texts.insert(1, Win1252Codec::toUnicode(row.folder));
        auto *item = new ProjectListItem(texts);
        rows.append(item);
        // Without this flag editItem could not open the name for RenameFileActionClick.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(0, ProjectRole::Id, row.key);
        // The stored name is kept beside the shown text, so FileListEdited can tell a real change
        // and put the old name back.
        item->setData(0, ProjectRole::Name, texts.first());
        item->setData(0, ProjectRole::Extra, row.extra);
        item->setData(0, ProjectRole::Type, row.type);
        if (row.locked)
            item->setIcon(0, LockedItemIcon());
    }
    FileList->addTopLevelItems(rows);
    m_filling = false;
    if (folderId == ProjectFolder::Search && items.isEmpty()) {
        showListNotice(QStringLiteral("       No files found."));
    } else if (IsProductClipboard(selectedPlace())) {
        // The clipboard by date, the newest last and marked.
        FileList->sortItems(FileList->columnCount() - 1, Qt::AscendingOrder);
        // With an empty clipboard the index is -1 and FocusRow does nothing.
        FocusRow(FileList->topLevelItemCount() - 1);
    } else {
        sortItems();
    }
    FileList->setUpdatesEnabled(true);
    // In the open modes a fresh list starts with nothing to open, so the button waits for a
    // selection.
    if (m_mode != ProjectCenterMode::Browse && m_mode != ProjectCenterMode::Save)
        OpenBtn->setEnabled(false);
    DeleteFileBtn->setEnabled(!FileList->selectedItems().isEmpty());
}

void TfrmProjectCenter::FocusRow(int index)
{
    // An index outside the list gives null, so callers may pass -1 or a position that a shorter
    // reloaded list no longer has.
    QTreeWidgetItem *row = FileList->topLevelItem(index);
    if (!row)
        return;
    FileList->clearSelection();
    FileList->setFocus();
    FileList->scrollToItem(row);
    // NoUpdate makes the row current without selecting it. Commands that read selectedRows
    // therefore find nothing until the user selects a row.
    FileList->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
}

// --- Item commands ----------------------------------------------------------------------------

void TfrmProjectCenter::setRowName(qint32 key, const QString &name)
{
    QTreeWidgetItem *row = findRow(key);
    if (!row)
        return;
    // Text and stored name change together, so the next edit is compared with the name now shown.
    // The flag marks both as changes made by code.
    m_filling = true;
    row->setText(0, name);
    row->setData(0, ProjectRole::Name, name);
    m_filling = false;
}

void TfrmProjectCenter::RenameFileActionClick()
{
    const QList<QTreeWidgetItem *> rows = selectedRows();
    if (rows.size() == 1)
        FileList->editItem(rows.first(), 0);
}

void TfrmProjectCenter::FileListEdited(QTreeWidgetItem *item)
{
    const qint32 key = item ? keyOf(item) : 0;
    if (key <= 0)
        return;
    const QString name = item->text(0);
    const QString old = item->data(0, ProjectRole::Name).toString();
    if (name == old)
        return;
    // The row shows the stored name unless the server took the new one.
    if (name.trimmed().isEmpty()) {
        setRowName(key, old);
        ShowWarningBox(QStringLiteral("Filename required"),
                       QStringLiteral("The file must have a name."));
        return;
    }
    if (!Connected()) {
        setRowName(key, old);
        return;
    }
    QPointer<TfrmProjectCenter> self(this);
    const ServerCall<ProjectReply> reply
        = calls::renameProjectItem(*CM, { key, RemoveTabs(Win1252Codec::fromUnicode(name)) });
    if (!self)
        return;
    // A refusal and a missing answer both bring the old name back. The row is put right before
    // Done, whose box may outlive the window.
    setRowName(key, reply.answered() ? name : old);
    Done(reply, QStringLiteral("Could not rename file"));
}

void TfrmProjectCenter::DeleteFileActionClick()
{
    const QList<qint32> keys = selectedKeys();
    if (keys.isEmpty())
        return;
    const QString question = keys.size() == 1
        ? QStringLiteral("Are you sure you want to delete this file?")
        : QStringLiteral("Are you sure you want to delete these %1 files?").arg(keys.size());
    // The answer defaults to No, and the connection is tried only after a Yes.
    if (!Prompts::instance().question(QStringLiteral("Are you sure?"), question, this,
                                      Prompts::Answer::No)
        || !Connected())
        return;
    QPointer<TfrmProjectCenter> self(this);
    // One request goes out per key, so a refusal does not stop the rest. With three keys and the
    // second refused, the first and third rows go and the second stays.
    for (const qint32 key : keys) {
        const ServerCall<ProjectReply> reply = calls::deleteProjectItem(*CM, key);
        if (!self)
            return;
        if (reply.answered())
            delete findRow(key);
        else
            Done(reply, QStringLiteral("Could not delete file"));
        if (!self)
            return;
    }
    DeleteFileBtn->setEnabled(!FileList->selectedItems().isEmpty());
}

void TfrmProjectCenter::CopyFileActionClick()
{
    const QList<qint32> keys = selectedKeys();
    if (keys.isEmpty() || !Connected())
        return;
    // The position is remembered, not the item, because LoadItems replaces the rows. If the
    // current row is at 4 and a copy sorts in above it, the focus lands on a different row at 4.
    // No current row gives -1.
    const int index = FileList->indexOfTopLevelItem(FileList->currentItem());
    QPointer<TfrmProjectCenter> self(this);
    for (const qint32 key : keys) {
        const ServerCall<ProjectReply> reply = calls::copyProjectItem(*CM, key);
        if (!self)
            return;
        Done(reply, QStringLiteral("Could not copy file"));
    }
    // This covers the box that Done may have shown for the last key.
    if (!self)
        return;
    LoadItems(selectedFolderId());
    if (self)
        FocusRow(index);
}

void TfrmProjectCenter::lockItems(bool lock)
{
    const QList<qint32> keys = selectedKeys();
    if (keys.isEmpty() || !Connected())
        return;
    QPointer<TfrmProjectCenter> self(this);
    // All keys go in a single request, so there is one answer for the whole selection.
    const ServerCall<ProjectReply> reply = calls::lockProjectItems(*CM, { keys, lock });
    if (!self)
        return;
    Done(reply,
         lock ? QStringLiteral("Could not lock the file")
              : QStringLiteral("Could not unlock the file"));
    if (!self)
        return;
    // The list is reloaded after a refusal too. The position must be read before that, while the
    // current item still exists.
    const int index = FileList->indexOfTopLevelItem(FileList->currentItem());
    LoadItems(selectedFolderId());
    if (self)
        FocusRow(index);
}

void TfrmProjectCenter::LockFileActionClick()
{
    lockItems(true);
}

void TfrmProjectCenter::UnlockFileActionClick()
{
    lockItems(false);
}

void TfrmProjectCenter::RestoreFileBtnClick()
{
    const QList<qint32> keys = selectedKeys();
    if (keys.isEmpty() || !Connected())
        return;
    QPointer<TfrmProjectCenter> self(this);
    for (const qint32 key : keys) {
        const ServerCall<ProjectReply> reply = calls::restoreProjectItem(*CM, key);
        if (!self)
            return;
        // Each refusal is said, with the server's reason; the others are still restored.
        Done(reply, QStringLiteral("Could not restore this file"));
        if (!self)
            return;
    }
    LoadFolders(selectedFolderId());
}

void TfrmProjectCenter::AddToPresActionClick()
{
    QList<ProjectPick> picks;
    for (const QTreeWidgetItem *row : selectedRows())
        picks.append(pickOf(row));
    // The picks are encoded as for OpenProducts, the same form OpenBtnClick produces in that mode.
    if (!picks.isEmpty())
        AddProjectItemsToPresentation(EncodeProjectPicks(ProjectCenterMode::OpenProducts, picks));
}

void TfrmProjectCenter::OpenInProdListClick()
{
    const QList<QTreeWidgetItem *> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Twenty rows pass; with 21 nothing is opened rather than the first 20. The message spells the
    // number out, so it must change along with the constant.
    if (rows.size() > kMaxProductTabs) {
        ShowInfoBox(QStringLiteral("Maximum of 20 Products"),
                    QStringLiteral("You can only show a maximum of 20 products from here at one "
                                   "time."));
        return;
    }
    QByteArrayList products;
    for (const QTreeWidgetItem *row : rows)
        products.append(row->data(0, ProjectRole::Extra).toByteArray());
    // The rows' extra bytes are joined in displayed order: 101 and 205 become "101,205".
    OpenSessionTab(stProductList, products.join(','));
}

// --- Opening ----------------------------------------------------------------------------------

void TfrmProjectCenter::FileListDblClick()
{
    const QList<QTreeWidgetItem *> rows = selectedRows();
    if (rows.isEmpty())
        return;
    if (m_mode != ProjectCenterMode::Browse) {
        // In Save mode a double click does nothing; in the open modes it acts as the Open button.
        if (m_mode != ProjectCenterMode::Save)
            OpenBtnClick();
        return;
    }
    QTreeWidgetItem *current = FileList->currentItem();
    // The current row may be unselected, as FocusRow leaves it, so it is used only when it is part
    // of the selection.
    openRow(current && rows.contains(current) ? current : rows.first());
}

void TfrmProjectCenter::openRow(QTreeWidgetItem *row)
{
    // Everything needed is copied out first, because the row may be gone once LogProjectCenterOpen
    // returns. The log entry is made for every type, including those that open nothing.
    const qint32 key = keyOf(row);
    const QByteArray extra = row->data(0, ProjectRole::Extra).toByteArray();
    const int type = row->data(0, ProjectRole::Type).toInt();
    const QString name = row->text(0);
    const qint32 folder = selectedFolderId();
    QPointer<TfrmProjectCenter> self(this);
    LogProjectCenterOpen(key);
    if (!self)
        return;
    switch (ProjectItemType(type)) {
    case ProjectItemType::Product: {
        bool isNumber = false;
        const int product = extra.trimmed().toInt(&isNumber);
        // Extra bytes that are not a whole number open product 0: "42" gives 42, "4x" gives 0.
        OpenSessionTab(stProductDetail, QByteArray::number(isNumber ? product : 0));
        break;
    }
    case ProjectItemType::Search:
        OpenSessionTab(stProductSearch, TildesToTabs(extra));
        break;
    case ProjectItemType::Presentation:
        // The hook is optional; when it is unset the user gets a notice instead.
        if (neighbourServices().openPresentation)
            neighbourServices().openPresentation(QString(), key);
        else
            ShowNotAvailableYet(QStringLiteral("The presentation publisher"));
        break;
    case ProjectItemType::CatalogPage:
        OpenCatalogPage(key, extra);
        break;
    case ProjectItemType::Note:
        OpenNote(key, folder, name);
        break;
    case ProjectItemType::Artwork:
        OpenArtFile(key, folder);
        break;
    case ProjectItemType::PresProduct:
        ShowInfoBox(QStringLiteral("Cannot open from here"),
                    QStringLiteral("To open a presentation product, open the presentation first "
                                   "and then open the item from there."));
        break;
    }
}

void TfrmProjectCenter::OpenCatalogPage(qint32 key, const QByteArray &extra)
{
    // An empty temp folder name skips the download and counts as a failure. Each catalog page uses
    // the same file name, and the tab opens only once the file is there.
    const bool fetched = !SessionTempDir.isEmpty()
        && DownloadProjectCenterFile(key, SessionTempDir + QStringLiteral("/pictmp.jpg"));
    if (!fetched) {
        ShowWarningBox(QStringLiteral("Could not obtain file from server"),
                       QStringLiteral("This file could not be retrieved from the server."));
        return;
    }
    OpenSessionTab(stCatalogPage, TildesToTabs(extra));
}

void TfrmProjectCenter::OpenNote(qint32 key, qint32 folderId, const QString &subject)
{
    // The function is copied, so replacing the editor while it runs does no harm. The list is
    // reloaded only if the editor reports a save and the window still exists, in that order.
    const auto edit = projectCenterEditors().editNote;
    QPointer<TfrmProjectCenter> self(this);
    if (edit && edit(key, folderId, folderPath(folderId), subject) && self)
        LoadItems(folderId);
}

void TfrmProjectCenter::OpenArtFile(qint32 key, qint32 folderId)
{
    const auto edit = projectCenterEditors().editArtFile;
    QPointer<TfrmProjectCenter> self(this);
    if (edit && edit(key, folderId, folderPath(folderId)) && self)
        LoadItems(folderId);
}

// --- The dialogs' buttons ---------------------------------------------------------------------

void TfrmProjectCenter::SaveBtnClick()
{
    if (m_mode != ProjectCenterMode::Save)
        return;
    const qint32 folder = selectedFolderId();
    // Working on a copy leaves m_items unchanged. Only a single item takes the typed name, in its
    // first field; several items are sent as they came and the name box is not read.
    QByteArray items = m_items;
    if (m_itemCount == 1) {
        const QString name = SaveName->text().trimmed();
        if (name.isEmpty()) {
            ShowWarningBox(QStringLiteral("No filename specified"),
                           QStringLiteral("Please type a filename to continue."));
            return;
        }
        SetTabField(items, 0, RemoveTabs(Win1252Codec::fromUnicode(name)));
    }
    // The upload works on a local key, so nothing is written into a window that closed meanwhile.
    // The member is set only after the check below.
    qint32 key = ItemKey;
    QPointer<TfrmProjectCenter> self(this);
    // A refusal has shown its box; the caller learns of it from the key.
    UploadProjectCenterItem(folder, m_itemType, m_itemCount, items, m_file, key,
                            ServerFolderPath(FolderList->currentItem()));
    // The folder is remembered after a refusal as well, and the window closes either way.
    Settings.LastSavedFolder = folder;
    if (!self)
        return;
    ItemKey = key;
    close();
}

void TfrmProjectCenter::OpenBtnClick()
{
    // Clearing first means a refused selection leaves no result behind.
    Result.clear();
    QList<ProjectPick> picks;
    for (const QTreeWidgetItem *row : selectedRows())
        picks.append(pickOf(row));
    QPointer<TfrmProjectCenter> self(this);
    for (const ProjectPick &pick : std::as_const(picks)) {
        // The first wrong type ends the command with the window still open. In OpenProducts mode,
        // a product followed by a search logs the product, then shows the box and returns nothing.
        if (!acceptsType(m_mode, pick.type)) {
            ShowWarningBox(QStringLiteral("Invalid file type"), refusedTypeText(m_mode));
            return;
        }
        LogProjectCenterOpen(pick.key);
        if (!self)
            return;
    }
    Result = EncodeProjectPicks(m_mode, picks);
    Settings.LastOpenedFolder = selectedFolderId();
    close();
}
