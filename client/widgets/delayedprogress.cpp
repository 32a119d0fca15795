// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/delayedprogress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QScopeGuard>

namespace {

// The bar's steps when the total is known: thousandths.
constexpr int kBarSteps = 1000;

// A window without Cancel that Escape and the window's close button leave up as well: it is
// modal, and gone it would let the window under it take input while the work runs.
class UncancellableDialog : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;

    void reject() override { }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

DelayedProgress::DelayedProgress(const QString &title, QWidget *parent, Cancel cancel)
    : m_title(title)
    , m_cancel(cancel)
    , m_parent(parent)
{
    m_started.start();
}

DelayedProgress::~DelayedProgress()
{
    delete m_dialog.data();
    if (m_started.elapsed() >= showAfter.count() && longWorkEnded)
        longWorkEnded();
}

bool DelayedProgress::step(const QString &label, qint64 done, qint64 total)
{
    if (m_cancelled)
        return false;
    if (!m_dialog) {
        if (m_started.elapsed() < showAfter.count())
            return true;
        if (m_cancel == Cancel::Offered) {
            m_dialog = new QProgressDialog(m_parent);
            // Kept as it is clicked: by the time the step looks, a box may have closed the
            // window, or its parent's deletion taken it along.
            QObject::connect(m_dialog.data(), &QProgressDialog::canceled, m_dialog.data(),
                             [this] { m_cancelled = true; });
        } else {
            m_dialog = new UncancellableDialog(m_parent);
            m_dialog->setCancelButton(nullptr);
        }
        m_dialog->setWindowTitle(m_title);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    // Kept for a window opened again after close.
    if (!label.isEmpty())
        m_label = label;
    if (m_label != m_dialog->labelText())
        m_dialog->setLabelText(m_label);
    // A modal progress window's setValue runs the event loop itself: the bar moves with the
    // events, not with every step.
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < eventsEvery.count()) {
        readCancel();
        return !m_cancelled;
    }
    {
        // A box asked from elsewhere during these events (a server's push, a connection's
        // error) closes the window from inside them, even from inside its own setValue: it is
        // only hidden then, and goes once the events are over.
        m_inEvents = true;
        const auto eventsOver = qScopeGuard([this] { m_inEvents = false; });
        if (total > 0) {
            m_dialog->setRange(0, kBarSteps);
            m_dialog->setValue(
                    int(qBound(qint64(0), done * kBarSteps / total, qint64(kBarSteps))));
        } else {
            m_dialog->setRange(0, 0);
        }
        // The window is modal: only it takes input while the work runs, and Cancel is read here.
        QCoreApplication::processEvents();
    }
    m_sinceEvents.start();
    // The window may have gone with its parent during the events: it is not touched then.
    readCancel();
    if (m_closedInEvents)
        close();
    return !m_cancelled;
}

void DelayedProgress::close()
{
    readCancel();
    if (m_dialog && m_inEvents) {
        m_dialog->hide();
        m_closedInEvents = true;
        return;
    }
    delete m_dialog.data();
    m_dialog = nullptr;
    m_closedInEvents = false;
    // The window opened again at the next step is drawn at once.
    m_sinceEvents.invalidate();
}

void DelayedProgress::readCancel()
{
    if (m_dialog && m_dialog->wasCanceled())
        m_cancelled = true;
}
