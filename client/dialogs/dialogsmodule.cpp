// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/dialogsmodule.h"

#include "client/base/folders.h"
#include "client/dialogs/frmpubs.h"
#include "client/dialogs/pubbrowser.h"
#include "client/session/sessions.h"

// Ties the publications tab to its builder and to a factory for its browser; uninstall replaces
// that factory with null.
QList<int> DialogsModule::tabKinds() const
{
    return { stPublications };
}

void DialogsModule::install()
{
    // The parts are joined without a separator, so one must supply it.
    SetPubBrowserFactory(
        PubBrowserModuleFactory(GetExeDir() + QString::fromLatin1(kPubBrowserModuleName)));
    SetSessionBuildHook(stPublications, BuildPublicationsTab);
}

void DialogsModule::uninstall()
{
    SetPubBrowserFactory(nullptr);
}
