// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/recordsmodule.h"

#include "client/session/sessions.h"

QList<int> RecordsModule::tabKinds() const
{
    // -- clients: stClientAddressBook; tracking: stOrderTracking --
    return {};
}

QList<NeighbourService> RecordsModule::services() const
{
    // -- clients: PickClient, CreateClientFromAddress; orders: OpenRequestForm, OpenRequests;
    // tracking: ShowOrderTrackDetail --
    return {};
}

void RecordsModule::install()
{
    // -- clients: install --
    // -- orders: install --
    // -- tracking: install --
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
}
