// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/immodule.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/catalog/frmsuppsendnote.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "client/net/imhooks.h"
#include "client/net/tcm.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "common/win1252codec.h"
#include "platform/settingsstore.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Who is logged in on the connection, as the session compares it.
void TakeLogin(IMSession &session)
{
    // Kept as Windows-1252 bytes, the form in which IMSession compares and looks up login ids. All
    // three fields are copies, so a later login needs this function again to refresh them.
    session.loginId = Win1252Codec::fromUnicode(Settings.LoginID);
    session.companyId = Settings.CompanyID;
    session.status = IMStatus;
}

} // namespace

IMModule::IMModule() = default;

IMModule::~IMModule()
{
    // The QPointer is null once the connection has deleted its child, and deleting null does
    // nothing. A session still alive must go here, before the members are destroyed, because it
    // holds raw pointers to the store and the player.
    delete m_session.data();
}

QList<MainCommand> IMModule::commands() const
{
    return { MainCommand::TAVOim };
}

QList<NeighbourService> IMModule::services() const
{
    return { NeighbourService::TalkToSupplier };
}

IMSession *IMModule::session()
{
    // Nothing is remembered while CM is null, so a later call tries again.
    if (m_session || !CM)
        return m_session;
    // Store and player belong to the module, not the session: when a connection takes its session
    // along, the next session reuses them.
    if (!m_store)
        m_store = std::make_unique<SettingsStore>(u"TAVOim"_s);
    if (!m_player)
        m_player = MakeSystemSoundPlayer();
    // A child of the connection: the windows it holds never outlive what they talk over.
    auto *session = new IMSession(*CM, CM);
    m_session = session;
    session->store = m_store.get();
    session->sounds = m_player.get();
    session->programFolder = GetExeDir();
    TakeLogin(*session);
    // Writing IMStatus back also matters to TakeLogin, which reads it again at the next login;
    // without it the user's choice would be lost there.
    session->statusChanged = [](int status) {
        IMStatus = status;
        if (MainCommandBinder *main = mainCommandBinder())
            main->refreshStatusBar();
    };
    // Evaluated when called, so it follows the current tab; an index outside the slots gives an
    // empty line instead of reading past the array.
    session->activeCriteriaLine = [] {
        return CurSession >= 0 && CurSession < SessionSlotCount ? Sessions[CurSession].CriteriaLine
                                                                : QByteArray();
    };
    session->openSearchTab = [](const QByteArray &line) { OpenSessionTab(stProductSearch, line); };
    session->sendSupplierNote = [](int supplier) { SendSupplierNote(supplier, {}, true); };
    session->mainWindowFrame = [] {
        MainCommandBinder *main = mainCommandBinder();
        QWidget *window = main ? main->dialogOwner() : nullptr;
        return window ? window->frameGeometry() : QRect();
    };
    // The session is the context object of both connections, so Qt drops them when it is destroyed
    // and the captured pointer is not used afterwards.
    QObject::connect(CM, &TCM::loggedIn, session, [session] { TakeLogin(*session); });
    QObject::connect(CM, &TCM::imMessage, session,
                     [session](const QByteArray &body) { session->HandlePush(body); });
    return session;
}

void IMModule::install()
{
    // The handler asks session() at call time, which is why it can be installed before the
    // connection exists. It answers 0, no call placed, while there is none.
    SetIMCallHandler([this](const QString &target, bool showMessages) {
        IMSession *im = session();
        return im ? im->StartIMCall(target, showMessages) : 0;
    });
    // IMSession::TalkToSupplier opens the note itself when its call fails; the else branch covers
    // having no session at all.
    neighbourServices().talkToSupplier = [this](qint32 supplier) {
        if (IMSession *im = session())
            im->TalkToSupplier(supplier);
        else
            SendSupplierNote(supplier, {}, true);
    };
}

void IMModule::bindCommands(MainCommandBinder &binder)
{
    // The connection exists by now: the session takes the pushes from the start.
    session();
    binder.setCommand(MainCommand::TAVOim, [] { StartIMCall(QString(), true); });
    // Both callbacks read m_session directly rather than through session(), so closing the program
    // does not create a messenger; without one the query agrees at once.
    binder.addCloseQuery([this] { return !m_session || m_session->AskToCloseChats(); },
                         [this] {
                             if (m_session)
                                 m_session->CloseChats();
                         });
}

void IMModule::uninstall()
{
    // The hooks go first, since a call through them would make a new session. The session follows,
    // and last the player and store it points to.
    SetIMCallHandler(nullptr);
    neighbourServices().talkToSupplier = nullptr;
    delete m_session.data();
    m_player.reset();
    m_store.reset();
}
