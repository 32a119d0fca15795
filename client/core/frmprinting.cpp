// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/frmprinting.h"

#include "client/core/frmmain.h"

#include <QLabel>
#include <QVBoxLayout>

// Shows a small "Printing..." box and keeps the main window disabled while it is up. showEvent
// disables the main window only if it finds it enabled, and notes it in m_disabled; a window that
// was already disabled is left for others to enable. hideEvent and the destructor both undo this
// through enableMainWindow.
TfrmPrinting::TfrmPrinting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPrinting"));
    setWindowTitle(QStringLiteral("Printing..."));
    auto *text = new QLabel(QStringLiteral("Printing..."), this);
    text->setObjectName(QStringLiteral("PrintingLabel"));
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 20, 40, 20);
    layout->addWidget(text);
}

TfrmPrinting::~TfrmPrinting()
{
    // The base destructor no longer reaches the hideEvent override, so a box destroyed while
    // visible has to release the main window here.
    enableMainWindow();
}

void TfrmPrinting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (frmMain && static_cast<QWidget *>(frmMain) != this && frmMain->isEnabled()) {
        frmMain->setEnabled(false);
        m_disabled = frmMain;
    }
}

void TfrmPrinting::hideEvent(QHideEvent *event)
{
    enableMainWindow();
    QDialog::hideEvent(event);
}

void TfrmPrinting::enableMainWindow()
{
    if (m_disabled)
        m_disabled->setEnabled(true);
    // Forgetting the window makes the second call, from the destructor after a hide, do nothing.
    m_disabled = nullptr;
}
