// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class IMSession;

// "TAVOim Chat Session": one conference of the session, opened for a call the user placed
// (it creates the conference, joins it and invites the called party) or for an accepted
// invitation (it joins the conference). It follows the events the manager routes to it and
// leaves the conference when it closes; it frees itself then and clears its slot.
class TfrmIMChat : public QWidget
{
    Q_OBJECT
public:
    // For a call.
    TfrmIMChat(IMSession &session, int slot, const QByteArray &label, const QByteArray &key,
               const QByteArray &party);
    // For an accepted invitation.
    TfrmIMChat(IMSession &session, int slot, int conferenceId);
    ~TfrmIMChat() override;

    // Starts the conference: the manager calls it once the window is shown. The window may
    // close (and free itself) in it.
    void FormShow();

    int slot() const { return m_slot; }
    int conferenceId() const { return m_conferenceId; }
    bool isCaller() const { return m_caller; }

    // The events of the conference (texts as the push carried them).
    void ShowPartyJoined(const QByteArray &loginId, const QByteArray &name, int colour);
    void ShowPartyLeft(const QByteArray &loginId, const QByteArray &name);
    void ShowTyping(const QByteArray &loginId, const QByteArray &name, bool typing);
    void ShowChatMessage(const QByteArray &loginId, const QByteArray &name, const QByteArray &text,
                         int colour);
    void ShowSharedSearch(const QByteArray &loginId, const QByteArray &name,
                          const QByteArray &criteriaLine, int colour);
    void ShowPartyNotice(const QByteArray &loginId, const QByteArray &name,
                         const QByteArray &text);

    // Invites a party; the server's flag.
    bool InviteParty(const QByteArray &label, const QByteArray &key, const QByteArray &party);
    // The person the user picked in the manager's tree for this window.
    bool InviteByLogin(const QByteArray &loginId);
    // Sends a message; the server's flag.
    bool SendChatText(const QByteArray &text);

    // -- chat: further public members here --

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    IMSession &m_session;
    int m_slot = 0;
    bool m_caller = false;
    QByteArray m_label;
    QByteArray m_key = "0";
    QByteArray m_party;
    int m_joinConferenceId = 0;
    int m_conferenceId = 0;

    // -- chat: private members here --
};
