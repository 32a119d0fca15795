// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Adding items to the publisher's presentation: products of the directory and items saved in
// the Project Center, each into the shown item (a new last item unless pasted).
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/items/presitemlist.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QFile>

// The result is 1 even when the call was only held for the end of an opening, so it doesn't tell
// whether a product was imported. Without addNew, every id of the list goes into the same shown
// item, one after the other.
int TfrmPres::AddProductItems(const QByteArray &list, bool addNew)
{
    if (holdWhileOpening(QString(), [this, list, addNew] { AddProductItems(list, addNew); }))
        return 1;
    // Items need an open document, so an untitled one is read from the standard template first.
    if (!m_documentOpen)
        NewClick();
    for (const qint32 id : ProductIdsOfList(list)) {
        // The new item must be shown before the import, because ImportProduct fills whichever item
        // is shown.
        if (addNew)
            AddItemClick();
        ImportProduct(id, false, true);
    }
    return 1;
}

int TfrmPres::AddProjectCenterItems(const QByteArray &list, bool addNew)
{
    if (holdWhileOpening(QString(), [this, list, addNew] { AddProjectCenterItems(list, addNew); }))
        return 1;
    if (!m_documentOpen)
        NewClick();
    for (const ProjectCenterEntry &entry : ProjectCenterEntriesOfList(list)) {
        if (addNew)
            AddItemClick();
        // The meaning of value depends on the kind: a product id for Product, but the layout
        // version of the saved item for PresProduct. An entry of another kind imports nothing.
        if (entry.kind == int(ProjectItemType::Product))
            ImportProduct(entry.value, false, true);
        else if (entry.kind == int(ProjectItemType::PresProduct))
            ImportProjectCenterItem(entry.projectCenterId, entry.value);
    }
    return 1;
}

void TfrmPres::PickProjectCenterItems(bool addNew)
{
    if (holdWhileOpening(QString(), [this, addNew] { PickProjectCenterItems(addNew); }))
        return;
    QByteArray keys;
    if (PickFromProjectCenter(ProjectCenterMode::OpenProducts, keys))
        AddProjectCenterItems(keys, addNew);
}

void TfrmPres::PasteBtnClick()
{
    // Refused rather than held: an opening replaces the items, so a paste run after it would no
    // longer meet the item the user meant.
    if (refuseWhileOpening())
        return;
    // An item that has no name yet is overwritten without asking.
    if (m_shownId >= 0 && !m_item.ItemNameFld.isEmpty()
        && !m_context.prompts->question(
            QStringLiteral("Overwrite current item"),
            QStringLiteral("Importing an item from the clipboard will overwrite the current "
                           "item.  Are you sure you want to continue?"),
            this))
        return;
    PickProjectCenterItems(false);
}

// Returns 1 only when the product was imported into the shown item, and 0 when no item is shown or
// the import ended with another status.
int TfrmPres::ImportProduct(qint32 productId, bool pricingOnly, bool withCharges)
{
    if (m_shownId < 0)
        return 0;
    const ProductImportResult result = importProduct(productId, pricingOnly, withCharges, m_item);
    if (result.status != ProductImportStatus::Imported)
        return 0;
    // A supplier number of 0 leaves the one on the page as it is.
    if (result.shownSupplierNumber != 0)
        m_itemPage->setShownSupplierNumber(result.shownSupplierNumber);
    m_itemPage->refresh();
    // The import changed m_item directly, so the handlers for the name and the include mark are
    // called here with the new values.
    ItemNameFldChange(Win1252Codec::toUnicode(m_item.ItemNameFld));
    IncludeInPresClick(m_item.IncludeInPres);
    return 1;
}

bool TfrmPres::ImportProjectCenterItem(int projectCenterId, int version)
{
    // An exclusive name: no other download or caller can be handed the same file.
    QString download;
    const bool downloaded = MakeProjectCenterTempName(download, QStringLiteral("dat"))
        && DownloadProjectCenterFile(projectCenterId, download);
    // The name is empty when none could be made; otherwise a failed download may have left a file
    // to remove.
    if (!downloaded) {
        if (!download.isEmpty())
            QFile::remove(download);
        m_context.prompts->message(Prompts::Icon::Warning, QStringLiteral("Could not open"),
                                   QStringLiteral("The presentation product could not be opened."),
                                   this);
        return false;
    }
    QByteArray bytes;
    {
        // The inner block closes the file before it is removed, since Windows doesn't delete a
        // file that is still open this way.
        QFile file(download);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    QFile::remove(download);
    if (m_shownId < 0)
        return false;
    // The saved item replaces the shown one, read in the layout it was saved with.
    const int id = m_shownId;
    // The bytes go into the shown item's own file first, so that readItem can read them back by id
    // in the given version.
    m_items.writeItemBytes(id, bytes);
    // The flag covers only the replacement of m_item and its handover to the page; it is down
    // again before the name handler runs.
    m_loadingItem = true;
    m_item = readItem(id, version);
    m_itemPage->setItem(&m_item);
    m_loadingItem = false;
    ItemNameFldChange(Win1252Codec::toUnicode(m_item.ItemNameFld));
    m_itemPage->focusName();
    IncludeInPresClick(m_item.IncludeInPres);
    return true;
}
