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
// The program's exit: the publisher's question (the save prompt of an unsaved presentation),
// true unless it was cancelled; the window stays open. Answered No, the auto-save file holds
// the declined work until the closing steps. While the publisher opens a presentation, nothing
// is asked and false is returned: the exit is held and run again once the open has ended.
bool AskToClosePublisher();
// Then, once every question of the exit was answered yes: closes the publisher without asking
// again.
void ClosePublisher();
