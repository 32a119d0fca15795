// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimchat.h"

#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/im/frmimmgr.h"
#include "client/im/impartylist.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "client/net/imcalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/shellhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/widgets/scrollfollow.h"
#include "client/widgets/toolimages.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"
#include "platform/report/reportfilesave.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

namespace {

// Runs one chat window of a conference. FormShow has to come first: it creates or joins the
// conference and sets the id that the later server calls use. The send methods turn the message
// box into calls, while the Show methods write what happens in the conference into the transcript,
// the party list and the status bar. Sending can close the window, so FormShow and SendBtnClick
// hold a QPointer to it and test that before they touch members again. Closing leaves the
// conference and frees the window's slot in the session.
constexpr int kBlack = 0;
// Counted in QString characters, before the text is converted to Windows-1252 for sending.
constexpr int kMaxMessageLength = 500;
// Ten seconds without a change in the message box end the user's own typing notice.
constexpr int kTypingNoticeMs = 10000;
constexpr int kFlashMs = 1000;

const QString kWindowCaption = QStringLiteral("TAVOim Chat Session");

// A label whose text is a party's and so never markup.
QLabel *PlainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// For the user who starts a conference. No conference id is given, so FormShow creates a
// conference and then invites the party if one is named. m_caller later lets updateDropButton
// enable the drop action. The session is held by reference and must outlive the window.
TfrmIMChat::TfrmIMChat(IMSession &session, int slot, const QByteArray &label, const QByteArray &key,
                       const QByteArray &party)
    : m_session(session)
    , m_slot(slot)
    , m_caller(true)
    , m_label(label)
    , m_key(key)
    , m_party(party)
{
    buildWindow();
}

// For a user who joins a conference that already exists: FormShow takes a nonzero id as it stands
// instead of creating one. No party is kept, so nobody is invited and the welcome message, if
// there is one, is sent after joining.
TfrmIMChat::TfrmIMChat(IMSession &session, int slot, int conferenceId)
    : m_session(session)
    , m_slot(slot)
    , m_joinConferenceId(conferenceId)
{
    buildWindow();
}

TfrmIMChat::~TfrmIMChat()
{
    // The view shows the transcript's document, which goes with the members.
    delete m_transcriptView;
}

void TfrmIMChat::buildWindow()
{
    // A successful close() also leads to the destruction of this object, so a pointer to the
    // window must not be used unchecked after anything that may close it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kWindowCaption);
    setMinimumSize(544, 417);
    // The headers in the transcript take their time from now(), which calls this for each line.
    m_clock = [] { return QTime::currentTime(); };

    auto *toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto tool
        = [&](const char *name, ToolImages::Glyph glyph, const QString &hint, auto handler) {
              QAction *action = toolBar->addAction(ToolImages::icon(glyph), hint, this, handler);
              action->setObjectName(QLatin1String(name));
              action->setToolTip(hint);
              return action;
          };
    tool("AddPartyToolBtn", ToolImages::Glyph::Online, QStringLiteral("Invite New Party"),
         &TfrmIMChat::AddPartyToolBtnClick);
    m_dropPartyAction = tool("DropPartyToolBtn", ToolImages::Glyph::Offline,
                             QStringLiteral("Drop Party"), &TfrmIMChat::DropPartyToolBtnClick);
    m_dropPartyAction->setEnabled(false);
    tool("SendSrchBtn", ToolImages::Glyph::ProductSearch, QStringLiteral("Send search criteria"),
         &TfrmIMChat::SendSrchBtnClick);
    tool("SaveToolBtn", ToolImages::Glyph::SaveDocument, QStringLiteral("Save transcript"),
         &TfrmIMChat::SaveToolBtnClick);
    tool("EmailToolBtn", ToolImages::Glyph::Send, QStringLiteral("Email transcript"),
         &TfrmIMChat::EmailToolBtnClick);
    tool("PrintToolBtn", ToolImages::Glyph::Print, QStringLiteral("Print transcript"),
         &TfrmIMChat::PrintToolBtnClick);
    toolBar->addSeparator();

    m_transcriptView = new QPlainTextEdit;
    m_transcriptView->setObjectName(QStringLiteral("Transcript"));
    // The view shows the very document that m_transcript fills, so appended lines appear without
    // being copied. Saving, mailing and printing read m_transcript, not the view.
    m_transcriptView->setDocument(m_transcript.document());
    m_transcriptView->setReadOnly(true);
    m_transcriptView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_transcriptView->setFont(QFont(QStringLiteral("Tahoma")));
    FollowScrollEnd(m_transcriptView);

    m_msgBox = new QPlainTextEdit;
    m_msgBox->setObjectName(QStringLiteral("MsgBox"));
    m_msgBox->setFont(QFont(QStringLiteral("Tahoma")));
    m_msgBox->setFixedHeight(60);
    m_msgBox->installEventFilter(this);
    KeepWin1252(m_msgBox);
    connect(m_msgBox, &QPlainTextEdit::textChanged, this, &TfrmIMChat::MsgBoxChange);

    // The edit actions work on the message box, or copy from the transcript when it has the
    // focus.
    const auto edit = [&](ToolImages::Glyph glyph, const QString &text,
                          QKeySequence::StandardKey key, auto handler) {
        QAction *action = toolBar->addAction(ToolImages::icon(glyph), text, this, handler);
        action->setShortcut(key);
        // These actions belong to the tool bar alone, so with this context their keys act only
        // while the focus is inside it. The text boxes go on handling cut, copy and paste keys
        // themselves.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    };
    edit(ToolImages::Glyph::Cut, QStringLiteral("Cu&t"), QKeySequence::Cut,
         [this] { m_msgBox->cut(); });
    edit(ToolImages::Glyph::Copy, QStringLiteral("&Copy"), QKeySequence::Copy, [this] {
        // Clicking a tool button does not move the keyboard focus, so the transcript still has it
        // here if the user has just selected text there.
        if (m_transcriptView->hasFocus())
            m_transcriptView->copy();
        else
            m_msgBox->copy();
    });
    edit(ToolImages::Glyph::Paste, QStringLiteral("&Paste"), QKeySequence::Paste,
         [this] { m_msgBox->paste(); });
    // F1 may be quick message 1, so the topic also has a button of its own.
    toolBar->addSeparator();
    tool("HelpToolBtn", ToolImages::Glyph::Help, QStringLiteral("Help"),
         [] { ShowHelp(TfrmIMMgr::HelpContext); });

    m_sendBtn = new QPushButton(QStringLiteral("Send"));
    m_sendBtn->setObjectName(QStringLiteral("SendBtn"));
    connect(m_sendBtn, &QPushButton::clicked, this, &TfrmIMChat::SendBtnClick);

    m_typingMsg = PlainLabel(QStringLiteral("Someone else is typing..."));
    m_typingMsg->setObjectName(QStringLiteral("TypingMsg"));
    m_typingMsg->setAlignment(Qt::AlignCenter);
    m_typingMsg->hide();

    m_stdMsgList = new QComboBox;
    m_stdMsgList->setObjectName(QStringLiteral("StdMsgList"));
    m_stdMsgList->setMaxVisibleItems(10);
    addQuickMessageEntries();
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // StdMsgListClick can put the heading back without being called again.
    connect(m_stdMsgList, &QComboBox::activated, this, &TfrmIMChat::StdMsgListClick);

    m_partyList = new IMPartyList;
    m_partyList->setObjectName(QStringLiteral("PartyList"));
    connect(m_partyList, &QListWidget::itemSelectionChanged, this, &TfrmIMChat::PartyListClick);

    m_partyDetail = PlainLabel(QString());
    m_partyDetail->setObjectName(QStringLiteral("PartyDetail"));
    m_partyDetail->setWordWrap(true);
    m_partyDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *profile = new QGroupBox(QStringLiteral(" Profile "));
    (new QVBoxLayout(profile))->addWidget(m_partyDetail);

    auto *indicator = new QLabel;
    indicator->setToolTip(QStringLiteral("Zidede"));

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Conference Transcript:")));
    left->addWidget(m_transcriptView, 1);
    left->addWidget(m_typingMsg);
    left->addWidget(new QLabel(QStringLiteral("Type your message below:")));
    auto *sendRow = new QHBoxLayout;
    sendRow->addWidget(m_msgBox, 1);
    sendRow->addWidget(m_sendBtn);
    left->addLayout(sendRow);
    left->addWidget(m_stdMsgList);

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Parties:")));
    right->addWidget(m_partyList, 1);
    right->addWidget(profile);
    right->addWidget(indicator);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 1);

    m_statusBar = new QStatusBar;
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);

    // The widgets above were made without a parent and get one when this layout takes them in. The
    // search for children further down finds them only because it comes after this.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(toolBar);
    root->addLayout(body, 1);
    root->addWidget(m_statusBar);
    showPartiesOnline();

    // The form sees the quick-message keys before any of its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    m_typeTimer.setInterval(kTypingNoticeMs);
    connect(&m_typeTimer, &QTimer::timeout, this, &TfrmIMChat::TypeTimerTimer);
    m_flashTimer.setInterval(kFlashMs);
    connect(&m_flashTimer, &QTimer::timeout, this, &TfrmIMChat::FlashWindowTimerTimer);
    // Running from the start, so a window that opens in the background asks for attention. The
    // first tick that finds the window active stops it.
    m_flashTimer.start();

    resize(minimumSize());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmIMChat::addQuickMessageEntries()
{
    // Each entry carries its message number as data, because messages without a title are left out
    // and the row says nothing about the number. With titles for 1 and 4 only, row 2 carries 4.
    // The heading carries 0, which StdMsgListClick ignores.
    m_stdMsgList->addItem(QStringLiteral("-- Choose a Quick Message to Send --"), 0);
    for (int n = 1; n <= 9; ++n) {
        const QString &title = m_session.prefs.StdMsgTitle[n];
        if (!title.isEmpty())
            m_stdMsgList->addItem(QStringLiteral("F%1: %2").arg(n).arg(title), n);
    }
}

// ---- starting the conference

void TfrmIMChat::FormShow()
{
    m_transcript.append(
        QStringLiteral("Welcome to TAVOim.\r\nPlease wait while the conference is started..."),
        kBlack);
    TCM &cm = m_session.cm;
    if (!cm.EnsureConnected())
        return;

    // An id given to the constructor is joined directly; 0 means that a conference has to be
    // created first.
    m_conferenceId = m_joinConferenceId;
    if (m_conferenceId == 0) {
        const ServerCall<qint32> created = calls::imCreateConference(cm);
        // No conference to join: the window has nothing to show.
        if (created.value == 0) {
            // The box is for a server that answered with no id. A call that failed closes the
            // window without a message from here, and since the conference id is still 0,
            // closeEvent sends no leave.
            if (!created.failed())
                ShowWarningBox(
                    QStringLiteral("Could not create session"),
                    QStringLiteral("Could not start an IM session. Please try again later."), this);
            close();
            return;
        }
        m_conferenceId = created.value;
    }

    const ServerCall<im::JoinReply> joined = calls::imJoinConference(
        cm, m_conferenceId, Win1252Codec::fromUnicode(m_session.prefs.MyNickname));
    if (!joined.answered()) {
        if (joined.refused())
            ShowWarningBox(QStringLiteral("Could not add to session"),
                           Win1252Codec::toUnicode(joined.value.message), this);
        close();
        return;
    }
    // The server's count is the starting value; ShowPartyJoined and ShowPartyLeft then move it by
    // one without asking again.
    m_partiesOnline = joined.value.online;
    showPartiesOnline();
    for (const im::IMParty &party : joined.value.parties)
        m_partyList->addParty(party.loginId, displayName(party.loginId, party.name), party.colour);
    m_transcript.append(QStringLiteral("You have joined the conference."), kBlack);
    if (m_partiesOnline == 2)
        captionForTwoParties(m_partyList->textAt(0));

    // Both branches below may put up a box or close the window. The pointer turns null once the
    // window is destroyed, and m_closing covers a window that is closed but not yet destroyed, so
    // the pointer has to be tested first.
    QPointer<TfrmIMChat> alive(this);
    if (!m_party.isEmpty()) {
        InviteParty(m_label, m_key, m_party);
    } else if (const QString &welcome = m_session.prefs.StdMsgText[0]; !welcome.isEmpty()) {
        SendChatText(Win1252Codec::fromUnicode(welcome));
    }
    if (alive && !m_closing)
        m_msgBox->setFocus();
}

// Asks the server to invite the party and notes a success in the transcript. The party list and
// the count stay as they are until ShowPartyJoined is called. A refusal shows the server's reason;
// a call that failed otherwise only gives false.
bool TfrmIMChat::InviteParty(const QByteArray &label, const QByteArray &key,
                             const QByteArray &party)
{
    const ServerCall<im::FlagReply> invited
        = calls::imInviteParty(m_session.cm, m_conferenceId, label, key, party);
    if (invited.answered())
        addSystemLine(Win1252Codec::toUnicode(m_session.LookupNickname(label))
                      + QStringLiteral(" has been invited to join the conference."));
    else if (invited.refused())
        ShowWarningBox(QStringLiteral("Party could not be invited"),
                       Win1252Codec::toUnicode(invited.value.message), this);
    return invited.answered();
}

// With only a login id at hand, it serves as label, key and party alike, so the transcript line
// looks up the nickname by the login id.
bool TfrmIMChat::InviteByLogin(const QByteArray &loginId)
{
    return InviteParty(loginId, loginId, loginId);
}

// ---- sending

bool TfrmIMChat::SendChatText(const QByteArray &text)
{
    if (!m_session.cm.IsConnected(true)) {
        // This closes the window, so after a false result the caller must test its QPointer before
        // using any member.
        closeWithMessage(QStringLiteral("Session Disconnected"),
                         QStringLiteral("Your session has been interrupted.  The conference will "
                                        "now close."));
        return false;
    }
    // The text is not added to the transcript here; chat lines are written by ShowChatMessage. The
    // result is true only when the server answered the call, and only a refusal brings up a box.
    const ServerCall<im::FlagReply> sent = calls::imSendMessage(m_session.cm, m_conferenceId, text);
    if (sent.refused())
        ShowWarningBox(QStringLiteral("Could not send IM message"),
                       Win1252Codec::toUnicode(sent.value.message), this);
    return sent.answered();
}

void TfrmIMChat::SendBtnClick()
{
    const QString typed = MemoText(m_msgBox);
    const QString text = typed.trimmed();
    // The trimmed text goes back into the box, so "  hello " stands there as "hello" if the send
    // does not succeed. The flag keeps MsgBoxChange from taking this for typing. Text of blanks
    // alone ends as an empty box and is not sent.
    if (text != typed) {
        const QScopedValueRollback setting(m_settingMsgBox, true);
        m_msgBox->setPlainText(text);
    }
    if (text.isEmpty())
        return;
    // A notice still due goes first, as it would have gone with the first key.
    if (m_typingNoticeDue) {
        // Called directly instead of waiting for the event loop. The queued call still comes
        // later, but finds m_typingNoticeDue cleared and does nothing.
        QPointer<TfrmIMChat> alive(this);
        sendTypingNotice();
        if (!alive)
            return;
    }
    // The message ends the typing notice at the others' end; no "stopped" is sent.
    m_typeTimer.stop();
    m_ownTyping = false;
    QPointer<TfrmIMChat> alive(this);
    // The box is cleared only when the server has taken the message; otherwise the text stays for
    // another try. The window may be gone after the call, so alive is tested before the box is
    // touched.
    if (SendChatText(Win1252Codec::fromUnicode(text)) && alive) {
        const QScopedValueRollback setting(m_settingMsgBox, true);
        m_msgBox->clear();
    }
    if (alive && !m_closing)
        m_msgBox->setFocus();
}

void TfrmIMChat::MsgBoxChange()
{
    // Set while this class trims, shortens or clears the box itself. Without it those changes
    // would come back here as typing, and clearing the box after a send would announce the user as
    // typing again.
    if (m_settingMsgBox)
        return;
    const QString typed = MemoText(m_msgBox);
    // What is cut is the end of the whole text, wherever the insertion was made: a paste that
    // brings the box to 510 characters loses the last 10. The cursor is moved because setPlainText
    // puts it at the start.
    if (typed.size() > kMaxMessageLength) {
        const QScopedValueRollback setting(m_settingMsgBox, true);
        m_msgBox->setPlainText(typed.left(kMaxMessageLength));
        m_msgBox->moveCursor(QTextCursor::End);
    }
    // Starting a running timer begins its interval anew, so it fires only after ten seconds
    // without a change.
    m_typeTimer.start();
    // Sent from the event loop, not from inside the key that changed the box: the box shows
    // the key at once, and the keys typed while the notice waits for the server follow it.
    if (!m_ownTyping && !m_typingNoticeDue && m_session.cm.IsConnected(true)) {
        m_typingNoticeDue = true;
        QTimer::singleShot(0, this, &TfrmIMChat::sendTypingNotice);
    }
}

void TfrmIMChat::sendTypingNotice()
{
    // The exchange clears the due flag even if nothing is sent, so a notice is used up once,
    // whether SendBtnClick or the event loop gets here first. After that the next change in the
    // box can queue a new one.
    if (!std::exchange(m_typingNoticeDue, false) || m_ownTyping || m_closing)
        return;
    if (m_session.cm.IsConnected(true)) {
        calls::imTyping(m_session.cm, m_conferenceId, true);
        m_ownTyping = true;
    }
}

void TfrmIMChat::TypeTimerTimer()
{
    // The timer runs on; its later ticks find nothing to end.
    if (m_ownTyping && m_session.cm.IsConnected(true)) {
        // Tells the others that the typing has stopped. With m_ownTyping down again, the next
        // change in the box sends a fresh notice.
        calls::imTyping(m_session.cm, m_conferenceId, false);
        m_ownTyping = false;
    }
}

bool TfrmIMChat::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tested before the watched object is looked at, so the quick-message keys work wherever
        // the focus is in the window. Returning true keeps the key from the control.
        if (quickMessageKey(key->key()))
            return true;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool altS = key->key() == Qt::Key_S && key->modifiers() == Qt::AltModifier;
        // Enter sends with or without a modifier such as Shift, while S needs Alt and nothing
        // else. Returning true keeps the line break out of the box, and no member is used after
        // the send, which may have closed the window.
        if (watched == m_msgBox && (enter || altS)) {
            SendBtnClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmIMChat::keyPressEvent(QKeyEvent *event)
{
    // Serves key presses that reach the form itself. One that went to a child has already been
    // through eventFilter, which swallows the quick-message keys, so a message is not added twice.
    if (!quickMessageKey(event->key()))
        QWidget::keyPressEvent(event);
}

bool TfrmIMChat::quickMessageKey(int key)
{
    if (key < Qt::Key_F1 || key > Qt::Key_F9)
        return false;
    // Qt numbers the function keys in sequence, so F3 gives 3, the same number as in the message
    // list and the preferences.
    const int n = key - Qt::Key_F1 + 1;
    // F1 is help unless quick message 1 is in use (the list then offers it as "F1").
    if (n == 1 && m_session.prefs.StdMsgTitle[1].isEmpty()) {
        ShowHelp(TfrmIMMgr::HelpContext);
        return true;
    }
    // Added without a blank, unlike a choice from the list: after "Hello", the key for "there"
    // gives "Hellothere" and the list gives "Hello there". An empty message still uses up the key.
    appendToMsgBox(m_session.prefs.StdMsgText[n], false);
    return true;
}

void TfrmIMChat::appendToMsgBox(const QString &text, bool blankBefore)
{
    QString current = MemoText(m_msgBox);
    if (blankBefore && !current.isEmpty())
        current += u' ';
    // The flag m_settingMsgBox is left down on purpose of the length limit: MsgBoxChange runs,
    // shortens the text if needed and counts the addition as typing. Then the cursor goes from the
    // start, where setPlainText leaves it, to the end.
    m_msgBox->setPlainText(current + text);
    m_msgBox->setFocus();
    m_msgBox->moveCursor(QTextCursor::End);
}

void TfrmIMChat::StdMsgListClick(int index)
{
    const int n = m_stdMsgList->itemData(index).toInt();
    if (n < 1 || n > 9)
        return;
    appendToMsgBox(m_session.prefs.StdMsgText[n], true);
    m_stdMsgList->setCurrentIndex(0);
}

// ---- events of the conference

void TfrmIMChat::ShowPartyJoined(const QByteArray &loginId, const QByteArray &name, int colour)
{
    const QString shown = displayName(loginId, name);
    addSystemLine(shown + QStringLiteral(" has joined the conference."));
    // Raised before the caption is looked at. Going from 1 to 2 puts the newcomer's name in the
    // title; a third party leaves the title as it is.
    ++m_partiesOnline;
    showPartiesOnline();
    m_partyList->addParty(loginId, shown, colour);
    if (m_partiesOnline == 2)
        captionForTwoParties(shown);
    StartFlash();
}

void TfrmIMChat::ShowPartyLeft(const QByteArray &loginId, const QByteArray &name)
{
    const QString shown = displayName(loginId, name);
    addSystemLine(shown + QStringLiteral(" has left the conference."));
    // By login id: two parties may show the same name. When the party shown was the one that
    // left, nothing stays selected: the list would otherwise highlight a neighbour beside the
    // profile of the party that left.
    {
        // Removing a selected entry would otherwise run PartyListClick, which asks the server for
        // the profile of whatever entry is selected next. The steps it would have done are made up
        // for below: the profile is cleared and the drop action updated.
        const QSignalBlocker quiet(m_partyList);
        // Read before the removal, since rows move up afterwards. If row 2 is selected and row 0
        // leaves, the two numbers differ and the selection stays with its party.
        const int selected = selectedParty();
        const int removed = m_partyList->removeParty(loginId);
        if (removed >= 0 && removed == selected) {
            m_partyList->clearSelection();
            m_partyList->setCurrentRow(-1);
        }
    }
    if (selectedParty() < 0)
        m_partyDetail->clear();
    updateDropButton();
    --m_partiesOnline;
    showPartiesOnline();
    hideTypingOf(loginId);
    StartFlash();
    // Has to be the last step, because it closes the window.
    if (m_session.IsOwnLogin(loginId))
        closeWithMessage(QStringLiteral("Dropped from Conference"),
                         QStringLiteral("Another party has dropped you from the conference.  Your "
                                        "session will now end."));
}

void TfrmIMChat::ShowTyping(const QByteArray &loginId, const QByteArray &name, bool typing)
{
    if (!typing) {
        hideTypingOf(loginId);
        return;
    }
    m_typingMsg->setTextFormat(Qt::PlainText);
    m_typingMsg->setText(displayName(loginId, name) + QStringLiteral(" is typing..."));
    m_typingMsg->show();
    // There is one label for all parties, so the latest to type takes it over. The login is kept
    // so that only that party can end the notice: if A types and then B, a stop from A leaves B's
    // notice standing.
    m_typingParty = loginId;
}

void TfrmIMChat::ShowChatMessage(const QByteArray &loginId, const QByteArray &name,
                                 const QByteArray &text, int colour)
{
    addPartyLine(displayName(loginId, name), colour, Win1252Codec::toUnicode(text));
    // A message ends its sender's notice, which is why SendBtnClick sends no separate stop.
    hideTypingOf(loginId);
    noticeNews(loginId);
}

void TfrmIMChat::ShowSharedSearch(const QByteArray &loginId, const QByteArray &name,
                                  const QByteArray &criteriaLine, int colour)
{
    const QString shown = displayName(loginId, name);
    // The description is the part of the line before the first tab.
    const QString description
        = Win1252Codec::toUnicode(criteriaLine.left(criteriaLine.indexOf('\t')));
    // The answer is kept because both the wording of the transcript line and the opening of the
    // tab depend on it.
    const bool opens = m_session.sharedSearches.admit(loginId);
    addPartyLine(shown, colour,
                 shown + QStringLiteral(" has sent you the search  \"") + description
                     + (opens ? QStringLiteral("\".  A new product search tab has been created in "
                                               "TAVO Zidede with the search criteria.")
                              : QStringLiteral("\".  It was not opened: more searches came from ")
                                + shown + QStringLiteral(" than are opened at once.")));
    if (opens && m_session.openSearchTab)
        m_session.openSearchTab(criteriaLine);
    // Sent whether or not the search was opened.
    calls::imShareAck(m_session.cm, m_conferenceId, loginId);
    noticeNews(loginId);
}

void TfrmIMChat::ShowPartyNotice(const QByteArray &loginId, const QByteArray &name,
                                 const QByteArray &text)
{
    addSystemLine(displayName(loginId, name) + u' ' + Win1252Codec::toUnicode(text));
    noticeNews(loginId);
}

void TfrmIMChat::noticeNews(const QByteArray &loginId)
{
    // Called outside the condition, so the flashing starts even without a sound player. Its result
    // tells the sound rule whether the window was out of the user's sight.
    const bool hidden = StartFlash();
    if (m_session.sounds
        && NewMessageSoundDue(m_session.IsOwnLogin(loginId), hidden, m_session.prefs))
        m_session.sounds->play(m_session.prefs.NewMsgSoundPath);
}

bool TfrmIMChat::StartFlash()
{
    // Returns false and starts nothing when the user already has this window in front; true means
    // that it was not active. The timer stops itself in FlashWindowTimerTimer once the window
    // becomes active.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive && isActiveWindow())
        return false;
    m_flashTimer.start();
    return true;
}

void TfrmIMChat::FlashWindowTimerTimer()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive && isActiveWindow())
        m_flashTimer.stop();
    else
        QApplication::alert(this, kFlashMs);
}

// ---- the transcript

void TfrmIMChat::addSystemLine(const QString &line)
{
    m_transcript.append(SystemHeader(now()), kBlack);
    m_transcript.append(line, kBlack);
}

void TfrmIMChat::addPartyLine(const QString &displayName, int colour, const QString &line)
{
    // Only the header takes the party's colour; the message itself stays black.
    m_transcript.append(PartyHeader(displayName, now()), colour);
    m_transcript.append(line, kBlack);
}

void TfrmIMChat::showPartiesOnline()
{
    m_statusBar->showMessage(QStringLiteral("Parties Zidede: %1").arg(m_partiesOnline));
}

void TfrmIMChat::captionForTwoParties(const QString &firstParty)
{
    setWindowTitle(firstParty + QStringLiteral(" - ") + kWindowCaption);
}

void TfrmIMChat::hideTypingOf(const QByteArray &loginId)
{
    // Logins are compared through SameLogin, not byte by byte. With no notice showing there is
    // nothing to compare.
    if (m_typingParty.isEmpty() || !IMSession::SameLogin(loginId, m_typingParty))
        return;
    m_typingMsg->hide();
    m_typingParty.clear();
}

// ---- parties

int TfrmIMChat::selectedParty() const
{
    // Goes by the selection, not the current row, and gives -1 when nothing is selected.
    const QList<QListWidgetItem *> selected = m_partyList->selectedItems();
    return selected.isEmpty() ? -1 : m_partyList->row(selected.first());
}

void TfrmIMChat::updateDropButton()
{
    // Only the caller drops, and never the user's own entry.
    const int row = selectedParty();
    // The row is tested first, because loginAt must not be asked for row -1.
    m_dropPartyAction->setEnabled(row >= 0 && m_caller
                                  && !m_session.IsOwnLogin(m_partyList->loginAt(row)));
}

void TfrmIMChat::PartyListClick()
{
    updateDropButton();
    // Emptied before the call, so a profile that cannot be fetched does not leave the previous
    // party's details beside the new selection.
    m_partyDetail->clear();
    const int row = selectedParty();
    if (row < 0)
        return;
    const ServerCall<im::PartyProfile> profile
        = calls::imPartyDetails(m_session.cm, m_partyList->loginAt(row));
    if (profile.answered())
        m_partyDetail->setText(Win1252Codec::toUnicode(profile.value.field2) + u'\n'
                               + Win1252Codec::toUnicode(profile.value.field1)
                               + QStringLiteral("\n\n(")
                               + Win1252Codec::toUnicode(profile.value.field0) + u')');
}

void TfrmIMChat::AddPartyToolBtnClick()
{
    m_session.ShowIMManager();
    // Tells the manager which chat the next party is meant for. The manager is looked at only
    // after ShowIMManager, and may still be null.
    if (m_session.manager)
        m_session.manager->setPendingInvitationSlot(m_slot);
    ShowInfoBox(QStringLiteral("Add another party"),
                QStringLiteral("Select a party to add to the conference from your TAVOim Manager "
                               "window."),
                this);
}

void TfrmIMChat::DropPartyToolBtnClick()
{
    m_session.ShowIMManager();
    // Withdraws a slot that AddPartyToolBtnClick may have left pending; chat slots count from 0,
    // so -1 is none of them.
    if (m_session.manager)
        m_session.manager->setPendingInvitationSlot(-1);
    const int row = selectedParty();
    if (row < 0)
        return;
    if (!Prompts::instance().question(
            QStringLiteral("Really Drop this Party?"),
            QStringLiteral("Are you sure you want to drop %1 from the conference?")
                .arg(m_partyList->textAt(row)),
            this, Prompts::Answer::No))
        return;
    // The entry goes when the server's "left" comes back.
    calls::imLeaveConference(m_session.cm, m_conferenceId, m_partyList->loginAt(row));
}

void TfrmIMChat::SendSrchBtnClick()
{
    // The criteria source is optional; without one the line is empty and the user is asked to
    // search first. A line that begins with a tab has an empty description and ends the same way.
    const QByteArray line
        = m_session.activeCriteriaLine ? m_session.activeCriteriaLine() : QByteArray();
    const QString description = Win1252Codec::toUnicode(line.left(line.indexOf('\t')));
    if (description.isEmpty()) {
        ShowInfoBox(
            QStringLiteral("No search data"),
            QStringLiteral("Please perform the search in the Product Search area first.  Then "
                           "you can send that search criteria to the other parties by using "
                           "this feature."),
            this);
        return;
    }
    if (!Prompts::instance().question(
            QStringLiteral("Really send this search?"),
            QStringLiteral("Are you sure you want to send the \"%1\" search criteria?")
                .arg(description),
            this, Prompts::Answer::No))
        return;
    // The whole line goes out, not just the description shown in the question, since the receiving
    // end opens its search tab from it.
    const ServerCall<im::FlagReply> sent = calls::imSendSearch(m_session.cm, m_conferenceId, line);
    if (sent.answered()) {
        addSystemLine(QStringLiteral("The \"%1\" search criteria has been sent.").arg(description));
    } else if (sent.refused()) {
        ShowWarningBox(QStringLiteral("Could not post search data"),
                       Win1252Codec::toUnicode(sent.value.message), this);
    }
}

// ---- copies of the transcript

void TfrmIMChat::SaveToolBtnClick()
{
    QString file = Prompts::instance().saveFileName(QStringLiteral("Save Transcript"), QString(),
                                                    QStringLiteral("Rich Text (*.rtf)"), this);
    if (file.isEmpty())
        return;
    // "talk" becomes "talk.rtf", while "talk.txt" keeps the ending the user typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".rtf");
    QString error;
    if (!report::SaveReportFile(file, m_transcript.rtf(), &error))
        ShowWarningBox(QStringLiteral("Could not save transcript"), error, this);
}

void TfrmIMChat::EmailToolBtnClick()
{
    const QString name = QStringLiteral("transcript.rtf");
    // The mail takes a file, so the transcript is written to one first. An empty path means that
    // there is nowhere to write, and then nothing is saved, mailed or removed.
    const QString file = FreshAttachmentPath(name);
    QString error;
    if (file.isEmpty())
        error = QStringLiteral("There is no place to write the transcript for the mail.");
    else if (report::SaveReportFile(file, m_transcript.rtf(), &error))
        SendMapiMail(QString(), QStringLiteral("Transcript"), QString(), 1, file, name);
    if (!error.isEmpty())
        ShowWarningBox(QStringLiteral("Could not e-mail transcript"), error, this);
    // Removed after a failed save as well, so no partial file stays behind. SendMapiMail must be
    // finished with the file when it returns.
    if (!file.isEmpty())
        QFile::remove(file);
    activateWindow();
}

void TfrmIMChat::PrintToolBtnClick()
{
    if (!dmPrint)
        return;
    // The function refers to this window, so it must not be called after the window is destroyed.
    dmPrint->Print({}, [this](report::ReportCanvas &canvas) { TranscriptReportPrint(canvas); });
    activateWindow();
}

void TfrmIMChat::TranscriptReportPrint(report::ReportCanvas &canvas)
{
    // Expects dmPrint to be set, which PrintToolBtnClick checks before printing. The report is
    // drawn from the plain text, while saving and mailing use the RTF form.
    DrawTranscriptReport(*dmPrint, canvas, m_transcript.plainText());
}

// ---- closing

void TfrmIMChat::closeWithMessage(const QString &caption, const QString &text)
{
    // Closed before the box is shown, so the slot is free and the conference left while the user
    // is still reading. The members must not be used from here on; the two texts belong to the
    // caller.
    close();
    // The window is gone by now; the box belongs to no window.
    ShowInfoBox(caption, text, nullptr);
}

void TfrmIMChat::closeEvent(QCloseEvent *event)
{
    // The flag goes up before the leave call, so another close event does not send a second leave.
    // The timers stop too, and a typing notice still queued finds the flag and sends nothing.
    if (!m_closing) {
        m_closing = true;
        m_typeTimer.stop();
        m_flashTimer.stop();
        if (m_conferenceId != 0 && m_session.cm.IsConnected(true))
            calls::imLeaveConference(m_session.cm, m_conferenceId, m_session.loginId);
        // The slot is emptied only if it still holds this window, so a chat that has since taken
        // the slot is not lost from the session.
        if (m_slot >= 0 && m_slot < IMSession::ChatSlots && m_session.chats[m_slot] == this)
            m_session.chats[m_slot] = nullptr;
    }
    QWidget::closeEvent(event);
}

// ---- helpers

QString TfrmIMChat::displayName(const QByteArray &loginId, const QByteArray &name) const
{
    return m_session.DisplayName(loginId, name);
}

QTime TfrmIMChat::now() const
{
    return m_clock();
}
