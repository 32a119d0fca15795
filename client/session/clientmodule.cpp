// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/clientmodule.h"

#include "client/session/sessions.h"

// Takes the program's modules through their life from one shared list: install, then command
// binding, then removal. All three steps expect the same list.
void InstallModules(const ClientModuleList &modules)
{
    for (const std::unique_ptr<ClientModule> &module : modules)
        module->install();
}

void BindModuleCommands(const ClientModuleList &modules, MainCommandBinder &binder)
{
    for (const std::unique_ptr<ClientModule> &module : modules)
        module->bindCommands(binder);
}

void UninstallModules(const ClientModuleList &modules)
{
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        ClientModule &module = **it;
        module.uninstall();
        // Runs after the module's own uninstall, so that code still finds its declared services
        // filled.
        for (NeighbourService service : module.services())
            WithdrawService(service);
        for (int kind : module.tabKinds())
            SetSessionBuildHook(kind, nullptr);
    }
}
