// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/delayedprogress.h"


namespace report {
class ReportCanvas;
}

// The "Report Status" window of a report being drawn: "Generating page N" and Cancel. A long
// presentation takes seconds to draw on the interface thread; the window (a DelayedProgress,
// modal to the program, so nothing starts a second run) comes up once a run has lasted
// DelayedProgress::showAfter, and Cancel aborts the canvas at the next page: the run then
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

private:
    report::ReportCanvas &m_canvas;
    DelayedProgress m_progress;
};
