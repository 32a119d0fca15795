// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/presmodule.h"

#include "client/base/featurepassword.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/session/maincommandbinder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QPointer>

namespace {

QPointer<TfrmPres> &Publisher()
{
    static QPointer<TfrmPres> window;
    return window;
}

PublisherContext ProgramContext()
{
    PublisherContext context;
    context.prompts = &Prompts::instance();
    context.cm = CM;
    context.user = &Settings;
    context.featureCheck = [](int bit, bool quiet) {
        return RequireFeaturePassword(Settings, Prompts::instance(), bit, quiet);
    };
    context.preferences = LoadPreferences(SettingsStore(), context.featureCheck);
    context.sessionTempDir = SessionTempDir;
    return context;
}

// The exit while the publisher opens a presentation: nothing is asked about the document,
// which holds the new one's items part-way; the exit runs again once the open has ended.
bool HoldExitForPublisherOpen()
{
    TfrmPres *window = Publisher().data();
    return window && window->holdWhileOpening(QStringLiteral("exit"), [] {
        if (MainCommandBinder *binder = mainCommandBinder())
            binder->resumeExit();
    });
}

} // namespace

TfrmPres *PublisherWindow()
{
    return Publisher().data();
}

TfrmPres *OpenPublisher()
{
    TfrmPres *window = Publisher().data();
    if (!window) {
        window = new TfrmPres(ProgramContext());
        window->setAttribute(Qt::WA_DeleteOnClose);
        Publisher() = window;
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    // Whoever opened it goes on with it at once: the start-up comes first.
    window->ActivateTimerTimer();
    // The start-up's boxes (the template tip, the recovery question) come while the window
    // system has yet to make the publisher active, so they go over the window that opened it,
    // and that window takes the activation back as they close: the publisher comes forward
    // again once they are answered.
    window->raise();
    window->activateWindow();
    return window;
}

bool AskToClosePublisher()
{
    // An open begun under an earlier window's question.
    if (HoldExitForPublisherOpen())
        return false;
    TfrmPres *window = Publisher().data();
    if (!window || window->docSaved())
        return true;
    const int answer = window->AskToSave();
    // Declined, the work stays open until the exit's closing steps, which another window may
    // yet stop: the auto-save holds it meanwhile, so a crash before them offers it at the
    // next start. ClosePublisher's closing steps delete it.
    if (answer == 7)
        window->AutoSaveTimerTimer();
    return answer != 2;
}

void ClosePublisher()
{
    TfrmPres *window = Publisher().data();
    if (!window)
        return;
    // Answered already: saved, or declined with a backup copy written.
    window->SetSaved(true);
    window->close();
}

QList<MainCommand> PresentationsModule::commands() const
{
    return { MainCommand::Presentation };
}

QList<NeighbourService> PresentationsModule::services() const
{
    return { NeighbourService::AddToPresentation, NeighbourService::OpenPresentation,
             NeighbourService::AddProjectItemsToPresentation };
}

void PresentationsModule::install()
{
    NeighbourServices &n = neighbourServices();
    n.addToPresentation = [](const QByteArray &productIds) {
        OpenPublisher()->AddProductItems(productIds, true);
        return true;
    };
    n.addProjectItemsToPresentation = [](const QByteArray &entries) {
        OpenPublisher()->AddProjectCenterItems(entries, true);
        return true;
    };
    n.openPresentation = [](const QString &path, int itemId) {
        TfrmPres *window = OpenPublisher();
        if (itemId > 0)
            window->OpenFromProjectCenter(itemId);
        else
            window->OpenPresentation(path);
    };
}

void PresentationsModule::bindCommands(MainCommandBinder &binder)
{
    binder.setCommand(MainCommand::Presentation, [] { OpenPublisher(); });
    binder.addCloseQuery(AskToClosePublisher, ClosePublisher, HoldExitForPublisherOpen);
}

void PresentationsModule::uninstall()
{
    delete Publisher().data();
}
