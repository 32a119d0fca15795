// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

class TfrmProjectCenter;

// The Project Center as the program plugs it in: its tab, and its save and open dialogs for
// every window that saves into it or opens from it.
class ProjectCenterModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void uninstall() override;
};

// A Project Center tab: the slot's browse window, made on the tab's first activation, shown in
// the tab area; closing the tab frees it. After a reconnect the window that is shown loads its
// tree again.
void BuildProjectCenterTab(int slot);
// The slot's browse window; null while none is made.
TfrmProjectCenter *ProjectCenterWindow(int slot);
