// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include "platform/freedmemory.h"

#include <chrono>
#include <functional>

class QProgressDialog;
class QWidget;

// The progress window of work done on the interface thread that may take seconds (drawing a
// report, reading a contacts file, a spell check over every item): it comes up once the work
// has lasted showAfter, so short runs show nothing; it is modal, so nothing starts a second run
// meanwhile, and it keeps the program painting. Each step draws it and reads its Cancel at most
// every 50 ms, since events on every step would cost more than the step. Work that lasted
// that long has mostly freed what it held by the time it ends (pictures decoded, pages
// written): the end gives the heap's free memory back to the system (longWorkEnded).
//
//   DelayedProgress progress(QStringLiteral("Report Status"), window);
//   while (more)
//       if (!progress.step(QStringLiteral("Generating page %1").arg(page), 0, 0))
//           break; // Cancel
class DelayedProgress
{
public:
    // Whether the window offers Cancel: work that cannot be undone part-way runs to its end.
    enum class Cancel { Offered, NotOffered };

    DelayedProgress(const QString &title, QWidget *parent, Cancel cancel = Cancel::Offered);
    // Closes the window; after work that lasted showAfter, calls longWorkEnded.
    ~DelayedProgress();

    DelayedProgress(const DelayedProgress &) = delete;
    DelayedProgress &operator=(const DelayedProgress &) = delete;

    // One step of the work: label (kept when empty) and how far it has come (a total of 0 shows
    // a busy bar). False once Cancel was clicked.
    bool step(const QString &label, qint64 done, qint64 total);
    bool cancelled() const { return m_cancelled; }
    // Closes the window now, before a box: nothing is asked or told beside a window saying the
    // work goes on. A later step opens it again (ProgressClosingPrompts closes it for every box).
    // Asked from the events a step runs, it hides the window, which goes as that step ends.
    void close();

    // How long work runs before the window shows, and how often a step runs the events.
    static inline std::chrono::milliseconds showAfter { 500 };
    static inline std::chrono::milliseconds eventsEvery { 50 };
    // Called as long work ends (ReturnFreedMemory; tests count the calls).
    static inline std::function<void()> longWorkEnded = ReturnFreedMemory;

private:
    QString m_title;
    QString m_label;
    Cancel m_cancel;
    QPointer<QWidget> m_parent;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceEvents;
    // Guarded: the window goes with its parent, which may be deleted during the events.
    QPointer<QProgressDialog> m_dialog;
    // Set as Cancel is clicked, so it outlives the window.
    bool m_cancelled = false;
    // While a step runs the events, a close only hides the window (see step).
    bool m_inEvents = false;
    bool m_closedInEvents = false;

    // Keeps a Cancel the window holds while it is still there.
    void readCancel();
};
