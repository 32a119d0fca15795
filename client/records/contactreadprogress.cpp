// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/contactreadprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

// How often the window is drawn and its Cancel read: events each record would cost more than
// the record.
constexpr int kEventsMs = 50;
// The bar's steps: a text of up to 16 MB in thousandths.
constexpr int kBarSteps = 1000;

} // namespace

ContactReadProgress::ContactReadProgress(QWidget *parent)
    : m_parent(parent)
{
    m_started.start();
}

ContactReadProgress::~ContactReadProgress()
{
    delete m_dialog;
}

bool ContactReadProgress::step(qsizetype done, qsizetype total)
{
    if (m_cancelled)
        return false;
    if (!m_dialog) {
        if (m_started.elapsed() < showAfter.count())
            return true;
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(QStringLiteral("Reading Contacts"));
        m_dialog->setLabelText(QStringLiteral("Reading the contacts file..."));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setRange(0, kBarSteps);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    } else if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventsMs) {
        return true;
    }
    m_dialog->setValue(total > 0 ? int(qMin<qint64>(kBarSteps, done * kBarSteps / total)) : 0);
    // The window is modal: only it takes input while the read runs, and Cancel is read here.
    QCoreApplication::processEvents();
    m_sinceEvents.start();
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}
