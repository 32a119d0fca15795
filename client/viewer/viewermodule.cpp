// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/viewermodule.h"

#include "client/session/sessions.h"
#include "client/viewer/catalogpictures.h"

// Plugs the catalog viewer into the program: it claims the catalog page tabs, and uninstall undoes
// what install registered.
QList<int> ViewerModule::tabKinds() const
{
    return { stCatalogPage };
}

void ViewerModule::install()
{
    RegisterCatalogViewer();
}

void ViewerModule::uninstall()
{
    UnregisterCatalogViewer();
}
