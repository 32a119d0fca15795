// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmlogin.h"

#include "client/widgets/formstyle.h"

#include "client/base/messageboxes.h"
#include "common/serviceinfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Asks for a login and holds the outcome until the caller reads it. Typing in either edit runs
// EditChange(), which decides whether OK can be clicked, while Enter goes through eventFilter()
// from the ID to the password and from there to OKBtnClick(). The dialog can end by OK, Cancel,
// Escape or the timer; m_cancelled starts out true, so only OKBtnClick() turns the result into a
// login. The results are set just before the dialog closes and mean nothing earlier.
constexpr int LoginIdMaxLength = 30;
constexpr int PasswordMaxLength = 20;
// In milliseconds: 300000 / 1000 / 60 gives the five minutes.
constexpr int WaitMs = 300000;
constexpr int TextWidth = 340;

// Plain text is forced because a QLabel otherwise guesses the format, and a text that looks like
// markup would be rendered instead of shown.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TfrmLogin::TfrmLogin(QWidget *owner, bool retry, const QString &loginId, bool savePassword)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Label1(plainLabel(tr("Please enter your Login ID and Password.  Login IDs are configured "
                           "by your administrator in %1.")
                            .arg(MemberWebSite()),
                        this))
    , Label2(plainLabel(tr("Login ID:"), this))
    , Label3(plainLabel(tr("Password:"), this))
    , uid(new QLineEdit(this))
    , pwd(new QLineEdit(this))
    , SavePwd(new QCheckBox(tr("Don't ask this again (login automatically)"), this))
    , BadMsg(plainLabel(tr("Incorrect login information.  Please try again..."), this))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
    , WaitTimer(new QTimer(this))
{
    setWindowTitle(tr("Login"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(TextWidth);

    StyleBadNotice(BadMsg);
    BadMsg->setVisible(retry);

    // The limit comes before the text, so a stored ID of 35 characters is cut to its first 30
    // here.
    uid->setMaxLength(LoginIdMaxLength);
    uid->setText(loginId);
    StylePasswordEdit(pwd, PasswordMaxLength);
    Label2->setBuddy(uid);
    Label3->setBuddy(pwd);
    SavePwd->setChecked(savePassword);
    uid->installEventFilter(this);
    pwd->installEventFilter(this);

    OKBtn->setEnabled(false);
    // Enter is handled by the edits' filter, so no button may take it as well.
    OKBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(Label2, uid);
    fields->addRow(Label3, pwd);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addWidget(SavePwd);
    layout->addWidget(BadMsg, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Sets the first state of OK, since the signals are not connected yet. It also hides the
    // notice, so the retry state has to be put back after it.
    EditChange();
    BadMsg->setVisible(retry);

    connect(uid, &QLineEdit::textChanged, this, &TfrmLogin::EditChange);
    connect(pwd, &QLineEdit::textChanged, this, &TfrmLogin::EditChange);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmLogin::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmLogin::CancelBtnClick);
    WaitTimer->setSingleShot(true);
    connect(WaitTimer, &QTimer::timeout, this, &TfrmLogin::WaitTimerTimer);
    WaitTimer->start(WaitMs);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // they must not move the focus.
    if (!event->spontaneous())
        FormShow();
}

bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == uid) {
            pwd->setFocus();
            return true;
        }
        if (watched == pwd) {
            OKBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With an ID filled in and no password yet, only the password is left to type, so the focus goes
// there; otherwise it starts at the ID.
void TfrmLogin::FormShow()
{
    if (!uid->text().isEmpty() && pwd->text().isEmpty())
        pwd->setFocus();
    else
        uid->setFocus();
}

void TfrmLogin::EditChange()
{
    BadMsg->hide();
    OKBtn->setEnabled(!uid->text().isEmpty() && !pwd->text().isEmpty());
}

// Both texts are trimmed, so " anna " is returned as "anna", and the colon test sees the trimmed
// ID. The timer stops before accept(), or its warning could still come up after the login was
// given.
void TfrmLogin::OKBtnClick()
{
    m_loginId = uid->text().trimmed();
    m_password = pwd->text().trimmed();
    // A Login ID with ':' never logs in without the dialog.
    m_savePassword = SavePwd->isChecked() && !m_loginId.contains(u':');
    m_cancelled = false;
    WaitTimer->stop();
    accept();
}

void TfrmLogin::CancelBtnClick()
{
    m_cancelled = true;
    WaitTimer->stop();
    reject();
}

// Ends like Cancel: the caller finds Cancelled() true and cannot tell a timeout from a click.
void TfrmLogin::WaitTimerTimer()
{
    WaitTimer->stop();
    ShowWarningBox(tr("Connection time exceeded"),
                   tr("You have exceeded the amount of time that the server will wait for a "
                      "password.  Please click OK to re-connect and try again."));
    m_cancelled = true;
    reject();
}
