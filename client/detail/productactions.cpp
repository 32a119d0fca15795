// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productactions.h"

#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierrecord.h"
#include "client/detail/productdetailhooks.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/offers/frmoffers.h"
#include "client/search/matchlist/listactions.h"
#include "client/search/matchlist/listrecords.h"
#include "client/search/sort/listtags.h"
#include "client/services/picturecache.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmsuppcorr.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"

#include <QPointer>

namespace {

// Carries out what the product detail window's buttons ask for. Most actions look up the session
// tab through slotTab(), which gives null for a slot outside the Sessions array so that the caller
// can quietly do nothing, then build a short-lived record object from the tab's text and pass the
// values on. The targets are the Project Center, the tab's product list, the message sender, or
// hooks in neighbourServices() that may be unset. ShowProductSpecials() needs the most care,
// because events run during its lookup and can remove the objects it works with.
SessionRec *slotTab(int slot)
{
    return slot >= 0 && slot < SessionSlotCount ? &Sessions[slot] : nullptr;
}

} // namespace

// For item number "A12", name "Mug" and TPC "77" the result is "Item #A12 Mug (TPC#77)". The view
// is copied into a byte array first, so the record does not depend on the caller's buffer.
QString ProductUpdateSubject(QByteArrayView record)
{
    const ProductRecord product(record.toByteArray());
    return QStringLiteral("Item #") + product.itemNumber() + u' ' + product.name()
        + QStringLiteral(" (TPC#") + product.tpc() + u')';
}

void AddProductToPresentation(const ProductActionContext &c)
{
    const SessionRec *tab = slotTab(c.slot);
    // A tab without product text has nothing to save; leaving here avoids putting an empty item on
    // the clipboard.
    if (!tab || tab->ProductText.isEmpty())
        return;
    const ProductRecord record(tab->ProductText);
    SaveForPresentation(
        1, record.projectItem(), record.idBytes() + '\t',
        QStringLiteral("This item has been saved to the product clipboard.  To add the item to a "
                       "presentation, open the presentation and choose to add a new item from "
                       "the Project Center's product clipboard.  Then select the item from the "
                       "list.\r\n\nYou may also paste this item into a presentation now.  Then "
                       "you can minimize the presentation to find additional items.  Do you want "
                       "to go ahead and paste this item into the current presentation (or a new "
                       "one if you do not have one open)?"));
}

void SaveProductToProjectCenter(const ProductActionContext &c)
{
    const SessionRec *tab = slotTab(c.slot);
    if (!tab || tab->ProductText.isEmpty())
        return;
    // Hands over the same projectItem() text as the presentation action; the difference lies in
    // the target and in ChooseFolder.
    SaveToProjectCenter(ProjectItemType::Product, 1, ProductRecord(tab->ProductText).projectItem(),
                        QString(), ProjectFolder::ChooseFolder);
}

void ToggleProductTag(const ProductActionContext &c)
{
    SessionRec *tab = slotTab(c.slot);
    if (!tab)
        return;
    // Through the list, when there is one, so that its tag count follows.
    if (auto *list = qobject_cast<TfrmPrdLst *>(tab->ListForm.data()))
        list->ToggleTag(tab->CurrentResult);
    else
        ToggleListTag(*tab, tab->CurrentResult);
}

void OpenProductRequest(const ProductActionContext &c)
{
    const SessionRec *tab = slotTab(c.slot);
    if (!tab)
        return;
    const auto &hook = neighbourServices().openRequestForm;
    // The hook is tested before the record is parsed, so without an order form the user gets a
    // message and nothing else happens.
    if (!hook) {
        ShowNotAvailableYet(QStringLiteral("Requests and orders"));
        return;
    }
    const ProductRecord record(tab->ProductText);
    ProductRequestItem item;
    item.supplierId = record.supplierNumber();
    item.productNumber = record.productNumber();
    // The new line starts with quantity 1 and "Random" for both colours; the rest comes from the
    // product record.
    item.quantity = 1;
    item.itemNumber = record.itemNumber();
    item.description = record.name();
    item.color = QStringLiteral("Random");
    item.imprintColor = QStringLiteral("Random");
    hook(item);
}

void ShowProductSpecials(const ProductActionContext &c)
{
    if (!slotTab(c.slot))
        return;
    // Guarded pointer, because the window can be closed while the lookup runs events; data() then
    // gives null and the later calls get no dangling parent.
    QPointer<QWidget> window = c.window;
    bool found = false;
    {
        // The inner block ends the busy cursor before the warning box below opens, so the user
        // does not answer the box under a wait cursor.
        BusyCursor busy;
        SessionRec &tab = Sessions[c.slot];
        const ProductRecord record(tab.ProductText);
        // An existing browser of the tab is used again; a new one is stored in the tab before the
        // lookup starts, so code running meanwhile finds it there.
        QPointer<TfrmSpecial> browser = qobject_cast<TfrmSpecial *>(tab.SpecialsForm.data());
        if (!browser) {
            browser = new TfrmSpecial(c.slot);
            tab.SpecialsForm = browser.data();
        }
        // The lookup lets events run: the tab, and the browser with it, may go meanwhile.
        found = browser->LoadSpecialList(record.supplierNumber(), record.productNumber(),
                                         record.specialsKey());
        // Without the browser there is nothing to show or clean up, and no warning either, since
        // the tab was closed under the lookup.
        if (!browser)
            return;
        if (found) {
            browser->SetCaller(window.data(), false, false);
            if (SessionTabs())
                SessionTabs()->ShowMdiChild(browser);
        } else {
            // The slot is read afresh, as events may have put another browser there; the entry is
            // cleared just when it still refers to the one about to be deleted.
            if (Sessions[c.slot].SpecialsForm.data() == browser.data())
                Sessions[c.slot].SpecialsForm = nullptr;
            delete browser.data();
        }
    }
    if (!found)
        ShowWarningBox(QStringLiteral("Special not found"),
                       QStringLiteral("This special could not be located right now."),
                       window.data());
}

// Needs no session tab: the picture id and the window are enough, so the slot is not checked.
void ShowProductAd(const ProductActionContext &c, qint32 adPictureId)
{
    ShowAdDetails(adPictureId, c.window);
}

void TalkToProductSupplier(const ProductActionContext &c)
{
    const SessionRec *tab = slotTab(c.slot);
    if (!tab)
        return;
    const auto &hook = neighbourServices().talkToSupplier;
    if (!hook) {
        ShowNotAvailableYet(QStringLiteral("Talk Now"));
        return;
    }
    // The supplier number comes from SupplierText, not from the product record.
    hook(SupplierRecord(tab->SupplierText).number());
}

void SendProductUpdate(const ProductActionContext &c)
{
    const SessionRec *tab = slotTab(c.slot);
    if (!tab)
        return;
    // Company name and number are taken from the supplier's text, the subject from the product's,
    // so both must belong to the product on screen.
    const SupplierRecord supplier(tab->SupplierText);
    SendSupplierCorrection(supplier.text(SupplierField::CompanyName), supplier.number(),
                           ProductUpdateSubject(tab->ProductText));
}
