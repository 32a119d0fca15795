// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"

#include <QList>

#include <memory>
#include <vector>

// One subsystem of the client as the program plugs it in. A subsystem's folder defines one
// module object: it declares the tab kinds whose windows it builds, the main window's own
// commands it answers, and the services it offers the others, and install() registers them
// (session open, build and close hooks; NeighbourServices) as declared. The program lists the
// modules once, in order (ClientModules); nothing else wires a subsystem.
//
//   class ViewerModule : public ClientModule
//   {
//       QList<int> tabKinds() const override { return { stCatalogPage }; }
//       void install() override { RegisterCatalogViewer(); }
//       void uninstall() override { UnregisterCatalogViewer(); }
//   };
class ClientModule
{
public:
    virtual ~ClientModule() = default;

    // The session types (TSessionType) whose tabs this module builds.
    virtual QList<int> tabKinds() const { return {}; }
    // The main window's own commands this module answers (bindCommands sets them).
    virtual QList<MainCommand> commands() const { return {}; }
    // The services this module fills while installed.
    virtual QList<NeighbourService> services() const { return {}; }

    // Registers the tab kinds' hooks and fills the services.
    virtual void install() = 0;
    // Answers the module's main-window commands; the main window exists by then.
    virtual void bindCommands(MainCommandBinder &binder) { Q_UNUSED(binder); }
    // Takes back what install() did beyond the declarations; UninstallModules empties the
    // declared services and build hooks itself.
    virtual void uninstall() { }
};

using ClientModuleList = std::vector<std::unique_ptr<ClientModule>>;

// Installs the modules in their order.
void InstallModules(const ClientModuleList &modules);
// Lets each module answer its main-window commands, once the main window exists.
void BindModuleCommands(const ClientModuleList &modules, MainCommandBinder &binder);
// Takes them out in reverse order: each one's uninstall, then its declared services emptied
// and its tab kinds left without a build hook (they show the placeholder again).
void UninstallModules(const ClientModuleList &modules);
