// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imsession.h"

#include "client/im/frmimchat.h"
#include "client/im/frmimmgr.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"
#include "platform/screenfit.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Users of these companies reach the help desk whatever they call.
bool CallsHelpDeskOnly(int companyId)
{
    // Both ends belong to the range: 9000 and 9019 match, 8999 and 9020 do not.
    return companyId >= 9000 && companyId <= 9019;
}

} // namespace

IMSession::IMSession(TCM &connection, QObject *parent)
    : QObject(parent)
    , cm(connection)
{ }

IMSession::~IMSession()
{
    // The windows hold a reference to the session: they go first, without leaving their
    // conferences (the connection may be going too).
    for (QPointer<TfrmIMChat> &chat : chats)
        delete chat.data();
    // A window already destroyed has left its QPointer null, so these deletes do nothing for it.
    delete manager.data();
}

QByteArray IMSession::LookupNickname(const QByteArray &login) const
{
    for (const IMContactLine &line : contactLines) {
        // A removed line stays in the list with its fields emptied; without this test an empty
        // login id would match it.
        if (!line.removed && SameLogin(line.loginId, login))
            return line.nickname;
    }
    return login;
}

QString IMSession::DisplayName(const QByteArray &login, const QByteArray &name) const
{
    QByteArray shown = LookupNickname(login);
    // Getting the login id back means no nickname was found, so the name from the message is
    // tried. For login "AB1" without a contact line, name "Ann" shows "Ann", and an empty name
    // shows "AB1".
    if (shown == login)
        shown = name;
    if (shown.isEmpty())
        shown = login;
    return Win1252Codec::toUnicode(shown);
}

bool IMSession::SameLogin(QByteArrayView a, QByteArrayView b)
{
    // Qt folds only ASCII letters in byte strings, so "ab1" equals "AB1", while accented letters
    // must match exactly.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IMSession::ShowIMManager()
{
    if (manager)
        return true;
    auto *window = new TfrmIMMgr(*this);
    // Set before show(), so a nested call during showing finds the window and does not open a
    // second one.
    manager = window;
    // Beside the main window (or in the screen's corner), kept on the screen; the frame is
    // known once it is shown.
    window->show();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect main = mainWindowFrame ? mainWindowFrame() : QRect();
    const QMargins frame = WindowFrameMargins(window);
    QRect contents = window->geometry();
    // QRect's right edge is its last pixel, hence the 1: a main window 800 wide at x 0 has its
    // right edge at 799, and the manager's frame starts at 800. The frame margins are added
    // because the geometry set below excludes the frame. Without a main window it starts at the
    // corner and FitToArea moves it inside.
    contents.moveTopLeft(main.isValid() ? main.topRight() + QPoint(1 + frame.left(), frame.top())
                                        : area.bottomRight());
    window->setGeometry(FitToArea(contents, frame, area));
    return true;
}

int IMSession::StartIMCall(const QString &target, bool showMessages)
{
    if (!cm.EnsureConnected())
        return 0;
    if (manager) {
        if (manager->isMinimized())
            manager->showNormal();
        manager->raise();
        manager->activateWindow();
    } else {
        ShowIMManager();
    }
    // ShowIMManager's result says nothing about whether the window still exists, so the pointer
    // itself is tested.
    if (!manager)
        return 0;
    // Company 9005 calling "1234" gets "999999", company 100 gets "1234". An empty target stays
    // empty, or merely showing the manager would place a call.
    const QString callee = !target.isEmpty() && CallsHelpDeskOnly(companyId) ? u"999999"_s : target;
    return manager->PlaceCall(callee, nullptr, showMessages);
}

bool IMSession::TalkToSupplier(int supplierNumber)
{
    // A 0 stands for no connection as well as for no call placed; both lead to the note, if a
    // handler is set.
    if (StartIMCall(QString::number(supplierNumber), false) == 0 && sendSupplierNote)
        sendSupplierNote(supplierNumber);
    return true;
}

void IMSession::HandlePush(const QByteArray &body)
{
    // A message can arrive before the manager was opened, and the manager is what handles it.
    ShowIMManager();
    if (manager)
        manager->HandleIMMessage(body);
}

bool IMSession::CloseAllChats()
{
    // Asks before closing anything, so a refusal leaves every conference open.
    if (!AskToCloseChats())
        return false;
    CloseChats();
    return true;
}

bool IMSession::AskToCloseChats()
{
    // The array has fixed slots, and those without a live window hold null; with none open the
    // user is not asked.
    const bool anyOpen
        = std::any_of(chats.begin(), chats.end(),
                      [](const QPointer<TfrmIMChat> &chat) { return !chat.isNull(); });
    if (!anyOpen)
        return true;
    if (!Prompts::instance().question(
            u"Are you sure?"_s,
            u"You have open TAVOim chat sessions.  Are you sure you want to exit?"_s,
            manager.data(), Prompts::Answer::No)) {
        return false;
    }
    return true;
}

void IMSession::CloseChats()
{
    for (QPointer<TfrmIMChat> &chat : chats) {
        // close() gives the window its close event, unlike the delete in the destructor. The slot
        // is tested first since it may be free.
        if (chat)
            chat->close();
    }
}
