// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// Instant messaging as the program plugs it in: the process's messenger session over the
// client's connection, its pushes, the TAVOim command, StartIMCall's handler, Talk Now and the
// main window's close query.
class IMModule : public ClientModule
{
public:
    QList<NeighbourService> services() const override;
    void install() override;
    void bindCommands(MainCommandBinder &binder) override;
    void uninstall() override;
};
