// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/recordsmodule.h"

#include "client/records/frmrequest.h"
#include "client/records/frmrequesthist.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"

QList<int> RecordsModule::tabKinds() const
{
    // -- clients: stClientAddressBook; tracking: stOrderTracking --
    return {};
}

QList<MainCommand> RecordsModule::commands() const
{
    return { MainCommand::RequestHistory };
}

QList<NeighbourService> RecordsModule::services() const
{
    // -- clients: PickClient, CreateClientFromAddress; orders: OpenRequestForm, OpenRequests;
    // tracking: ShowOrderTrackDetail --
    QList<NeighbourService> offered;
    offered << NeighbourService::OpenRequestForm << NeighbourService::OpenRequests;
    return offered;
}

void RecordsModule::install()
{
    // -- clients: install --
    // -- orders: install --
    NeighbourServices &n = neighbourServices();
    n.openRequestForm = [](const ProductRequestItem &item) {
        OpenRequestForm(true, item.supplierId, item.productNumber, item.quantity,
                        item.itemNumber, item.description, item.color, item.imprintColor);
    };
    n.openRequests = [](qint32 supplierId) {
        OpenRequestForm(false, supplierId, 0, 0, {}, {}, {}, {});
    };
    // -- tracking: install --
}

void RecordsModule::bindCommands(MainCommandBinder &binder)
{
    // -- orders: Tools > Order History, the close query for an unsent order --
    binder.setCommand(MainCommand::RequestHistory, [] {
        MainCommandBinder *main = mainCommandBinder();
        ShowOrderHistory(main ? main->dialogOwner() : nullptr);
    });
    binder.addCloseQuery(RequestFormCloseQuery);
}

void RecordsModule::uninstall()
{
    // -- clients: uninstall --
    // -- orders: uninstall --
    delete OpenOrderForm();
    // -- tracking: uninstall --
}
