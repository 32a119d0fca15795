// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// The supplier directory as the program plugs it in: the supplier information, supplier search
// and trade-show tabs, the supplier match list of product search tabs, the main window's
// Personal IDs and Supplier Personal Information, and what the others call of it (the match
// list's supplier list, the home page's trade show, the item search's run).
class SuppliersModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    QList<MainCommand> commands() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void bindCommands(MainCommandBinder &binder) override;
    void uninstall() override;
};
