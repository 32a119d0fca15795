// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmconnect.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmConnect *frmConnect = nullptr;

namespace {

constexpr int WindowWidth = 300;

} // namespace

TfrmConnect::TfrmConnect(QWidget *owner, bool &cancelled)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Msg(new QLabel(tr("Connecting...  Please Wait..."), this))
    , ProgressBar(new QProgressBar(this))
    , CancelBtn(new QPushButton(tr("Cancel"), this))
    , m_cancelled(cancelled)
{
    m_cancelled = false;
    setWindowTitle(tr("Connecting..."));
    Msg->setTextFormat(Qt::PlainText);
    Msg->setWordWrap(true);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    CancelBtn->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Msg);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
    setFixedWidth(WindowWidth);

    connect(CancelBtn, &QPushButton::clicked, this, &TfrmConnect::CancelBtnClick);
}

void TfrmConnect::SetProgress(int position, int max)
{
    ProgressBar->setMaximum(std::max(max, 1));
    ProgressBar->setValue(std::clamp(position, 0, ProgressBar->maximum()));
}

// Esc lands here; the window stays until the connect has seen the flag and closes it.
void TfrmConnect::reject()
{
    if (!CancelBtn->isHidden())
        CancelBtnClick();
}

// The window has no close button; a close from elsewhere counts as Cancel.
void TfrmConnect::closeEvent(QCloseEvent *event)
{
    event->ignore();
    reject();
}

void TfrmConnect::CancelBtnClick()
{
    m_cancelled = true;
    Q_EMIT cancelRequested();
}
