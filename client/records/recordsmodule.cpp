// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/recordsmodule.h"

#include "client/records/frmordertrack.h"
#include "client/records/frmordertrackdtl.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"

QList<int> RecordsModule::tabKinds() const
{
    // -- clients: stClientAddressBook; tracking: stOrderTracking --
    return { stOrderTracking };
}

QList<NeighbourService> RecordsModule::services() const
{
    // -- clients: PickClient, CreateClientFromAddress; orders: OpenRequestForm, OpenRequests;
    // tracking: ShowOrderTrackDetail --
    return { NeighbourService::ShowOrderTrackDetail };
}

void RecordsModule::install()
{
    // -- clients: install --
    // -- orders: install --
    // -- tracking: install --
    // The supplier and detail windows show one supplier's orders.
    neighbourServices().showOrderTrackDetail = [](qint32 orderId) {
        ShowOrderTrackDetail(orderId, false);
    };
    SetSessionBuildHook(stOrderTracking, BuildOrderTrackTab);
}

void RecordsModule::bindCommands(MainCommandBinder &binder)
{
    Q_UNUSED(binder);
    // -- orders: Tools > Order History, the close query for an unsent order --
}

void RecordsModule::uninstall()
{
    // -- clients: uninstall --
    // -- orders: uninstall --
    // -- tracking: uninstall --
    neighbourServices().showOrderTrackDetail = nullptr;
    SetSessionBuildHook(stOrderTracking, nullptr);
}
