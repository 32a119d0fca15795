// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprinting.h"

#include <QLabel>
#include <QVBoxLayout>

// Shows a small notice and keeps another window disabled for as long as the notice is visible.
// Showing disables that window and remembers it; hiding or destroying the notice enables it again.
// There is no close button, as the window flags leave it out.
TfrmPrinting::TfrmPrinting(QWidget *mainWindow, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mainWindow(mainWindow)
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
    // Once this destructor has run, the base class can no longer reach this class's hideEvent, so
    // the window is released here.
    enableMainWindow();
}

void TfrmPrinting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window that is already disabled isn't recorded, so hiding won't enable what something else
    // had disabled.
    if (m_mainWindow && m_mainWindow != this && m_mainWindow->isEnabled()) {
        m_mainWindow->setEnabled(false);
        m_disabled = m_mainWindow;
    }
}

void TfrmPrinting::hideEvent(QHideEvent *event)
{
    enableMainWindow();
    QDialog::hideEvent(event);
}

void TfrmPrinting::enableMainWindow()
{
    // The pointer is null when nothing was disabled, after an earlier call, or when the window has
    // been destroyed, so repeated calls do nothing.
    if (m_disabled)
        m_disabled->setEnabled(true);
    m_disabled = nullptr;
}
