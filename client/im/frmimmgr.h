// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class IMSession;
class TfrmIMChat;
class QTreeWidgetItem;

// "TAVOim": the messenger's manager window of one session — the own availability, the contact
// tree, the desktop alert of invitations, and the placing of calls. It opens the session's
// conference windows and routes the pushed events to them.
class TfrmIMMgr : public QWidget
{
    Q_OBJECT
public:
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
    // A conference window for an accepted invitation; false when all ten slots are taken.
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

    // -- manager: further public members here --

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    IMSession &m_session;
    int m_pendingInvitationSlot = -1;

    // -- manager: private members here --
};
