// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

// The catalog pictures as the program plugs them in: the page viewer in catalog-page tabs and
// for advertisement pages.
class ViewerModule : public ClientModule
{
public:
    QList<int> tabKinds() const override;
    void install() override;
    void uninstall() override;
};
