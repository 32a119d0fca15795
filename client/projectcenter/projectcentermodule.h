// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// The Project Center as the program plugs it in: its save and open dialogs for every window
// that saves into it or opens from it.
class ProjectCenterModule : public ClientModule
{
public:
    QList<NeighbourService> services() const override;
    void install() override;
};
