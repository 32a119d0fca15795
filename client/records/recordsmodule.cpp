// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/recordsmodule.h"

#include "client/net/tcm.h"
#include "client/records/frmclientedit.h"
#include "client/records/frmclientlist.h"
#include "client/records/frmrequest.h"
#include "client/records/frmrequesthist.h"
#include "client/session/maincommandbinder.h"
#include "client/records/frmordertrack.h"
#include "client/records/frmordertrackdtl.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

#include <QPointer>

#include <memory>

namespace {

// The address book tab's window, which goes with the tab; a copied tab makes its own.
struct ClientAddressBookTab
{
    // Has to be spelled out because the copy constructor below suppresses the implicit one.
    ClientAddressBookTab() = default;
    // Leaves window null on purpose: with a shared pointer, closing either tab would take the
    // window away from the other.
    ClientAddressBookTab(const ClientAddressBookTab &) { }
    ClientAddressBookTab &operator=(const ClientAddressBookTab &) = delete;
    ~ClientAddressBookTab()
    {
        // The pointer is null if the window was destroyed by other means. Deletion waits for the
        // event loop, so events still running in the window can finish.
        if (window)
            window->deleteLater();
    }
    QPointer<TfrmClientList> window;
};

// Does nothing for a slot outside 0 to SessionSlotCount - 1 or without CM. The first build makes
// the window; later ones show the same window again, or a new one if it has been destroyed.
void BuildClientAddressBookTab(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount || !CM)
        return;
    ClientAddressBookTab &tab = Sessions[slot].States.get<ClientAddressBookTab>();
    if (!tab.window)
        tab.window = new TfrmClientList(*CM);
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(tab.window);
}

// Blocks until the picker closes. Without CM the caller gets a default record. The picker holds
// the address of record, which is declared first and so outlives it.
ClientRecord PickClientRecord(QWidget *owner)
{
    ClientRecord record;
    if (!CM)
        return record;
    const std::unique_ptr<TfrmClientList> picker(
        TfrmClientList::CreatePicker(*CM, owner, true, &record));
    picker->exec();
    return record;
}

// The service returns nothing, so cancelled exists only for the pointer CreateFromAddress takes.
void EditNewClient(QWidget *owner, const ClientAddress &address)
{
    if (!CM)
        return;
    bool cancelled = true;
    const std::unique_ptr<TfrmClientEdit> editor(
        TfrmClientEdit::CreateFromAddress(*CM, owner, address, &cancelled));
    editor->exec();
}

} // namespace

QList<int> RecordsModule::tabKinds() const
{
    // These are the two kinds install() sets a build hook for; a new kind needs both.
    return { stClientAddressBook, stOrderTracking };
}

QList<MainCommand> RecordsModule::commands() const
{
    return { MainCommand::RequestHistory };
}

QList<NeighbourService> RecordsModule::services() const
{
    // One entry for each service that install() fills in.
    return { NeighbourService::PickClient, NeighbourService::CreateClientFromAddress,
             NeighbourService::OpenRequestForm, NeighbourService::OpenRequests,
             NeighbourService::ShowOrderTrackDetail };
}

void RecordsModule::install()
{
    // The address book.
    NeighbourServices &n = neighbourServices();
    n.pickClient = PickClientRecord;
    n.createClientFromAddress = EditNewClient;
    SetSessionBuildHook(stClientAddressBook, BuildClientAddressBookTab);
    // The order form.
    n.openRequestForm = [](const ProductRequestItem &item) {
        OpenRequestForm(true, item.supplierId, item.productNumber, item.quantity,
                        item.itemNumber, item.description, item.color, item.imprintColor);
    };
    // Opens the form by supplier alone: false in front, with zeros and empty texts in place of the
    // item's values.
    n.openRequests = [](qint32 supplierId) {
        OpenRequestForm(false, supplierId, 0, 0, {}, {}, {}, {});
    };
    // Order tracking; the supplier and detail windows show one supplier's orders.
    neighbourServices().showOrderTrackDetail = [](qint32 orderId) {
        // Starts as false, so the caller is told of a request for the supplier page only if the
        // window set it.
        bool supplierPageAsked = false;
        ShowOrderTrackDetail(orderId, false, &supplierPageAsked);
        return supplierPageAsked;
    };
    SetSessionBuildHook(stOrderTracking, BuildOrderTrackTab);
}

void RecordsModule::bindCommands(MainCommandBinder &binder)
{
    // CM and the binder are looked up when the command runs, not when it is bound.
    binder.setCommand(MainCommand::RequestHistory, [] {
        // The window opens on a session only: a cancelled connect opens nothing.
        if (!CM || !CM->EnsureConnected())
            return;
        // Without a binder the history opens with no owner window.
        MainCommandBinder *main = mainCommandBinder();
        ShowOrderHistory(main ? main->dialogOwner() : nullptr);
    });
    binder.addCloseQuery(RequestFormCloseQuery, CloseRequestFormForExit);
}

void RecordsModule::uninstall()
{
    neighbourServices().pickClient = nullptr;
    neighbourServices().createClientFromAddress = nullptr;
    SetSessionBuildHook(stClientAddressBook, nullptr);
    // Deleting null does nothing, so no test is needed for when no form is open.
    delete OpenOrderForm();
    neighbourServices().showOrderTrackDetail = nullptr;
    SetSessionBuildHook(stOrderTracking, nullptr);
}
