// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// The small windows as the program plugs them in: the publications tab shows the one
// publications window, whose page is the web engine module beside the program, loaded the
// first time a publication is shown.
class DialogsModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    void install() override;
    void uninstall() override;
};
