// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmwait.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a titled waiting box whose Cancel button, Esc and close request all end in reject, which
// runs the caller's function instead of closing the dialog.
TfrmWait::TfrmWait(QWidget *owner, std::function<void()> cancel)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_cancel(std::move(cancel))
{
    setWindowTitle(tr("Please Wait..."));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    CancelBtn = buttons->button(QDialogButtonBox::Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Waiting for the server..."), this));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmWait::reject);
}

// The window stays until the connection has ended the wait and destroys it.
void TfrmWait::reject()
{
    // QDialog::reject is deliberately not called, since it would hide the window. The function
    // must not be empty, or this call throws.
    m_cancel();
}

void TfrmWait::closeEvent(QCloseEvent *event)
{
    // Refusing the event keeps the window open while the cancel takes effect.
    event->ignore();
    reject();
}
