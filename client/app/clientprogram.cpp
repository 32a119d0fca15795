// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientprogram.h"

#include "client/app/widgetconnectui.h"
#include "client/base/clientversion.h"
#include "client/base/folders.h"
#include "client/dialogs/clientprompts.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/dialogs/frmprinting.h"
#include "client/dialogs/frmpubs.h"
#include "client/dialogs/frmsplash.h"
#include "client/home/frmmenu.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/maintabarea.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "common/versionstamp.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

namespace {

// The long-lived modules, created in this order and destroyed in the reverse one.
struct ClientModules
{
    std::unique_ptr<TCM> cm;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TdmPrint> print;

    ~ClientModules()
    {
        // frmPubs and frmMenu are children of the main window and go with it.
        frmMenu = nullptr;
        frmPubs = nullptr;
        print.reset();
        dmPrint = nullptr;
        main.reset();
        frmMain = nullptr;
        cm.reset();
        CM = nullptr;
    }
};

void showException(const char *what)
{
    QMessageBox::critical(nullptr, QStringLiteral("TAVO Zidede"), QString::fromLocal8Bit(what));
}

} // namespace

int RunClientProgram(int &argc, char **argv)
{
    QApplication app(argc, argv);

    SingleInstance instance;
    if (!instance.tryAcquire()) {
        // Another client runs: bring it forward and end without showing anything.
        instance.askRunningToComeForward();
        return 0;
    }

    ClientPrompts prompts;
    Prompts::setInstance(&prompts);
    try {
        ClientVersion = RunningProgramVersion();

        frmSplash = new TfrmSplash;
        frmSplash->show();
        frmSplash->repaint();
        QApplication::processEvents();

        // The connection shows its windows and opens pushed links through what is wired here.
        SetConnectUiFactory([](TCM &tcm) -> std::unique_ptr<ConnectUi> {
            return std::make_unique<WidgetConnectUi>(tcm);
        });
        SetPlaceholderFactory(
            [](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });
        SetHomePageFactory(TheHomePage);
        ClientModules modules;
        modules.cm = std::make_unique<TCM>();
        CM = modules.cm.get();
        QObject::connect(CM, &TCM::linkPushed, CM,
                         [](const QString &link) { OpenUrl(link, false); });
        modules.main = std::make_unique<TfrmMain>();
        frmMain = modules.main.get();
        modules.print = std::make_unique<TdmPrint>();
        dmPrint = modules.print.get();
        dmPrint->SetPrintingWindowFactory(
            [] { return std::unique_ptr<QWidget>(std::make_unique<TfrmPrinting>(frmMain)); });
        frmPubs = new TfrmPubs(frmMain);
        frmMenu = new TfrmMenu(frmMain);
        frmMain->ShowMdiChild(frmMenu);

        HelpFile = GetExeDir() + QStringLiteral("TavoClient.chm");

        QObject::connect(&instance, &SingleInstance::comeForwardRequested, frmMain,
                         &TfrmMain::comeForward);
        frmMain->show();
        if (frmSplash)
            frmSplash->raise();
        app.exec();
    } catch (const std::exception &e) {
        showException(e.what());
    } catch (...) {
        showException("An unexpected error ended the program.");
    }
    delete frmSplash;
    frmSplash = nullptr;
    SetConnectUiFactory(nullptr);
    SetPlaceholderFactory(nullptr);
    SetHomePageFactory(nullptr);
    Prompts::setInstance(nullptr);
    instance.release();
    return 0;
}
