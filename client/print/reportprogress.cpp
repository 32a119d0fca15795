// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/reportprogress.h"

#include <QApplication>

ReportProgress::ReportProgress(QWidget *parent)
    : m_progress(QStringLiteral("Report Status"), parent ? parent : QApplication::activeWindow())
{ }

bool ReportProgress::pageStarted(int page)
{
    // The page count is known only at the end: a busy bar.
    return m_progress.step(QStringLiteral("Generating page %1").arg(page), 0, 0);
}

bool ReportProgress::pageWritten(int done, int count)
{
    return m_progress.step(QStringLiteral("Writing page %1 of %2").arg(done).arg(count), done,
                           count);
}
