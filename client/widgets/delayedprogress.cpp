// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/delayedprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr int kEventsMs = 50;
// The bar's steps when the total is known: thousandths.
constexpr int kBarSteps = 1000;

} // namespace

DelayedProgress::DelayedProgress(const QString &title, QWidget *parent)
    : m_title(title)
    , m_parent(parent)
{
    m_started.start();
}

DelayedProgress::~DelayedProgress()
{
    delete m_dialog;
}

bool DelayedProgress::step(const QString &label, qint64 done, qint64 total)
{
    if (m_cancelled)
        return false;
    if (!m_dialog) {
        if (m_started.elapsed() < showAfter.count())
            return true;
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(m_title);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    if (!label.isEmpty() && label != m_dialog->labelText())
        m_dialog->setLabelText(label);
    // A modal progress window's setValue runs the event loop itself: the bar moves with the
    // events, not with every step.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventsMs) {
        m_cancelled = m_dialog->wasCanceled();
        return !m_cancelled;
    }
    if (total > 0) {
        m_dialog->setRange(0, kBarSteps);
        m_dialog->setValue(int(qBound(qint64(0), done * kBarSteps / total, qint64(kBarSteps))));
    } else {
        m_dialog->setRange(0, 0);
    }
    // The window is modal: only it takes input while the work runs, and Cancel is read here.
    QCoreApplication::processEvents();
    m_sinceEvents.start();
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}
