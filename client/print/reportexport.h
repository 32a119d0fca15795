// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdevice.h"

#include <QString>
#include <QStringList>

// The file side of the print service's exports: the formats offered, how a chosen name gets
// its extension and format, and the writing of a recorded report in one of the formats.

// The save dialog's filters, in the order of the export filter index (1 PDF, 2 DOC, 3 JPEG,
// 4 XLS, 5 TXT).
QStringList ExportFilters();
// ".pdf", ".doc", ".jpg", ".xls" or ".txt" for a filter index; ".pdf" out of range.
QString ExportFilterExtension(int filterIndex);
// The chosen name with the filter's extension appended unless its fourth character from the
// end is a '.'.
QString CompleteExportName(const QString &chosen, int filterIndex);
// The name's last three characters in lower case; empty for a name shorter than five.
QString ExportFormatOf(const QString &name);
// One of "pdf", "doc", "jpg", "xls", "txt".
bool IsExportFormat(const QString &format);

// Writes the document in format to fileName; pages is the "pages to render" text (empty for
// all). JPEG writes one picture per page, fileName's base with the page's number from 1
// ("out.jpg": "out1.jpg", "out2.jpg", ...). written lists the files made. A failed write
// leaves no new or partial file (an older file of that name is left as it was) and says why
// in error. A PDF tells pagesDone each page it writes, which may stop it (false, nothing
// written).
bool WriteReportFormat(const report::ReportDocument &document, const QString &format,
                       const QString &fileName, const QString &pages, QStringList *written,
                       QString *error, const report::PagesDone &pagesDone = {});

// The body of a mail that carries a PDF report: where to get a reader for it.
QString PdfMailNote();
