// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/reportprogress.h"

#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QProgressDialog>

ReportProgress::ReportProgress(report::ReportCanvas &canvas, QWidget *parent)
    : m_canvas(canvas)
    , m_parent(parent ? parent : QApplication::activeWindow())
{
    m_started.start();
    m_canvas.SetPageStarted([this](int page) { pageStarted(page); });
}

ReportProgress::~ReportProgress()
{
    m_canvas.SetPageStarted({});
    delete m_dialog;
}

void ReportProgress::pageStarted(int page)
{
    if (!m_dialog) {
        if (m_started.elapsed() < showAfter.count())
            return;
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(QStringLiteral("Report Status"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setRange(0, 0); // the page count is known only at the end
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->show();
    }
    m_dialog->setLabelText(QStringLiteral("Generating page %1").arg(page));
    // The window is modal: only it takes input while the run paints and reads its Cancel.
    QCoreApplication::processEvents();
    if (m_dialog->wasCanceled())
        m_canvas.Abort();
}
