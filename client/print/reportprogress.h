// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/delayedprogress.h"

// The "Report Status" window of a report being drawn and written: "Generating page N" while
// the owner draws, then "Writing page N of M" while the recorded pages go to their file. A long
// presentation takes seconds to draw and seconds more to write on the interface thread; the
// window (a DelayedProgress, modal to the program, so nothing starts a second run) comes up
// once a run has lasted DelayedProgress::showAfter and stays until the run is done; Cancel
// stops the run at the next page, which then produces and writes nothing.
//
//   ReportProgress progress;                      // before what the run holds, so it goes last
//   canvas.SetPageStarted([&](int page) { if (!progress.pageStarted(page)) canvas.Abort(); });
//   ...
//   WritePdf(document, file, {}, &error, [&](int done, int count) {
//       return progress.pageWritten(done, count); });
class ReportProgress
{
public:
    // Shown over parent, by default the active window.
    explicit ReportProgress(QWidget *parent = nullptr);

    // False once Cancel was clicked.
    bool pageStarted(int page);
    bool pageWritten(int done, int count);
    bool cancelled() const { return m_progress.cancelled(); }

private:
    DelayedProgress m_progress;
};
