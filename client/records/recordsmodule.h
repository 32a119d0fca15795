// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// Business records as the program plugs them in: the client address book and order tracking
// tabs, the order history, the order form and the tracking detail other windows open, and the
// client picker and editor the presentation publisher reaches.
class RecordsModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    QList<MainCommand> commands() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void bindCommands(MainCommandBinder &binder) override;
    void uninstall() override;
};
