// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>

class IMAlertWindow;
class IMContactTree;
struct IMContactLine;
class IMSession;
class InvitationSound;
class TfrmIMChat;
class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidgetItem;

// "TAVOim": the messenger's manager window of one session — the own availability, the contact
// tree, the desktop alert of invitations, and the placing of calls. It opens the session's
// conference windows and routes the pushed events to them.
class TfrmIMMgr : public QWidget
{
    Q_OBJECT
public:
    // The messaging topic of the client's help: F1 here and in the conference windows.
    static constexpr int HelpContext = 46;

    // Loads the preferences and the contact tree; frees itself when closed.
    explicit TfrmIMMgr(IMSession &session);
    ~TfrmIMMgr() override;

    IMSession &session() const { return m_session; }

    // Resolves target, lets the user choose among several candidates, places the call and
    // opens the conference window; node is the contact the call came from, or null.
    int PlaceCall(const QString &target, QTreeWidgetItem *node, bool showMessages);
    // A conference window for a call the user placed (1), or the warning when all ten slots
    // are taken (0).
    int OpenChatWindow(const QByteArray &label, const QByteArray &key, const QByteArray &party);
    // A conference window for an accepted invitation (the open one when there is one); false
    // when all ten slots are taken.
    bool JoinChat(int conferenceId);
    // The conference window of the id, lowest slot first; null when none.
    TfrmIMChat *FindChat(int conferenceId) const;
    // Routes one "IMM:" push body; one that does not read is dropped.
    void HandleIMMessage(const QByteArray &payload);
    // Deletes the invitation of the conference from the alert; true.
    bool RemoveInvitation(int conferenceId);
    // Asks before closing the open conference windows; false when the user declines.
    bool CloseAllChats();

    // Preferences from the store and the server; 1 when the server part was loaded.
    int LoadPrefs();
    // The contact tree from the server; 1 when loaded, 0 without a connection.
    int LoadContacts();
    int RefreshOnlineMarks();

    // The conference window waiting for the user to pick a person to invite; -1 none.
    int pendingInvitationSlot() const { return m_pendingInvitationSlot; }
    void setPendingInvitationSlot(int slot) { m_pendingInvitationSlot = slot; }

    // The contact tree's operations; each asks the server first and changes the tree only
    // when it agrees.
    int NewGroup(const QString &name, bool edit);
    int MoveContact(QTreeWidgetItem *person, QTreeWidgetItem *group);
    void AddPersonToolBtnClick();
    void DelPersonToolBtnClick();
    void DelGroupToolBtnClick();
    // The user finished editing a node's text (oldText before the edit).
    void UserTreeEdited(QTreeWidgetItem *node, const QString &oldText, const QString &newText);
    // A double-click on a person: a call, or the invitation a conference window waits for.
    void UserTreeDoubleClicked(QTreeWidgetItem *node);
    // Delete and F5 on the tree; true when the key was taken.
    bool UserTreeKey(int key);
    // Shows the pop-up menu's entries for the selected node.
    void PopUpMenuPopup();
    // Either status menu entry: 1 available, 0 not available.
    void StatusClick(int status);
    // The user clicked the alert's message at index (from 0).
    void AlertMsgAlertClick(int index);
    void PrefsToolBtnClick();

    IMContactTree *UserTree = nullptr;
    IMAlertWindow *AlertMsg = nullptr;
    QToolButton *StatusSelect = nullptr;
    QMenu *PopUpMenu = nullptr;
    QAction *AddGroupToolBtn = nullptr;
    QAction *AddPersonToolBtn = nullptr;
    QAction *DelPersonToolBtn = nullptr;
    QAction *DelGroupToolBtn = nullptr;
    QAction *PrefsToolBtn = nullptr;
    QAction *AddPersonPopUp = nullptr;
    QAction *ChangeNicknamePopUp = nullptr;
    QAction *RemovePersonPopUp = nullptr;
    QAction *PopUpSeparator = nullptr;
    QAction *RenameGroupPopUp = nullptr;
    QAction *RemoveGroupPopUp = nullptr;
    QAction *AddGroupPopUp = nullptr;
    QTimer RefreshTimer;
    // Repeats the invitation sound while invitations wait in the alert.
    InvitationSound *inviteSound = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    IMSession &m_session;
    int m_pendingInvitationSlot = -1;

    void buildWindow();
    // The contact list from the server; nothing without a connection or a reply.
    std::optional<QList<im::ContactRecord>> FetchContacts();
    void UserTreeChange();
    void startEditing(QTreeWidgetItem *node);
    int freeSlot() const;
    void placeInSlot(int slot, TfrmIMChat *chat);
    void showInvitation(int conferenceId, const QString &inviter, const QByteArray &invitee);
    // The contact line of a person node; null for any other node.
    const IMContactLine *lineOf(const QTreeWidgetItem *person) const;
    std::optional<QString> askText(const QString &caption, const QString &prompt,
                                   const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QTreeWidgetItem *m_editing = nullptr;
    QString m_editingText;
    bool m_closing = false;
};
