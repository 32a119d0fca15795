// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimmgr.h"

#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/im/frmimcallgroupselect.h"
#include "client/im/frmimchat.h"
#include "client/im/frmimprefs.h"
#include "client/im/imalertwindow.h"
#include "client/im/imcontacttree.h"
#include "client/im/imeventroute.h"
#include "client/im/imprefs.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "client/net/imcalls.h"
#include "client/net/tcm.h"
#include "client/session/maincommandbinder.h"
#include "client/widgets/toolimages.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows the user's contact list and is where calls and invitations start. A double-click on a
// person places a call or, when m_pendingInvitationSlot names a chat slot, invites that person
// through the window there. Server events enter through HandleIMMessage, which passes conference
// events to the matching chat window and keeps invitations as messages of the alert window, tagged
// with the conference id. Person nodes refer to m_session.contactLines by index, so a single line
// is never taken out of that list. Changes to the contacts go to the server first and reach the
// tree once it has answered, except a new name, which the tree shows at once.
constexpr int kRefreshMs = 30000;

QString statusCaption(int status)
{
    return status != 0 ? u"I am available"_s : u"I am not available"_s;
}

// Plays nothing: the manager of a session without a player.
class NoSound : public IMSoundPlayer
{
public:
    void play(const QString &) override { }
};

// The static player lives until the program ends, so the reference outlasts the managers that use
// it.
IMSoundPlayer &silence()
{
    static NoSound player;
    return player;
}

} // namespace

TfrmIMMgr::TfrmIMMgr(IMSession &session)
    : m_session(session)
{
    // Closing the window frees it, so it has to be created on the heap. closeEvent clears the
    // session's pointer to it before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(u"TAVOim"_s);
    setMinimumSize(185, 435);
    resize(185, 435);
    buildWindow();

    LoadPrefs();
    // StatusSelect exists only after buildWindow, so the session's status can be shown no earlier.
    StatusSelect->setText(statusCaption(m_session.status));
    m_pendingInvitationSlot = -1;
    // The result is not checked: when the list cannot be fetched the window still opens, with an
    // empty tree, and F5 tries again.
    LoadContacts();
    RefreshTimer.setInterval(kRefreshMs);
    // Every 30 seconds, but only over a connection that is already there. Without the test
    // FetchContacts would call EnsureConnected on each tick, with nobody having asked for
    // anything.
    connect(&RefreshTimer, &QTimer::timeout, this, [this] {
        if (m_session.cm.IsConnected(true))
            RefreshOnlineMarks();
    });
    RefreshTimer.start();
}

TfrmIMMgr::~TfrmIMMgr() = default;

// Creates the widgets and connects them. The order matters at the end: UserTreeChange reads the
// tree and sets toolbar actions, and the sound's condition reads AlertMsg, so those have to exist
// first.
void TfrmIMMgr::buildWindow()
{
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    using Glyph = ToolImages::Glyph;
    AddGroupToolBtn = toolBar->addAction(ToolImages::icon(Glyph::AddGroup), u"Add Group"_s, this,
                                         [this] { NewGroup(u"New Group"_s, true); });
    AddPersonToolBtn = toolBar->addAction(ToolImages::icon(Glyph::AddPerson), u"Add Person"_s,
                                          this, &TfrmIMMgr::AddPersonToolBtnClick);
    DelPersonToolBtn = toolBar->addAction(ToolImages::icon(Glyph::RemovePerson),
                                          u"Remove Person"_s, this,
                                          &TfrmIMMgr::DelPersonToolBtnClick);
    DelGroupToolBtn = toolBar->addAction(ToolImages::icon(Glyph::RemoveGroup), u"Remove Group"_s,
                                         this, &TfrmIMMgr::DelGroupToolBtnClick);
    PrefsToolBtn = toolBar->addAction(ToolImages::icon(Glyph::Preferences), u"Preferences"_s, this,
                                      &TfrmIMMgr::PrefsToolBtnClick);
    // The bar shows icons only, so the tooltip is where the name of an action can be read.
    for (QAction *action : toolBar->actions())
        action->setToolTip(action->text());

    UserTree = new IMContactTree(this);
    // Lets UserTreeKey see F5 and Delete before the tree does.
    UserTree->installEventFilter(this);
    // Group names and nicknames are renamed in place.
    KeepWin1252Editing(UserTree);
    connect(UserTree, &QTreeWidget::currentItemChanged, this, [this] { UserTreeChange(); });
    connect(UserTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *node) { UserTreeDoubleClicked(node); });
    connect(
        UserTree, &IMContactTree::moveRequested, this,
        [this](QTreeWidgetItem *person, QTreeWidgetItem *group) { MoveContact(person, group); });
    connect(UserTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) {
        // The node changes for other reasons while its name is edited (the refresh sets its
        // online mark): only a new text is the edit's end.
        if (node != m_editing || node->text(0) == m_editingText)
            return;
        // Cleared first, because UserTreeEdited may set the node's text again, which raises
        // itemChanged once more; with no node in m_editing that second call returns at once.
        m_editing = nullptr;
        UserTreeEdited(node, m_editingText, node->text(0));
    });
    // An edit that is cancelled or changes nothing ends here, so a later change of the node is not
    // taken for a rename. The delegate commits a new text before it closes the editor, so a real
    // rename has already been handled above.
    connect(UserTree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { m_editing = nullptr; });

    PopUpMenu = new QMenu(this);
    AddPersonPopUp = PopUpMenu->addAction(u"Add Person"_s, this, &TfrmIMMgr::AddPersonToolBtnClick);
    ChangeNicknamePopUp = PopUpMenu->addAction(u"Change Nickname"_s, this,
                                               [this] { startEditing(UserTree->currentItem()); });
    RemovePersonPopUp
        = PopUpMenu->addAction(u"Remove Person"_s, this, &TfrmIMMgr::DelPersonToolBtnClick);
    PopUpSeparator = PopUpMenu->addSeparator();
    RenameGroupPopUp = PopUpMenu->addAction(u"Rename Group"_s, this,
                                            [this] { startEditing(UserTree->currentItem()); });
    RemoveGroupPopUp
        = PopUpMenu->addAction(u"Remove Group"_s, this, &TfrmIMMgr::DelGroupToolBtnClick);
    AddGroupPopUp
        = PopUpMenu->addAction(u"Add Group"_s, this, [this] { NewGroup(u"New Group"_s, true); });
    connect(UserTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right click selects.
        if (QTreeWidgetItem *node = UserTree->itemAt(pos))
            UserTree->setCurrentItem(node);
        // Must follow the selection, because it fits the entries to the current node. A click on
        // empty space selects nothing new, and the menu is then for the node that was current
        // before.
        PopUpMenuPopup();
        PopUpMenu->popup(UserTree->viewport()->mapToGlobal(pos));
    });

    // The window has no Help button: F1 is its way to the topic.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(HelpContext); });

    auto *hint = new QLabel(u"Double-click a person from the list to start a conference."_s, this);
    hint->setWordWrap(true);

    StatusSelect = new QToolButton(this);
    StatusSelect->setPopupMode(QToolButton::InstantPopup);
    StatusSelect->setToolButtonStyle(Qt::ToolButtonTextOnly);
    StatusSelect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *statusMenu = new QMenu(StatusSelect);
    statusMenu->addAction(statusCaption(1), this, [this] { StatusClick(1); });
    statusMenu->addAction(statusCaption(0), this, [this] { StatusClick(0); });
    StatusSelect->setMenu(statusMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolBar);
    layout->addWidget(StatusSelect);
    layout->addWidget(UserTree, 1);
    layout->addWidget(hint);

    AlertMsg = new IMAlertWindow(this);
    connect(AlertMsg, &IMAlertWindow::messageClicked, this, &TfrmIMMgr::AlertMsgAlertClick);
    // The pending invitations are the alert's messages; the main thread owns them.
    inviteSound = new InvitationSound(
        m_session.sounds ? *m_session.sounds : silence(),
        [this] { return !m_closing && AlertMsg->count() > 0; }, this);
    // Sets the buttons for the still empty tree: with no current node, Add Person starts disabled.
    UserTreeChange();
}

// Resolves the target to candidates, settles on one, places the call and opens a chat window for
// the party in the answer. Returns 1 when it got through and 0 when it stopped on the way. An
// empty target skips all of it and returns 1. node is the tree's node of the called person, whose
// online mark follows the outcome.
int TfrmIMMgr::PlaceCall(const QString &target, QTreeWidgetItem *node, bool showMessages)
{
    QByteArray party;
    im::CallCandidate call;
    if (!target.isEmpty()) {
        TCM &cm = m_session.cm;
        if (!cm.EnsureConnected())
            return 0;
        const ServerCall<im::ResolveReply> resolved
            = calls::imResolveCallee(cm, Win1252Codec::fromUnicode(target));
        if (resolved.failed())
            return 0;
        // Nobody matches the target. The server's own text says why, and is shown only if the
        // caller wants messages.
        if (resolved.value.count <= 0) {
            if (showMessages)
                ShowInfoBox(u"TAVOim Message"_s, Win1252Codec::toUnicode(resolved.value.message),
                            this);
            return 0;
        }
        // A single candidate is taken without asking. With 3, for example, the user picks one, and
        // a chooser left with an empty route ends the call with 0.
        if (resolved.value.count == 1) {
            call = resolved.value.candidates.value(0);
        } else {
            TfrmIMCallGroupSelect chooser(resolved.value.candidates, this);
            chooser.exec();
            call = chooser.chosen();
            if (call.route.isEmpty())
                return 0;
            // The call now goes to one of several candidates, so its outcome must not change the
            // mark of the node that was double-clicked.
            node = nullptr;
        }
        const ServerCall<im::FlagReply> placed = calls::imPlaceCall(
            cm, { Win1252Codec::fromUnicode(target), call.label, call.route, call.key });
        // Runs before the answer is checked, so the mark is set by a call that went through and
        // cleared by one that did not.
        IMContactTree::SetOnline(node, placed.answered());
        if (!placed.answered()) {
            // Only a refusal brings a message from the server; other failures return 0 without a
            // box from here.
            if (showMessages && placed.refused())
                ShowInfoBox(u"TAVOim Message"_s, Win1252Codec::toUnicode(placed.value.message),
                            this);
            return 0;
        }
        party = placed.value.extra.value(0);
    }
    // An answer that names no party opens no window, but the call still counts as placed.
    if (!party.isEmpty())
        OpenChatWindow(call.label, call.key, party);
    return 1;
}

// Returns the lowest free slot, or -1 after telling the user that none is left. The slots are
// QPointers, so one whose window has been freed reads as null and can be used again. The warning
// spells the limit out as 10 and has to change together with IMSession::ChatSlots.
int TfrmIMMgr::freeSlot() const
{
    for (int slot = 0; slot < IMSession::ChatSlots; ++slot) {
        if (!m_session.chats[slot])
            return slot;
    }
    ShowWarningBox(u"Maximum TAVOim Windows"_s,
                   u"You cannot create more than 10 TAVOim chat windows at one time."_s,
                   const_cast<TfrmIMMgr *>(this));
    return -1;
}

// Registers, shows and starts a new chat window. Each slot shifts it by 20 pixels in both
// directions: slot 0 stays where it opened, slot 3 moves 60 right and 60 down.
void TfrmIMMgr::placeInSlot(int slot, TfrmIMChat *chat)
{
    // Filled before FormShow, so FindChat can already reach the window while its conference
    // starts.
    m_session.chats[slot] = chat;
    chat->show();
    // Cascaded from where it opened.
    chat->move(chat->pos() + QPoint(20 * slot, 20 * slot));
    // Stays the last step: the window may close and free itself in it, so chat must not be used
    // afterwards.
    chat->FormShow();
}

// Returns 0 when no slot is free. A 1 says only that a window was created, since it may have
// closed again in FormShow.
int TfrmIMMgr::OpenChatWindow(const QByteArray &label, const QByteArray &key,
                              const QByteArray &party)
{
    const int slot = freeSlot();
    if (slot < 0)
        return 0;
    placeInSlot(slot, new TfrmIMChat(m_session, slot, label, key, party));
    return 1;
}

// True means that a window for the conference was brought forward or created, not that joining
// worked. False means that freeSlot found no slot and has already told the user.
bool TfrmIMMgr::JoinChat(int conferenceId)
{
    // An invitation repeated before it was answered: the events reach only the first window of
    // a conference, so a second one would stay silent.
    if (TfrmIMChat *open = FindChat(conferenceId)) {
        // raise() and activateWindow() alone do not restore a minimized window.
        if (open->isMinimized())
            open->showNormal();
        open->raise();
        open->activateWindow();
        return true;
    }
    const int slot = freeSlot();
    if (slot < 0)
        return false;
    placeInSlot(slot, new TfrmIMChat(m_session, slot, conferenceId));
    return true;
}

// The lowest slot with that conference id wins; empty slots and freed windows are skipped. Returns
// null when no open window has the conference.
TfrmIMChat *TfrmIMMgr::FindChat(int conferenceId) const
{
    for (const QPointer<TfrmIMChat> &chat : m_session.chats) {
        if (chat && chat->conferenceId() == conferenceId)
            return chat;
    }
    return nullptr;
}

// Sorts one pushed message by its event. A payload that cannot be decoded is dropped, and so is a
// conference event whose window is no longer open. Whatever is neither a conference event nor a
// revocation ends up as an invitation, so a new kind of event needs its own branch before the last
// call.
void TfrmIMMgr::HandleIMMessage(const QByteArray &payload)
{
    const std::optional<im::IMMessage> message = im::DecodeIMMessage(payload);
    if (!message)
        return;
    if (IsConferenceEvent(message->event)) {
        if (TfrmIMChat *chat = FindChat(message->conferenceId))
            RouteIMEvent(*message, *chat);
        return;
    }
    if (message->event == im::IMEvent::InvitationRevoked) {
        RemoveInvitation(message->conferenceId);
        return;
    }
    showInvitation(message->conferenceId, m_session.DisplayName(message->loginId, message->name),
                   message->invitee());
}

void TfrmIMMgr::showInvitation(int conferenceId, const QString &inviter, const QByteArray &invitee)
{
    // The names come from other users: escaped, so markup in them shows as typed.
    const QString whom = m_session.IsOwnLogin(invitee)
        ? u"you"_s
        : Win1252Codec::toUnicode(invitee).toHtmlEscaped();
    // The conference id goes along as the message's tag, which is how a click or a revocation
    // finds the conference again.
    AlertMsg->addMessage(u"<FONT face=\"Tahoma\"><B>TAVOim Invitation</B><br>&nbsp;<br>"_s
                             + inviter.toHtmlEscaped() + u" has invited "_s + whom
                             + u" to a chat session using TAVOim.  <a href=\"#\">Click here to "
                               u"join the conference now.</a></FONT>"_s,
                         conferenceId);
    AlertMsg->showAlert();
    const IMPrefRec &prefs = m_session.prefs;
    if (prefs.PlaySoundWhenInvited)
        inviteSound->start(prefs.InviteSoundPath, prefs.InviteSoundRepeat);
}

// Takes back the invitation tagged with the conference. Returns true even if there was none, for
// example because the user has already answered it. The sound is not stopped here: its condition,
// set in buildWindow, turns false once no message is left.
bool TfrmIMMgr::RemoveInvitation(int conferenceId)
{
    const int index = AlertMsg->indexOfTag(conferenceId);
    if (index >= 0) {
        AlertMsg->deleteMessage(index);
        if (AlertMsg->count() > 0)
            AlertMsg->showAlert();
    }
    return true;
}

void TfrmIMMgr::AlertMsgAlertClick(int index)
{
    // The message may have been revoked before the click arrived, so the index is checked against
    // the current count.
    if (index < 0 || index >= AlertMsg->count()) {
        ShowInfoBox(u"Cannot join session"_s, u"The invitation has been revoked by the caller."_s);
        return;
    }
    // Read before the deletion, because the later messages move down. With tags 41 and 42 and
    // index 0, reading afterwards would give 42 and join the wrong conference.
    const int conferenceId = AlertMsg->tag(index);
    AlertMsg->deleteMessage(index);
    if (AlertMsg->count() > 0)
        AlertMsg->showAlert();
    // A message whose tag is 0 or less is only removed, with no conference to join.
    if (conferenceId > 0)
        JoinChat(conferenceId);
}

bool TfrmIMMgr::CloseAllChats()
{
    return m_session.CloseAllChats();
}

int TfrmIMMgr::LoadPrefs()
{
    return LoadIMPrefs(m_session);
}

// No value means that the connection or the call failed, while an empty list is a valid answer.
// The callers rely on the difference: on a failure they leave the tree as it is.
std::optional<QList<im::ContactRecord>> TfrmIMMgr::FetchContacts()
{
    TCM &cm = m_session.cm;
    if (!cm.EnsureConnected())
        return std::nullopt;
    ServerCall<QList<im::ContactRecord>> list = calls::imContactList(cm);
    if (list.failed())
        return std::nullopt;
    return std::move(list.value);
}

int TfrmIMMgr::LoadContacts()
{
    const std::optional<QList<im::ContactRecord>> list = FetchContacts();
    if (!list)
        return 0;
    // Cleared before the tree is filled again, so m_editing cannot point to a node of the old
    // tree.
    m_editing = nullptr;
    // The tree and contactLines are handed over together because the person nodes hold indexes
    // into that list; the two have to come from the same load.
    UserTree->Load(*list, m_session.contactLines);
    UserTreeChange();
    return 1;
}

// Sets only the online marks of persons, so the selection and a name being edited survive the
// timer. Contacts added or removed elsewhere show up with LoadContacts, not here.
int TfrmIMMgr::RefreshOnlineMarks()
{
    const std::optional<QList<im::ContactRecord>> list = FetchContacts();
    if (!list)
        return 0;
    for (const im::ContactRecord &record : *list) {
        if (!record.isGroup)
            IMContactTree::SetOnline(UserTree->FindPerson(record.id, m_session.contactLines),
                                     record.online);
    }
    return 1;
}

// Returns null when the node's index lies outside the list, such as index 3 with 3 lines, and the
// callers take that as "no person here". The pointer leads into contactLines and is good only
// until that list changes.
const IMContactLine *TfrmIMMgr::lineOf(const QTreeWidgetItem *person) const
{
    const int index = IMContactTree::LineIndex(person);
    if (index < 0 || index >= m_session.contactLines.size())
        return nullptr;
    return &m_session.contactLines.at(index);
}

// No value means that the user cancelled, which differs from accepting an empty text. A session
// that sets inputText answers in place of the dialog.
std::optional<QString> TfrmIMMgr::askText(const QString &caption, const QString &prompt,
                                          const QString &text)
{
    if (m_session.inputText)
        return m_session.inputText(this, caption, prompt, text);
    QInputDialog box(this);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(text);
    // What is asked for (a login ID, a nickname) goes to the server.
    KeepWin1252(box.findChild<QLineEdit *>());
    return box.exec() == QDialog::Accepted ? std::optional<QString>(box.textValue())
                                           : std::nullopt;
}

// Creates the group on the server first, because the node needs its id; 0 is no id. With edit set
// the name opens for renaming at once, but the group already exists under the given name and stays
// if the edit is cancelled.
int TfrmIMMgr::NewGroup(const QString &name, bool edit)
{
    TCM &cm = m_session.cm;
    if (!cm.EnsureConnected())
        return 0;
    const ServerCall<qint32> id = calls::imNewGroup(cm, Win1252Codec::fromUnicode(name));
    if (id.value == 0) {
        // The warning is for a server that answered without an id; a call that failed gets no box
        // here.
        if (!id.failed())
            ShowWarningBox(u"Could not get group ID"_s, u"A new group could not be created."_s,
                           this);
        return 0;
    }
    QTreeWidgetItem *node = UserTree->AddGroup(id.value, name);
    UserTree->setCurrentItem(node);
    if (edit)
        startEditing(node);
    return 1;
}

// Remembers the node and its text before the editor opens. The itemChanged handler compares
// against them to tell a rename from other changes, and the text is what an empty name is reset
// to.
void TfrmIMMgr::startEditing(QTreeWidgetItem *node)
{
    if (!node)
        return;
    m_editing = node;
    m_editingText = node->text(0);
    UserTree->editItem(node);
}

void TfrmIMMgr::DelGroupToolBtnClick()
{
    QTreeWidgetItem *node = UserTree->currentItem();
    if (!IMContactTree::IsGroup(node))
        return;
    // The connection is tried only after the user has agreed, as the second condition is not
    // evaluated otherwise.
    if (!Prompts::instance().question(
            u"Are you sure?"_s,
            u"Are you sure you want to delete this group and all of its contents?"_s, this,
            Prompts::Answer::No)
        || !m_session.cm.EnsureConnected()) {
        return;
    }
    const ServerCall<im::FlagReply> reply
        = calls::imDeleteGroup(m_session.cm, IMContactTree::GroupId(node));
    // The node goes only once the server has deleted the group, and takes the nodes of its persons
    // with it. Their entries in contactLines stay until the next load, which keeps the other
    // nodes' indexes right.
    if (reply.answered())
        delete node;
    else if (reply.refused())
        ShowWarningBox(u"Could not delete group"_s, Win1252Codec::toUnicode(reply.value.message),
                       this);
}

void TfrmIMMgr::AddPersonToolBtnClick()
{
    // A contact needs a group, so an empty tree first gets "People". NewGroup makes it the current
    // item, which is the node read below.
    if (UserTree->topLevelItemCount() == 0 && !NewGroup(u"People"_s, false))
        return;
    QTreeWidgetItem *node = UserTree->currentItem();
    if (!node)
        return;
    const std::optional<QString> login
        = askText(u"Add Person"_s, u"Enter the Login ID to add:"_s, {});
    if (!login)
        return;
    TCM &cm = m_session.cm;
    if (!cm.EnsureConnected())
        return;
    const QByteArray loginId = Win1252Codec::fromUnicode(*login);
    // The lookup is not checked for failure, because its value is only the nickname offered in the
    // next box.
    const QByteArray proposed = calls::imLookupLogin(cm, loginId).value;
    const std::optional<QString> nickname = askText(
        u"Add Person"_s, u"Enter a nickname for this person:"_s, Win1252Codec::toUnicode(proposed));
    if (!nickname)
        return;
    // With a person selected, the new one joins that person's group.
    QTreeWidgetItem *group = IMContactTree::IsGroup(node) ? node : IMContactTree::GroupOf(node);
    // Asked again, because the nickname box may have been open long enough for the connection to
    // drop.
    if (!cm.EnsureConnected())
        return;
    const ServerCall<im::FlagReply> reply = calls::imAddContact(
        cm, IMContactTree::GroupId(group), loginId, Win1252Codec::fromUnicode(*nickname));
    if (!reply.answered()) {
        if (reply.refused())
            ShowWarningBox(u"Could not add person"_s, Win1252Codec::toUnicode(reply.value.message),
                           this);
        return;
    }
    QList<IMContactLine> &lines = m_session.contactLines;
    // The node gets the index its line is about to have: with 5 lines it is 5, and the append
    // below fills that place. Taking the size after the append would point one past the line. In
    // the answer's extra values, 0 is the person's id and 1 tells whether they are online.
    QTreeWidgetItem *person = UserTree->AddPerson(group, int(lines.size()), *nickname,
                                                  reply.value.extra.value(1) == "1");
    lines.append({ reply.value.extra.value(0).toInt(), loginId,
                   Win1252Codec::fromUnicode(*nickname), false });
    if (group)
        group->setExpanded(true);
    UserTree->setCurrentItem(person);
}

void TfrmIMMgr::DelPersonToolBtnClick()
{
    QTreeWidgetItem *node = UserTree->currentItem();
    const IMContactLine *line = lineOf(node);
    if (!line)
        return;
    if (!Prompts::instance().question(
            u"Are you sure?"_s, u"Are you sure you want to delete this person from your list?"_s,
            this, Prompts::Answer::No)
        || !m_session.cm.EnsureConnected()) {
        return;
    }
    const ServerCall<im::FlagReply> reply = calls::imDeleteContact(m_session.cm, line->personId);
    if (reply.answered()) {
        // The line stays, emptied: other nodes hold the indexes after it.
        m_session.contactLines[IMContactTree::LineIndex(node)] = { 0, {}, {}, true };
        // Comes after the line is emptied, because the index of that line is read from the node.
        delete node;
    } else if (reply.refused()) {
        ShowWarningBox(u"Could not delete person"_s, Win1252Codec::toUnicode(reply.value.message),
                       this);
    }
}

// Carries a finished in-place edit to the server. An empty name never gets there: the user is told
// and the old text comes back. Nodes that are neither person nor group are ignored.
void TfrmIMMgr::UserTreeEdited(QTreeWidgetItem *node, const QString &oldText,
                               const QString &newText)
{
    const bool person = IMContactTree::IsPerson(node);
    if (!person && !IMContactTree::IsGroup(node))
        return;
    m_editing = nullptr;
    node->setText(0, newText);
    if (newText.isEmpty()) {
        ShowWarningBox(u"Name required"_s,
                       person ? u"The party must have a name."_s : u"The group must have a name."_s,
                       this);
        node->setText(0, oldText);
        return;
    }
    TCM &cm = m_session.cm;
    if (!cm.EnsureConnected())
        return;
    const QByteArray name = Win1252Codec::fromUnicode(newText);
    ServerCall<im::FlagReply> reply;
    if (person) {
        const IMContactLine *line = lineOf(node);
        if (!line)
            return;
        reply = calls::imRenameContact(cm, line->personId, name);
        // The session's copy of the nickname changes only after the server has accepted the new
        // one.
        if (reply.answered())
            m_session.contactLines[IMContactTree::LineIndex(node)].nickname = name;
    } else {
        reply = calls::imRenameGroup(cm, IMContactTree::GroupId(node), name);
    }
    // A new name can change the node's place in the order, so the tree is sorted again.
    if (reply.answered())
        UserTree->SortAll();
    else if (reply.refused())
        ShowWarningBox(person ? u"Could not rename party"_s : u"Could not rename group"_s,
                       Win1252Codec::toUnicode(reply.value.message), this);
}

// Moves a person to another group and returns 1 once the server has done it. A target that is no
// group, or the group the person is already in, ends it without a server call.
int TfrmIMMgr::MoveContact(QTreeWidgetItem *person, QTreeWidgetItem *group)
{
    const IMContactLine *line = lineOf(person);
    if (!line || !IMContactTree::IsGroup(group) || IMContactTree::GroupOf(person) == group)
        return 0;
    TCM &cm = m_session.cm;
    if (!cm.EnsureConnected())
        return 0;
    const ServerCall<im::FlagReply> reply
        = calls::imMoveContact(cm, line->personId, IMContactTree::GroupId(group));
    // The whole list is fetched again instead of moving the node. Afterwards person, group and
    // line have to be treated as gone.
    if (reply.answered())
        LoadContacts();
    else if (reply.refused())
        ShowWarningBox(u"Could not move person"_s, Win1252Codec::toUnicode(reply.value.message),
                       this);
    return reply.answered() ? 1 : 0;
}

void TfrmIMMgr::UserTreeDoubleClicked(QTreeWidgetItem *node)
{
    const IMContactLine *line = lineOf(node);
    if (!line)
        return;
    // A copy, because PlaceCall can open boxes that run the event loop; a reload of the contacts
    // meanwhile would leave line pointing to nothing.
    const QByteArray login = line->loginId;
    const int slot = m_pendingInvitationSlot;
    // Reset before anything else happens, so a pending invitation serves one pick only. Slot 2
    // sends this person to the window in chats[2], and the next double-click finds -1 and places a
    // call. A double-click on a group returned earlier and leaves the request standing.
    m_pendingInvitationSlot = -1;
    if (slot < 0) {
        PlaceCall(Win1252Codec::toUnicode(login), node, true);
        return;
    }
    // The window that was waiting may have closed in the meantime; then nothing is sent and no
    // call is placed.
    if (slot < IMSession::ChatSlots && m_session.chats[slot])
        m_session.chats[slot]->InviteByLogin(login);
}

// Returns true for the keys it takes, which keeps them from the tree itself. Delete counts as
// taken even when nothing is deleted.
bool TfrmIMMgr::UserTreeKey(int key)
{
    if (key == Qt::Key_F5) {
        LoadContacts();
        return true;
    }
    if (key != Qt::Key_Delete)
        return false;
    QTreeWidgetItem *node = UserTree->currentItem();
    // While a name is being edited, Delete must not remove the contact or group behind it.
    if (node && !UserTree->isEditing()) {
        if (IMContactTree::IsPerson(node))
            DelPersonToolBtnClick();
        else
            DelGroupToolBtnClick();
    }
    return true;
}

bool TfrmIMMgr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == UserTree && event->type() == QEvent::KeyPress
        && UserTreeKey(static_cast<QKeyEvent *>(event)->key())) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmIMMgr::UserTreeChange()
{
    QTreeWidgetItem *node = UserTree->currentItem();
    AddPersonToolBtn->setEnabled(node != nullptr);
    DelPersonToolBtn->setEnabled(IMContactTree::IsPerson(node));
}

// Fits the menu to the current node. Add Person is there in every case, while Add Group is left
// out on a person and offered on a group or when there is no current node.
void TfrmIMMgr::PopUpMenuPopup()
{
    QTreeWidgetItem *node = UserTree->currentItem();
    const bool person = IMContactTree::IsPerson(node);
    const bool group = IMContactTree::IsGroup(node);
    AddPersonPopUp->setVisible(true);
    ChangeNicknamePopUp->setVisible(person);
    // The tree may show a nickname, so the entry names the login ID behind it.
    if (const IMContactLine *line = lineOf(node))
        ChangeNicknamePopUp->setText(u"Change Nickname for "_s
                                     + Win1252Codec::toUnicode(line->loginId));
    RemovePersonPopUp->setVisible(person);
    PopUpSeparator->setVisible(group);
    RenameGroupPopUp->setVisible(group);
    RemoveGroupPopUp->setVisible(group);
    AddGroupPopUp->setVisible(!node || group);
}

// The caption and the session take the new status first, whether or not the server can be told.
// Without a connection nothing is sent, and the result of the call is not looked at.
void TfrmIMMgr::StatusClick(int status)
{
    StatusSelect->setText(statusCaption(status));
    m_session.status = status;
    if (m_session.cm.IsConnected(true))
        calls::imSetStatus(m_session.cm, status);
    // The session's callback is optional, and calling an empty one would fail.
    if (m_session.statusChanged)
        m_session.statusChanged(status);
}

void TfrmIMMgr::PrefsToolBtnClick()
{
    TfrmIMPrefs dialog(m_session, this);
    dialog.exec();
}

void TfrmIMMgr::closeEvent(QCloseEvent *event)
{
    // Open conference windows stay; the alert and its invitations go with the manager.
    m_closing = true;
    inviteSound->stop();
    RefreshTimer.stop();
    // The nodes still exist and hold their indexes, but with an empty list lineOf returns null for
    // them from here on.
    m_session.contactLines.clear();
    // Only its own registration is cleared, so another manager the session may point to by now
    // stays in place.
    if (m_session.manager == this)
        m_session.manager = nullptr;
    // Once the close is accepted, WA_DeleteOnClose frees the window.
    QWidget::closeEvent(event);
}
