// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presstudiowait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds a small non-modal waiting window and turns its Cancel button and the dialog's rejection
// into one cancelled() signal. Both lead to CancelBtnClick, while showOver places the window and
// brings it to the front. m_cancelled is never set back, so after a cancel the same object can be
// shown again but reports no second one.
TfrmKMDWait::TfrmKMDWait()
    // No parent: a child window would be disabled with the publisher it waits for.
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmKMDWait"_s);
    setWindowTitle(u"TAVO Mocklane"_s);
    setModal(false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    QFont tahoma(u"Tahoma"_s);
    tahoma.setPixelSize(11);
    setFont(tahoma);

    auto *title = new QLabel(u"Waiting for the TAVO Mocklane..."_s, this);
    title->setObjectName(u"Label1"_s);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *text = new QLabel(u"Please edit the picture in the Mocklane.  When you are done, close "
                            "the Studio and your picture will be updated.  If you click Cancel, "
                            "your modified picture will not be imported into the presentation."_s,
                            this);
    text->setObjectName(u"Label2"_s);
    text->setWordWrap(true);
    QPalette grey = text->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    text->setPalette(grey);

    CancelBtn = new QPushButton(u"&Cancel"_s, this);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    // Push buttons in a dialog are auto-default, so without this Enter would press Cancel and give
    // up the wait.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmKMDWait::CancelBtnClick);
    // Escape and the window manager's close both reject.
    connect(this, &QDialog::rejected, this, &TfrmKMDWait::CancelBtnClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(373, 128);
}

void TfrmKMDWait::showOver(const QWidget *owner)
{
    // Subtracting the window's own centre from the owner's puts the one over the other. At 373 by
    // 128 rect().center() is (186, 63), so an owner centred on (800, 500) gives the position (614,
    // 437). With no owner the position is left alone.
    if (owner)
        move(owner->frameGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TfrmKMDWait::CancelBtnClick()
{
    if (m_cancelled)
        return;
    // Set before the signal goes out, so a receiver that closes or rejects this window comes back
    // here and leaves at once instead of causing a second cancelled().
    m_cancelled = true;
    // The button is not connected to reject(), so on that path this call is what takes the window
    // off the screen.
    hide();
    Q_EMIT cancelled();
}
