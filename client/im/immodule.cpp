// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/immodule.h"

#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"

QList<NeighbourService> IMModule::services() const
{
    return {};
}

void IMModule::install() { }

void IMModule::bindCommands(MainCommandBinder &binder)
{
    Q_UNUSED(binder);
}

void IMModule::uninstall() { }
