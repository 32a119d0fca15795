// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/suppliermessagedialog.h"

#include "client/base/messageboxes.h"
#include "client/net/tcm.h"
#include "client/catalog/suppliermemo.h"
#include "platform/prompts.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

// Holds the shared controls and leaves their layout, and the sending behind SendBtn, to the
// derived dialog. The Cancel button and reject both lead to CancelBtnClick, which asks before a
// typed message is lost. ReadyToSend belongs before the server call; after it, ReportNotSent
// leaves the dialog open and CloseDialog ends it without a question.
SupplierMessageDialog::SupplierMessageDialog(QWidget *owner, const QString &sendCaption)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Msg(new QPlainTextEdit(this))
    , SendBtn(new QPushButton(sendCaption, this))
    , CancelBtn(new QPushButton(u"&Cancel"_s, this))
{
    LimitMemo(Msg, MaxMessageLength, true);
    // Buttons in a QDialog are auto-default unless told otherwise; with this off on both, the
    // Enter key neither sends nor cancels.
    CancelBtn->setAutoDefault(false);
    SendBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &SupplierMessageDialog::CancelBtnClick);
}

QHBoxLayout *SupplierMessageDialog::ButtonRow()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SendBtn);
    buttons->addWidget(CancelBtn);
    return buttons;
}

void SupplierMessageDialog::CancelBtnClick()
{
    if (!IsMemoBlank(Msg)
        && !Prompts::instance().question(u"Are you sure?"_s,
                                         u"Are you sure you want to cancel this message?"_s, this,
                                         Prompts::Answer::No))
        return;
    CloseDialog(Rejected);
}

void SupplierMessageDialog::reject()
{
    // QDialog brings Escape and the close button of a visible dialog here. The base reject is not
    // called, so the dialog stays open when the user declines.
    CancelBtnClick();
}

bool SupplierMessageDialog::ReadyToSend()
{
    // The blank test comes first, so an empty message does not start a connection attempt.
    if (IsMemoBlank(Msg)) {
        ShowInfoBox(u"No Message Entered"_s,
                    u"Please type a message before clicking the Send button.  If you do not want "
                    "to send a message, click Cancel."_s,
                    this);
        return false;
    }
    if (!CM || !CM->EnsureConnected()) {
        ShowInfoBox(u"Message Not Sent"_s,
                    u"Your message was not sent because a connection could not be made."_s, this);
        return false;
    }
    return true;
}

void SupplierMessageDialog::ReportNotSent(const QString &serverText)
{
    ShowWarningBox(u"Message not sent"_s,
                   serverText.isEmpty() ? u"Your message could not be sent.  Please try again."_s
                                        : serverText,
                   this);
}

void SupplierMessageDialog::CloseDialog(DialogCode result)
{
    // Going to done directly matters: reject would lead back to CancelBtnClick and ask the
    // question again.
    QDialog::done(result);
}
