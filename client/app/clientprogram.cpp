// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientprogram.h"

#include "client/app/clientmodules.h"
#include "client/base/clientversion.h"
#include "client/base/folders.h"
#include "client/dialogs/clientprompts.h"
#include "client/dialogs/frmsplash.h"
#include "client/mainwindow/frmmain.h"
#include "client/widgets/deferrediconstyle.h"
#include "common/versionstamp.h"
#include "platform/help/helpservice.h"
#include "platform/inerttext.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

void showException(const char *what)
{
    QMessageBox::critical(nullptr, QStringLiteral("TAVO Zidede"), QString::fromLocal8Bit(what));
}

} // namespace

void PrepareClientApplication(QApplication &app)
{
    InertText::install(app);
    // The style chosen as usual (-style, QT_STYLE_OVERRIDE, the desktop's), its standard icons
    // made when first drawn rather than while the main window is built.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
}

int RunClientProgram(int &argc, char **argv)
{
    // No AA_ShareOpenGLContexts for the publications page's engine: the global GL context it
    // makes at start would load the GL stack into every start (docs/architecture.md).
#ifdef Q_OS_UNIX
    // The engine's Chromium refuses to run as root with its sandbox, and the demo and CI run
    // as root: without this, no publication would show there.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QApplication app(argc, argv);
    PrepareClientApplication(app);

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

        ClientModules modules;

        // The help file lies beside the program; the engine's collection and its search index
        // are the run's own, in a folder of the working Temp folder removed with them at exit
        // (or by the next start after a crash).
        HelpFile = GetExeDir() + QStringLiteral("TavoClient.qch");
        HelpTempFolder helpFolder;
        HelpService help(HelpFile, helpFolder.filePath(QStringLiteral("TavoClient.qhc")));
        SetHelpService(&help);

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
    Prompts::setInstance(nullptr);
    instance.release();
    return 0;
}
