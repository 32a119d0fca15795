// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <chrono>

class QProgressDialog;
class QWidget;

// The "Reading Contacts" window of a contacts file being read for the import: how far the read
// has come, and Cancel. A large file takes a second or more to read on the interface thread;
// the window comes up once a read has lasted showAfter, keeps the program painting (modal, so
// nothing starts a second read) and its Cancel stops the read, which then lists nothing.
//
//   ContactReadProgress progress(dialog);
//   ReadContactFile(source, bytes, [&](qsizetype done, qsizetype total) {
//       return progress.step(done, total);
//   });
class ContactReadProgress
{
public:
    explicit ContactReadProgress(QWidget *parent);
    ~ContactReadProgress();

    ContactReadProgress(const ContactReadProgress &) = delete;
    ContactReadProgress &operator=(const ContactReadProgress &) = delete;

    // A ContactReadStep: false once Cancel was clicked.
    bool step(qsizetype done, qsizetype total);
    bool cancelled() const { return m_cancelled; }

    // How long a read runs before the window shows; shorter reads show none.
    static inline std::chrono::milliseconds showAfter { 500 };

private:
    QPointer<QWidget> m_parent;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceEvents;
    QProgressDialog *m_dialog = nullptr;
    bool m_cancelled = false;
};
