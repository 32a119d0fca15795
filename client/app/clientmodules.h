// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

#include <memory>

class TCM;
class TdmPrint;
class TfrmMain;

// The client's long-lived objects, created in their order (the subsystems' modules, the
// connection, the main window, the print service, the pubs window, the home page) with the
// factories and signals that join them installed, and their globals set; all undone in the
// reverse order. The program and fixtures that need the whole client build it this way.
class ClientModules
{
public:
    ClientModules();
    ~ClientModules();
    ClientModules(const ClientModules &) = delete;
    ClientModules &operator=(const ClientModules &) = delete;

    TCM &connection() const { return *m_cm; }
    TfrmMain &mainWindow() const { return *m_main; }
    TdmPrint &print() const { return *m_print; }

    // The client's subsystems, one module each, in the order they are installed.
    static ClientModuleList subsystems();

private:
    void tearDown();

    ClientModuleList m_modules;
    std::unique_ptr<TCM> m_cm;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TdmPrint> m_print;
};
