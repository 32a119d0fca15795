// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/im/imtranscript.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>

class IMPartyList;
class IMSession;
class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace report {
class ReportCanvas;
}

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

    // True when the window counts as not visible (it then flashes until it is activated).
    bool StartFlash();
    // The printed transcript's drawing.
    void TranscriptReportPrint(report::ReportCanvas &canvas);

    const IMTranscript &transcript() const { return m_transcript; }
    int partiesOnline() const { return m_partiesOnline; }
    // Tests pin the transcript's clock and shorten the typing notice's 10 seconds.
    void setClock(std::function<QTime()> clock) { m_clock = std::move(clock); }
    void setTypingIntervalMs(int ms) { m_typeTimer.setInterval(ms); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    IMSession &m_session;
    int m_slot = 0;
    bool m_caller = false;
    QByteArray m_label;
    QByteArray m_key = "0";
    QByteArray m_party;
    int m_joinConferenceId = 0;
    int m_conferenceId = 0;

    void buildWindow();
    void addQuickMessageEntries();

    void addSystemLine(const QString &line);
    void addPartyLine(const QString &displayName, int colour, const QString &line);
    void showPartiesOnline();
    void captionForTwoParties(const QString &firstParty);
    void hideTypingOf(const QByteArray &loginId);
    // A message, notice or shared search of a party: flashing and the new-message sound.
    void noticeNews(const QByteArray &loginId);
    // Closes after the user was dropped or the connection went; the box shows once it is gone.
    void closeWithMessage(const QString &caption, const QString &text);

    void SendBtnClick();
    void MsgBoxChange();
    void sendTypingNotice();
    void TypeTimerTimer();
    void FlashWindowTimerTimer();
    // F1 to F9: the quick message of that number into the message box, or for F1 the help
    // when quick message 1 is not in use. False for other keys.
    bool quickMessageKey(int key);
    void appendToMsgBox(const QString &text, bool blankBefore);
    void StdMsgListClick(int index);
    void PartyListClick();
    void AddPartyToolBtnClick();
    void DropPartyToolBtnClick();
    void SendSrchBtnClick();
    void SaveToolBtnClick();
    void EmailToolBtnClick();
    void PrintToolBtnClick();

    QString displayName(const QByteArray &loginId, const QByteArray &name) const;
    QTime now() const;
    // The row of the chosen party, -1 when none is chosen.
    int selectedParty() const;
    void updateDropButton();

    IMTranscript m_transcript;
    QPlainTextEdit *m_transcriptView = nullptr;
    QLabel *m_typingMsg = nullptr;
    QPlainTextEdit *m_msgBox = nullptr;
    QPushButton *m_sendBtn = nullptr;
    IMPartyList *m_partyList = nullptr;
    QLabel *m_partyDetail = nullptr;
    QComboBox *m_stdMsgList = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QAction *m_dropPartyAction = nullptr;
    QTimer m_typeTimer;
    QTimer m_flashTimer;
    std::function<QTime()> m_clock;

    int m_partiesOnline = 0;
    bool m_ownTyping = false;
    // MsgBoxChange asked for the typing notice; it goes at the next turn of the event loop.
    bool m_typingNoticeDue = false;
    // Set while the window itself changes the message box, which is no typing of the user's.
    bool m_settingMsgBox = false;
    bool m_closing = false;
    QByteArray m_typingParty;
};
