// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

class TfrmPres;

// The presentation publisher as the program plugs it in: Tools > Presentation Publisher, the
// other windows' "Add to Presentation", the recent presentations and the Project Center's
// presentations, and the publisher's save prompt before the program ends.
class PresentationsModule : public ClientModule
{
public:
    QList<MainCommand> commands() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void bindCommands(MainCommandBinder &binder) override;
    void uninstall() override;
};

// The one publisher window; null while none is open. Closing it frees it.
TfrmPres *PublisherWindow();
// Shows the publisher, made (and started) on first use, restored when minimised.
TfrmPres *OpenPublisher();
// The close query of the program's exit: true when no publisher is open or it closed.
bool ClosePublisher();
