// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientmodules.h"

#include "client/app/widgetconnectui.h"
#include "client/detail/detailmodule.h"
#include "client/dialogs/dialogsmodule.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/dialogs/frmprinting.h"
#include "client/dialogs/frmpubs.h"
#include "client/dialogs/frmwait.h"
#include "client/home/frmmenu.h"
#include "client/im/immodule.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/maintabarea.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/presentations/publisher/presmodule.h"
#include "client/projectcenter/projectcentermodule.h"
#include "client/records/recordsmodule.h"
#include "client/search/searchmodule.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/suppliers/suppliersmodule.h"
#include "client/viewer/viewermodule.h"

// Builds the client's long-lived objects and takes them down again. The constructor installs the
// factories first, then the modules, and only then makes the connection, the main window and the
// print service. The unique_ptr members own these objects; the globals CM, frmMain and dmPrint are
// plain copies of their pointers, set as soon as each object exists. The destructor and a failed
// construction share one tearDown.
ClientModuleList ClientModules::subsystems()
{
    ClientModuleList modules;
    modules.push_back(std::make_unique<DialogsModule>());
    modules.push_back(std::make_unique<ViewerModule>());
    modules.push_back(std::make_unique<SearchModule>());
    modules.push_back(std::make_unique<SuppliersModule>());
    modules.push_back(std::make_unique<DetailModule>());
    modules.push_back(std::make_unique<ProjectCenterModule>());
    modules.push_back(std::make_unique<PresentationsModule>());
    modules.push_back(std::make_unique<RecordsModule>());
    modules.push_back(std::make_unique<IMModule>());
    return modules;
}

ClientModules::ClientModules()
{
    // A constructor that throws gets no destructor call, so the catch below has to undo the
    // globals and factories itself.
    try {
        // The connection shows its windows and opens pushed links through what is wired here.
        SetConnectUiFactory([](TCM &tcm) -> std::unique_ptr<ConnectUi> {
            return std::make_unique<WidgetConnectUi>(tcm);
        });
        SetPlaceholderFactory(
            [](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });
        SetHomePageFactory(TheHomePage);
        m_modules = subsystems();
        InstallModules(m_modules);
        m_cm = std::make_unique<TCM>();
        CM = m_cm.get();
        // The lambda reads frmMain when a wait window is asked for, not here, where the main
        // window is not made yet.
        CM->setWaitWindowFactory([](std::function<void()> cancel) -> std::unique_ptr<QWidget> {
            return std::make_unique<TfrmWait>(frmMain, std::move(cancel));
        });
        QObject::connect(CM, &TCM::linkPushed, CM,
                         [](const QString &link) { OpenUrl(link, false); });
        m_main = std::make_unique<TfrmMain>(m_cm.get());
        frmMain = m_main.get();
        BindModuleCommands(m_modules, *mainCommandBinder());
        m_print = std::make_unique<TdmPrint>();
        dmPrint = m_print.get();
        dmPrint->SetPrintingWindowFactory(
            [] { return std::unique_ptr<QWidget>(std::make_unique<TfrmPrinting>(frmMain)); });
        frmPubs = new TfrmPubs(frmMain);
        frmMenu = new TfrmMenu(frmMain);
        frmMain->ShowMdiChild(frmMenu);
    } catch (...) {
        // May run after a step that was never reached: resetting an empty unique_ptr does nothing.
        tearDown();
        // Rethrown so that the caller never gets a half-built object.
        throw;
    }
}

ClientModules::~ClientModules()
{
    tearDown();
}

void ClientModules::tearDown()
{
    // frmPubs and frmMenu are children of the main window and go with it.
    frmMenu = nullptr;
    frmPubs = nullptr;
    // The print service was made after the main window, so it goes while that window still exists.
    m_print.reset();
    dmPrint = nullptr;
    m_main.reset();
    frmMain = nullptr;
    m_cm.reset();
    CM = nullptr;
    UninstallModules(m_modules);
    // The module objects must outlive UninstallModules, which works on this list.
    m_modules.clear();
    SetHomePageFactory(nullptr);
    SetPlaceholderFactory(nullptr);
    SetConnectUiFactory(nullptr);
}
