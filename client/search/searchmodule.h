// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// The product search as the program plugs it in: the search form in product search tabs with
// the match list beside it, the specials tab, and what the others call of it (the home page's
// presets and specials check, the supplier window's product and item searches, its specials,
// the supplier match list's filter and sort, the preference group dialog).
class SearchModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void uninstall() override;
};
