// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <chrono>

class QProgressDialog;
class QWidget;

namespace report {
class ReportCanvas;
}

// The "Report Status" window of a report being drawn: "Generating page N" and Cancel. A long
// presentation takes seconds to draw on the interface thread; the window comes up once a run
// has lasted showAfter, keeps the program painting (modal to the window that started the run,
// so nothing starts a second one), and Cancel aborts the canvas at the next page: the run then
// produces and writes nothing.
//
//   report::ReportCanvas canvas(device);
//   ReportProgress progress(canvas);   // before BeginDoc
class ReportProgress
{
public:
    explicit ReportProgress(report::ReportCanvas &canvas, QWidget *parent = nullptr);
    ~ReportProgress();

    ReportProgress(const ReportProgress &) = delete;
    ReportProgress &operator=(const ReportProgress &) = delete;

    // How long a run draws before the window shows; runs shorter than this show none.
    static inline std::chrono::milliseconds showAfter { 500 };

private:
    void pageStarted(int page);

    report::ReportCanvas &m_canvas;
    QPointer<QWidget> m_parent;
    QElapsedTimer m_started;
    QProgressDialog *m_dialog = nullptr;
};
