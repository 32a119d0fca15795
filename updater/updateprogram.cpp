// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updateprogram.h"

#include "common/updatesignature.h"
#include "platform/inerttext.h"
#include "platform/settingsstore.h"
#include "updater/frmupdate.h"
#include "updater/updateprompts.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

UpdateRun::Options optionsFromCommandLine(const QStringList &arguments)
{
    UpdateRun::Options options;
    options.programFolder = withSlash(QCoreApplication::applicationDirPath());
    // The program name counts as an argument here: "1" and the folder make three.
    if (arguments.size() == 3 && !arguments.at(2).isEmpty())
        options.updateFolder = withSlash(QDir::fromNativeSeparators(arguments.at(2)));
    else
        options.updateFolder = options.programFolder + QStringLiteral("Update/");
    // The client keeps the log beside its update folder.
    options.logFolder = withSlash(QDir::cleanPath(options.updateFolder + QStringLiteral("..")));

    options.publicKeyHex
        = SettingsStore(QStringLiteral("TAVO-Zidede"))
              .readString(QStringLiteral("Communications"), QStringLiteral("Update Public Key"),
                          QString::fromLatin1(UpdateSignature::defaultPublicKeyHex()))
              .toLatin1();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        options.screenSize = screen->size();
    return options;
}

} // namespace

void PrepareUpdateApplication(QApplication &app)
{
    InertText::install(app);
    QApplication::setApplicationName(QStringLiteral("TAVO Zidede Update Manager"));
}

int RunUpdateProgram(int &argc, char **argv)
{
    QApplication app(argc, argv);
    PrepareUpdateApplication(app);

    UpdateRun::Options options = optionsFromCommandLine(QCoreApplication::arguments());
    QDir::setCurrent(options.programFolder);

    const QString testBoxes = qEnvironmentVariable("TAVOUPDATE_TEST_BOXES");
    if (!testBoxes.isEmpty()) {
        options.waitStepMs = 20;
        options.waitLimitMs = 300;
        options.settleMs = 0;
        options.retryMs = 20;
    }
    UpdatePrompts prompts(testBoxes);
    Prompts::setInstance(&prompts);

    // The window closes itself when the run is over (and refuses to close before), which ends
    // the loop as the last window closed.
    TfrmUpdate frmUpdate(options);
    frmUpdate.show();
    app.exec();
    Prompts::setInstance(nullptr);
    return 0;
}
