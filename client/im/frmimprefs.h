// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/im/imprefs.h"

#include <QDialog>

#include <array>

class IMCallGroupsPage;
class IMSession;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// "TAVOim Preferences": the nickname and start-up, the welcome and quick messages, the alert
// sounds, and the company's call groups with their schedules. OK saves the store's part and
// sends the server's, then the session's preferences are loaded again. A save that does not
// reach the server keeps the dialog open with a box, so nothing typed is lost.
//
// The quick messages' titles live in the list's entries ("n: title"); their texts in working
// copies, taken from the text field when the user leaves an entry. An entry with a title but no
// text, or a text but no title, cannot be left.
class TfrmIMPrefs : public QDialog
{
    Q_OBJECT
public:
    TfrmIMPrefs(IMSession &session, QWidget *owner = nullptr);
    ~TfrmIMPrefs() override;


    // Puts session.prefs into the controls; true.
    bool LoadForm();
    // The preferences as the controls hold them (the quick message being edited as last taken).
    IMPrefRec FormPrefs() const;
    // Writes the store's part and sends the server's.
    IMPrefsSaved SavePrefs();
    // Validates the quick message being edited and takes its text into the working copy; false
    // after the "Incomplete Entry" box.
    bool CheckQuickMessage();

    // Handlers.
    void OKBtnClick();
    void PagesChange();
    void PlaySoundWhenInvitedFldClick();
    void InviteSoundBrowseClick();
    void InviteSoundDefaultClick();
    void InviteSoundPlayClick();
    void NewMsgBrowseClick();
    void NewMsgDefaultClick();
    void NewMsgPlayClick();
    void StdMsgLstClick();
    void StdMsgTitleFldChange();

    // The quick message being edited (an index into StdMsgLst), -1 before the first is shown.
    int currentQuickMessage() const { return m_currentStdMsg; }

    QTabWidget *Pages = nullptr;
    QWidget *GeneralTab = nullptr;
    QWidget *MessagesTab = nullptr;
    QWidget *AlertTab = nullptr;
    IMCallGroupsPage *GroupTab = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    QLineEdit *MyNicknameFld = nullptr;
    QCheckBox *StartIMWithTOLFld = nullptr;
    QCheckBox *StartStatusFld = nullptr;

    QPlainTextEdit *JoinConfTextFld = nullptr;
    QListWidget *StdMsgLst = nullptr;
    QLineEdit *StdMsgTitleFld = nullptr;
    QPlainTextEdit *StdMsgTextFld = nullptr;

    QLineEdit *InviteSoundPathFld = nullptr;
    QPushButton *InviteSoundBrowse = nullptr;
    QPushButton *InviteSoundDefault = nullptr;
    QPushButton *InviteSoundPlay = nullptr;
    QCheckBox *PlaySoundWhenInvitedFld = nullptr;
    QSpinBox *InviteSoundRepeatFld = nullptr;
    QLineEdit *NewMsgSoundPathFld = nullptr;
    QPushButton *NewMsgBrowse = nullptr;
    QPushButton *NewMsgDefault = nullptr;
    QPushButton *NewMsgPlay = nullptr;
    QCheckBox *PlaySoundWhenChatVisibleFld = nullptr;
    QCheckBox *PlaySoundWhenChatHiddenFld = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    IMSession &m_session;


    QWidget *buildGeneralTab();
    QWidget *buildMessagesTab();
    QWidget *buildAlertTab();
    // Shows a page without loading the call groups again.
    void showPage(QWidget *page);
    void browseSound(QLineEdit *pathField);
    void playSound(const QLineEdit *pathField);
    // Chooses a quick-message entry without running StdMsgLstClick.
    void chooseQuickMessage(int row);

    std::array<QString, 9> m_stdMsgText;
    int m_currentStdMsg = -1;
    bool m_quiet = false;
};
