// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// The product detail as the program plugs it in: the detail window of every product search
// tab and of single-product tabs, which the match list opens, re-shows, asks after and closes
// through the neighbour services, with its report and copy option dialogs.
class DetailModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void uninstall() override;
};
