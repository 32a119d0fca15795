// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimprefs.h"

#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/base/win1252validator.h"
#include "client/catalog/suppliermemo.h"
#include "client/im/frmimmgr.h"
#include "client/im/imcallgroupspage.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "client/widgets/typinglimit.h"
#include "platform/prompts.h"
#include "platform/screenfit.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Upper limit, in characters, handed to LimitTyping for the nickname field.
constexpr int kMaxNickname = 30;
// Below the 55 characters that FormPrefs and StdMsgLstClick take from a list entry, so a title
// typed up to this limit is never cut when it is read back.
constexpr int kMaxTitle = 50;
// A welcome or quick message goes as one chat message, whose box takes 500 characters.
constexpr int kMaxMessage = 500;

// Builds the list text that doubles as the storage of a quick message's title. Readers take the
// title back with mid(3, 55), which relies on a one-digit number: 3 and "Lunch" give "3: Lunch",
// and dropping three characters leaves "Lunch". With number 10 the prefix would be four characters
// long and the title would come back with a leading space. The title is inserted last, so a "%1"
// inside it is not expanded.
QString quickMessageEntry(int number, const QString &title)
{
    return u"%1: %2"_s.arg(number).arg(title);
}

// Used for both the welcome message and the quick message text, so the two share one length limit.
// The parent owns the box.
QPlainTextEdit *newMessageMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    LimitMemo(memo, kMaxMessage, false);
    return memo;
}

} // namespace

// Builds the pages, connects the handlers and then fills the controls from the session. The dialog
// keeps a reference to the session, which must outlive it. Cancel goes straight to reject, so
// preferences changed in the controls are dropped without being written to the session.
TfrmIMPrefs::TfrmIMPrefs(IMSession &session, QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("TAVOim Preferences"));
    resize(456, 450);

    Pages = new QTabWidget(this);
    GeneralTab = buildGeneralTab();
    MessagesTab = buildMessagesTab();
    AlertTab = buildAlertTab();
    GroupTab = new IMCallGroupsPage(session, Pages);
    Pages->addTab(GeneralTab, u"General"_s);
    Pages->addTab(MessagesTab, u"Messages"_s);
    Pages->addTab(AlertTab, u"Alerts"_s);
    Pages->addTab(GroupTab, u"Call Groups"_s);
    // Chosen before the signals are connected, so building the tabs never runs PagesChange, and
    // the call groups are not loaded until the user opens their page.
    Pages->setCurrentWidget(GeneralTab);

    OKBtn = new QPushButton(u"OK"_s, this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(u"Cancel"_s, this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TfrmIMPrefs::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmIMPrefs::reject);
    connect(Pages, &QTabWidget::currentChanged, this, &TfrmIMPrefs::PagesChange);
    connect(PlaySoundWhenInvitedFld, &QCheckBox::toggled, this,
            &TfrmIMPrefs::PlaySoundWhenInvitedFldClick);
    connect(InviteSoundBrowse, &QPushButton::clicked, this, &TfrmIMPrefs::InviteSoundBrowseClick);
    connect(InviteSoundDefault, &QPushButton::clicked, this, &TfrmIMPrefs::InviteSoundDefaultClick);
    connect(InviteSoundPlay, &QPushButton::clicked, this, &TfrmIMPrefs::InviteSoundPlayClick);
    connect(NewMsgBrowse, &QPushButton::clicked, this, &TfrmIMPrefs::NewMsgBrowseClick);
    connect(NewMsgDefault, &QPushButton::clicked, this, &TfrmIMPrefs::NewMsgDefaultClick);
    connect(NewMsgPlay, &QPushButton::clicked, this, &TfrmIMPrefs::NewMsgPlayClick);
    connect(StdMsgLst, &QListWidget::currentRowChanged, this, &TfrmIMPrefs::StdMsgLstClick);
    connect(StdMsgTitleFld, &QLineEdit::textChanged, this, &TfrmIMPrefs::StdMsgTitleFldChange);

    // Must follow the page builders, which create the controls it fills. The handlers are already
    // connected by now, so LoadForm has to hold back those that would react to a half-filled list.
    LoadForm();
    // The call groups' names may widen the dialog when their page is chosen: at the screen's
    // edge it comes back in.
    KeepWindowOnScreen(this);
}

TfrmIMPrefs::~TfrmIMPrefs() = default;

void TfrmIMPrefs::showEvent(QShowEvent *event)
{
    // QDialog positions a dialog that has not been moved yet in its own show handling, so the fit
    // to the screen has to come afterwards to have the last word.
    QDialog::showEvent(event);
    // Centred over the messenger at the screen's edge, it may reach past it by a frame.
    FitWindowToScreen(this);
}

QWidget *TfrmIMPrefs::buildGeneralTab()
{
    // Created without a parent; the tab widget takes ownership when the constructor adds the page.
    auto *page = new QWidget;
    auto *nicknameBox = new QGroupBox(u"Nickname"_s, page);
    MyNicknameFld = new QLineEdit(nicknameBox);
    LimitTyping(MyNicknameFld, kMaxNickname);
    KeepWin1252(MyNicknameFld);
    auto *nickname = new QHBoxLayout(nicknameBox);
    nickname->addWidget(new QLabel(u"My Public Nickname:"_s, nicknameBox));
    nickname->addWidget(MyNicknameFld, 1);

    auto *startupBox = new QGroupBox(u"Startup Preferences"_s, page);
    StartIMWithTOLFld = new QCheckBox(u"Start TAVOim with TAVO-Zidede"_s, startupBox);
    StartStatusFld = new QCheckBox(u"Start with my status as \"available\""_s, startupBox);
    auto *startup = new QVBoxLayout(startupBox);
    startup->addWidget(StartIMWithTOLFld);
    startup->addWidget(StartStatusFld);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(nicknameBox);
    layout->addWidget(startupBox);
    layout->addStretch();
    return page;
}

QWidget *TfrmIMPrefs::buildMessagesTab()
{
    auto *page = new QWidget;
    auto *welcomeBox = new QGroupBox(u"Welcome Message"_s, page);
    auto *welcomeLabel = new QLabel(
        u"Say this when I first join a conference after answering an invitation:"_s, welcomeBox);
    welcomeLabel->setWordWrap(true);
    JoinConfTextFld = newMessageMemo(welcomeBox);
    auto *welcome = new QVBoxLayout(welcomeBox);
    welcome->addWidget(welcomeLabel);
    welcome->addWidget(JoinConfTextFld);

    auto *quickBox = new QGroupBox(u"Quick Messages"_s, page);
    StdMsgLst = new QListWidget(quickBox);
    StdMsgTitleFld = new QLineEdit(quickBox);
    LimitTyping(StdMsgTitleFld, kMaxTitle);
    KeepWin1252(StdMsgTitleFld);
    StdMsgTextFld = newMessageMemo(quickBox);
    auto *quick = new QGridLayout(quickBox);
    // The list spans all four rows of the left column, next to the title label, title field, text
    // label and text box stacked on the right.
    quick->addWidget(StdMsgLst, 0, 0, 4, 1);
    quick->addWidget(new QLabel(u"Title:"_s, quickBox), 0, 1);
    quick->addWidget(StdMsgTitleFld, 1, 1);
    quick->addWidget(new QLabel(u"Text:"_s, quickBox), 2, 1);
    quick->addWidget(StdMsgTextFld, 3, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(welcomeBox);
    layout->addWidget(quickBox, 1);
    return page;
}

QWidget *TfrmIMPrefs::buildAlertTab()
{
    auto *page = new QWidget;
    auto *box = new QGroupBox(u"Alerts"_s, page);
    // Creates one sound's path field and three buttons and stores them through the references in
    // the dialog's members, so both sounds get the same row. The returned layout has no parent
    // until the caller adds it to the box's layout.
    const auto soundRow = [box](QLineEdit *&path, QPushButton *&browse, QPushButton *&byDefault,
                                QPushButton *&play) {
        path = new QLineEdit(box);
        // The path changes only through LoadForm, Browse and Default, not by typing.
        path->setReadOnly(true);
        browse = new QPushButton(u"Browse"_s, box);
        byDefault = new QPushButton(u"Default"_s, box);
        play = new QPushButton(u"Play"_s, box);
        auto *row = new QHBoxLayout;
        row->addWidget(path, 1);
        row->addWidget(browse);
        row->addWidget(byDefault);
        row->addWidget(play);
        return row;
    };
    PlaySoundWhenInvitedFld = new QCheckBox(u"Play "_s, box);
    InviteSoundRepeatFld = new QSpinBox(box);
    // The spin box clamps whatever LoadForm sets: a stored 0 shows as 1 and 150 as 99, and the
    // clamped number is what FormPrefs returns.
    InviteSoundRepeatFld->setRange(1, 99);
    InviteSoundRepeatFld->setValue(3);
    auto *repeat = new QHBoxLayout;
    repeat->addWidget(PlaySoundWhenInvitedFld);
    repeat->addWidget(InviteSoundRepeatFld);
    repeat->addWidget(new QLabel(u"times when invited to a new conference"_s, box));
    repeat->addStretch();
    PlaySoundWhenChatVisibleFld = new QCheckBox(u"Play when the chat window is visible"_s, box);
    PlaySoundWhenChatHiddenFld = new QCheckBox(u"Play when the chat window is not visible"_s, box);

    auto *alerts = new QVBoxLayout(box);
    alerts->addWidget(new QLabel(u"New Invitation Sound:"_s, box));
    alerts->addLayout(
        soundRow(InviteSoundPathFld, InviteSoundBrowse, InviteSoundDefault, InviteSoundPlay));
    alerts->addLayout(repeat);
    alerts->addWidget(new QLabel(u"New Message Arrived Sound:"_s, box));
    alerts->addLayout(soundRow(NewMsgSoundPathFld, NewMsgBrowse, NewMsgDefault, NewMsgPlay));
    alerts->addWidget(PlaySoundWhenChatVisibleFld);
    alerts->addWidget(PlaySoundWhenChatHiddenFld);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Can be called again to discard the edits: it overwrites the controls and the working copies of
// the quick messages with the session's values.
bool TfrmIMPrefs::LoadForm()
{
    const IMPrefRec &prefs = m_session.prefs;
    StartIMWithTOLFld->setChecked(prefs.StartIMWithTOL);
    // Any status other than 1 shows as unchecked and is therefore returned as 0 by FormPrefs.
    StartStatusFld->setChecked(prefs.StartStatus == 1);
    InviteSoundPathFld->setText(prefs.InviteSoundPath);
    NewMsgSoundPathFld->setText(prefs.NewMsgSoundPath);
    InviteSoundRepeatFld->setValue(prefs.InviteSoundRepeat);
    PlaySoundWhenInvitedFld->setChecked(prefs.PlaySoundWhenInvited);
    PlaySoundWhenChatVisibleFld->setChecked(prefs.PlaySoundWhenChatVisible);
    PlaySoundWhenChatHiddenFld->setChecked(prefs.PlaySoundWhenChatHidden);
    // Set directly because toggled fires only on a change: a fresh, unchecked box that is set to
    // false again would leave the repeat count enabled.
    InviteSoundRepeatFld->setEnabled(prefs.PlaySoundWhenInvited);
    SetTextWhole(MyNicknameFld, prefs.MyNickname);
    // Index 0 of the message arrays is the welcome message; the quick messages use 1 to 9.
    SetTextWhole(JoinConfTextFld, prefs.StdMsgText[0]);

    // With no entry being edited, the StdMsgLstClick call below skips validation. Otherwise it
    // would store the text still in the box from before the load over a freshly loaded working
    // copy.
    m_currentStdMsg = -1;
    {
        // Clearing and filling the list can change its current row, and StdMsgLstClick must not
        // run while entries and working copies are incomplete.
        const QScopedValueRollback quiet(m_quiet, true);
        StdMsgLst->clear();
        for (int n = 1; n <= 9; ++n) {
            StdMsgLst->addItem(quickMessageEntry(n, prefs.StdMsgTitle[n]));
            m_stdMsgText[n - 1] = prefs.StdMsgText[n];
        }
    }
    // The row is chosen silently and the handler then called by hand, so the first message is
    // shown exactly once, whether or not the list reports a row change.
    chooseQuickMessage(0);
    StdMsgLstClick();
    return true;
}

IMPrefRec TfrmIMPrefs::FormPrefs() const
{
    // Starts from a copy of the session's record, so anything the controls do not cover keeps its
    // current value.
    IMPrefRec prefs = m_session.prefs;
    prefs.StartIMWithTOL = StartIMWithTOLFld->isChecked();
    prefs.StartStatus = StartStatusFld->isChecked() ? 1 : 0;
    prefs.InviteSoundPath = InviteSoundPathFld->text();
    prefs.NewMsgSoundPath = NewMsgSoundPathFld->text();
    prefs.InviteSoundRepeat = InviteSoundRepeatFld->value();
    prefs.PlaySoundWhenInvited = PlaySoundWhenInvitedFld->isChecked();
    prefs.PlaySoundWhenChatVisible = PlaySoundWhenChatVisibleFld->isChecked();
    prefs.PlaySoundWhenChatHidden = PlaySoundWhenChatHiddenFld->isChecked();
    prefs.MyNickname = MyNicknameFld->text().trimmed();
    prefs.StdMsgTitle[0].clear();
    prefs.StdMsgText[0] = RemovePipes(MemoText(JoinConfTextFld).trimmed());
    // Preference n belongs to list row and working copy n - 1, so message 1 is row 0 and message 9
    // is row 8. Titles are current as typed, but texts come from the working copies, not from the
    // text box.
    for (int n = 1; n <= 9; ++n) {
        // The entry's text from its fourth character on: the title without "n: ".
        prefs.StdMsgTitle[n] = StdMsgLst->item(n - 1)->text().mid(3, 55);
        prefs.StdMsgText[n] = m_stdMsgText[n - 1];
    }
    return prefs;
}

// Does no validation of its own. Call CheckQuickMessage first, as OKBtnClick does, or the latest
// edit in the text box is missing from what is saved.
IMPrefsSaved TfrmIMPrefs::SavePrefs()
{
    return SaveIMPrefs(m_session, FormPrefs());
}

bool TfrmIMPrefs::CheckQuickMessage()
{
    // Nothing is being edited yet, so there is no working copy to write to.
    if (m_currentStdMsg < 0)
        return true;
    const QString title = StdMsgTitleFld->text().trimmed();
    const QString text = MemoText(StdMsgTextFld).trimmed();
    // True when exactly one of the two is empty. Both filled is a complete message and both empty
    // is an unused entry; since they are trimmed first, a title of blanks counts as empty.
    if (title.isEmpty() != text.isEmpty()) {
        ShowInfoBox(u"Incomplete Entry"_s,
                    u"Please include a title and message for your Quick Message or erase both "
                    "fields to empty it."_s,
                    this);
        return false;
    }
    m_stdMsgText[m_currentStdMsg] = RemovePipes(text);
    return true;
}

// Saves the call group first, then checks the quick message, then saves the preferences. Each
// failed step stops the rest and leaves the dialog open, but nothing here takes back a call group
// that was already saved.
void TfrmIMPrefs::OKBtnClick()
{
    if (!GroupTab->SaveCurrentGroup()) {
        // Goes through showPage, because an ordinary page change would run PagesChange and load
        // the call groups again right after the failed save.
        showPage(GroupTab);
        return;
    }
    if (!CheckQuickMessage()) {
        showPage(MessagesTab);
        return;
    }
    const QString notSaved = u"Preferences not saved"_s;
    // Only Saved closes the dialog. The other results return with the controls untouched, so the
    // user can press OK again.
    switch (SavePrefs()) {
    case IMPrefsSaved::Saved:
        // Reloads through the manager window when there is one, otherwise straight into the
        // session, before the dialog closes.
        if (m_session.manager)
            m_session.manager->LoadPrefs();
        else
            LoadIMPrefs(m_session);
        accept();
        return;
    case IMPrefsSaved::NotStored:
        ShowWarningBox(notSaved,
                       m_session.store ? u"The preferences could not be written to %1."_s.arg(
                           m_session.store->fileName())
                                       : u"The preferences could not be written."_s,
                       this);
        return;
    case IMPrefsSaved::NotConnected:
        ShowWarningBox(notSaved,
                       u"Your nickname, welcome message and quick messages could not be saved "
                       "because you are not connected."_s,
                       this);
        return;
    case IMPrefsSaved::Refused:
        ShowWarningBox(notSaved,
                       u"Your nickname, welcome message and quick messages could not be "
                       "saved."_s,
                       this);
        return;
    case IMPrefsSaved::Failed:
        return;
    }
}

// Loads the call groups each time the user turns to their page, but not when showPage brings it
// forward.
void TfrmIMPrefs::PagesChange()
{
    if (!m_quiet && Pages->currentWidget() == GroupTab)
        GroupTab->LoadCallGroups();
}

void TfrmIMPrefs::PlaySoundWhenInvitedFldClick()
{
    InviteSoundRepeatFld->setEnabled(PlaySoundWhenInvitedFld->isChecked());
}

void TfrmIMPrefs::InviteSoundBrowseClick()
{
    browseSound(InviteSoundPathFld);
}

void TfrmIMPrefs::InviteSoundDefaultClick()
{
    // Fills in the field only; the default path is stored when OK saves the form.
    InviteSoundPathFld->setText(DefaultInviteSoundPath(m_session.programFolder));
}

void TfrmIMPrefs::InviteSoundPlayClick()
{
    playSound(InviteSoundPathFld);
}

void TfrmIMPrefs::NewMsgBrowseClick()
{
    browseSound(NewMsgSoundPathFld);
}

void TfrmIMPrefs::NewMsgDefaultClick()
{
    NewMsgSoundPathFld->setText(DefaultNewMsgSoundPath(m_session.programFolder));
}

void TfrmIMPrefs::NewMsgPlayClick()
{
    playSound(NewMsgSoundPathFld);
}

// Runs when the list's row changes: it takes in the entry being left, then shows the new one. The
// order matters, because the title and text fields still hold the old entry until the check has
// stored it.
void TfrmIMPrefs::StdMsgLstClick()
{
    if (m_quiet)
        return;
    if (!CheckQuickMessage()) {
        // The list has already moved to the new row, so the selection is put back. If row 1 has a
        // title but no text and the user clicks row 4, the box appears and row 1 is selected
        // again.
        chooseQuickMessage(m_currentStdMsg);
        return;
    }
    const int row = StdMsgLst->currentRow();
    if (row < 0)
        return;
    // Must be set before the title field changes. Its textChanged signal runs
    // StdMsgTitleFldChange, which writes to the current entry; with the old index, the new title
    // would overwrite the entry just left.
    m_currentStdMsg = row;
    SetTextWhole(StdMsgTitleFld, StdMsgLst->item(row)->text().mid(3, 55));
    SetTextWhole(StdMsgTextFld, m_stdMsgText[row]);
}

// Copies the title into the list entry on every change, so the list is up to date without leaving
// the entry. Trimming applies to the entry only; the field keeps the blanks being typed. Row 0 is
// written with number 1.
void TfrmIMPrefs::StdMsgTitleFldChange()
{
    if (m_currentStdMsg >= 0)
        StdMsgLst->item(m_currentStdMsg)
            ->setText(quickMessageEntry(m_currentStdMsg + 1,
                                        RemovePipes(StdMsgTitleFld->text().trimmed())));
}

void TfrmIMPrefs::showPage(QWidget *page)
{
    // The rollback restores the previous value of m_quiet instead of simply clearing it, so a
    // silent section may contain another one.
    const QScopedValueRollback quiet(m_quiet, true);
    Pages->setCurrentWidget(page);
}

void TfrmIMPrefs::browseSound(QLineEdit *pathField)
{
    const QString file = Prompts::instance().openFileName(u"Locate Sound File"_s, pathField->text(),
                                                          u"WAV Files (*.wav)"_s, this);
    // An empty answer leaves the path that was there before.
    if (!file.isEmpty())
        pathField->setText(file);
}

// Plays the path now in the field, so a sound can be heard before it is saved. Does nothing when
// the session has no sounds object.
void TfrmIMPrefs::playSound(const QLineEdit *pathField)
{
    if (m_session.sounds)
        m_session.sounds->play(pathField->text());
}

void TfrmIMPrefs::chooseQuickMessage(int row)
{
    const QScopedValueRollback quiet(m_quiet, true);
    StdMsgLst->setCurrentRow(row);
}
