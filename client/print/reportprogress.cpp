// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/reportprogress.h"

#include "platform/report/reportcanvas.h"

#include <QApplication>

ReportProgress::ReportProgress(report::ReportCanvas &canvas, QWidget *parent)
    : m_canvas(canvas)
    , m_progress(QStringLiteral("Report Status"), parent ? parent : QApplication::activeWindow())
{
    m_canvas.SetPageStarted([this](int page) {
        // The page count is known only at the end: a busy bar.
        if (!m_progress.step(QStringLiteral("Generating page %1").arg(page), 0, 0))
            m_canvas.Abort();
    });
}

ReportProgress::~ReportProgress()
{
    m_canvas.SetPageStarted({});
}
