// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmacctinfo.h"

#include "client/base/settings.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "common/serviceinfo.h"
#include "common/win1252codec.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shows account data in read-only boxes on two tabs and writes nothing back. Each time the window
// becomes active, changeEvent leads through FormActivate to LoadAccountInfo, which connects if
// needed, asks the server and fills the boxes. A failed load closes the window through a queued
// reject. The flag m_activating keeps a load from starting inside another one, since connecting
// can itself move the activation.
constexpr int kBoxWidth = 320;

// Read-only rather than disabled, so the text can still be selected and copied; the grey base
// shows that it cannot be edited.
QLineEdit *readOnlyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setMinimumWidth(kBoxWidth);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    box->setPalette(palette);
    return box;
}

QLabel *noteLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The boxes take the tab pages as parents in the initializer list, so both pages must be declared
// before the boxes in the class: members are initialized in declaration order. The pages start
// without a parent, and addTab hands them to the tab widget.
TfrmAcctInfo::TfrmAcctInfo(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , PageControl1(new QTabWidget(this))
    , AcctTab(new QWidget)
    , CoInfoTab(new QWidget)
    , AcctID(readOnlyBox(AcctTab))
    , mainacct(readOnlyBox(AcctTab))
    , subtype(readOnlyBox(AcctTab))
    , coname(readOnlyBox(CoInfoTab))
    , contact(readOnlyBox(CoInfoTab))
    , addr1(readOnlyBox(CoInfoTab))
    , addr2(readOnlyBox(CoInfoTab))
    , phone(readOnlyBox(CoInfoTab))
    , fax(readOnlyBox(CoInfoTab))
    , email(readOnlyBox(CoInfoTab))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , CancelBtn(new QPushButton(tr("&Cancel"), this))
{
    setWindowTitle(tr("Account and Contact Information"));

    auto *acct = new QVBoxLayout(AcctTab);
    acct->addWidget(noteLabel(tr("This page contains information regarding your TAVO account.  "
                                 "If you have any questions, please feel free to let us know."),
                              AcctTab));
    auto *acctForm = new QFormLayout;
    acctForm->addRow(tr("TAVO Account #:"), AcctID);
    acctForm->addRow(tr("Main Account #:"), mainacct);
    acctForm->addRow(tr("Subscription Type:"), subtype);
    acct->addLayout(acctForm);
    acct->addStretch();

    auto *coInfo = new QVBoxLayout(CoInfoTab);
    coInfo->addWidget(noteLabel(
        tr("This page contains your account's main company information.  Changes to it affect "
           "all of your TAVO services.  To make changes, please visit %1.")
            .arg(MemberWebSite()),
        CoInfoTab));
    auto *coForm = new QFormLayout;
    coForm->addRow(tr("Company Name:"), coname);
    coForm->addRow(tr("Contact Name:"), contact);
    coForm->addRow(tr("Address:"), addr1);
    coForm->addRow(tr("City, State, Zip:"), addr2);
    addr2->setToolTip(tr("use the form City, ST Zip"));
    coForm->addRow(tr("Phone:"), phone);
    coForm->addRow(tr("Fax:"), fax);
    coForm->addRow(tr("E-Mail:"), email);
    coInfo->addLayout(coForm);
    coInfo->addStretch();

    PageControl1->addTab(AcctTab, tr("&Account Information"));
    PageControl1->addTab(CoInfoTab, tr("Co&ntact Information"));
    // Works only for a page that has been added, so it follows the addTab calls.
    PageControl1->setCurrentWidget(AcctTab);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for, which the minimum box width helps to set, and
    // cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmAcctInfo::LoadAccountInfo()
{
    // The null test comes first because EnsureConnected is called through the pointer.
    if (!CM || !CM->EnsureConnected())
        return false;
    const ServerCall<AccountInfo> info = calls::accountInfo(*CM);
    // Leaves before any box is written, so text from an earlier load stays whole.
    if (!info.answered())
        return false;
    const AccountInfo &a = info.value;

    // Pairs each box with its reply field. The entries hold references into info, which therefore
    // has to live until the loop ends.
    const struct
    {
        QLineEdit *box;
        const QByteArray &text;
    } boxes[] = {
        { coname, a.companyName }, { contact, a.contact },      { addr1, a.address },
        { addr2, a.cityLine },     { phone, a.phone },          { fax, a.fax },
        { email, a.email },        { subtype, a.subscription }, { mainacct, a.mainAccount },
    };
    for (const auto &b : boxes) {
        // The reply holds Windows-1252 bytes, so they are decoded before display; reading them as
        // UTF-8 would spoil accented letters.
        b.box->setText(Win1252Codec::toUnicode(b.text));
        // A text longer than its box shows its start.
        b.box->setCursorPosition(0);
    }
    // The account number comes from the local settings, not from the reply.
    AcctID->setText(QString::number(Settings.CompanyID));
    return true;
}

void TfrmAcctInfo::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The same event type reports both gaining and losing activation; only the gain loads.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmAcctInfo::FormActivate()
{
    // The login dialog of the connect takes the activation away and gives it back.
    if (m_activating)
        return;
    // Set before the load and cleared right after it, so an activation during the connect returns
    // at the test above while a later one reads the account again.
    m_activating = true;
    const bool loaded = LoadAccountInfo();
    m_activating = false;
    // Queued, so the window closes from the event loop once this activation event has been
    // handled, not from within it.
    if (!loaded)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}
