// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QList>
#include <QString>

namespace report {

// Writes a report as a spreadsheet (the ".xls" export): one worksheet, "Report", with the
// pages following each other. The content is an OOXML workbook whatever the name says: the
// old binary format has no maintained writer, and Excel and LibreOffice both open it by its
// content (Excel after a note that format and name differ).
//
// Texts become cells; pictures are left out ("no images"): a sheet could only float them
// over the cells. Texts whose baselines agree share a row (ArrangeTextRows). Columns gather
// the texts whose left edges agree across all pages; texts flush right in a column of their
// own edges (amounts) form a column of their own, joined to the nearest left-edge column
// whose texts overlap theirs when the two never share a row (a heading over amounts). Texts
// printed into table cells line up by their cells' left edges, so a table's columns stay
// columns however wide or centred their texts are. Two texts that meet in one cell are joined
// with a blank.
//
// A text is a number cell only when the whole of it is a plain decimal number ("-12.50",
// never "1,200", "$5" or "007", which would lose their look) of at most 15 digits; it keeps
// its decimals as its number format. Every cell keeps its text's font (face, size, bold,
// italic, underline, colour); flush-right texts are right-aligned, table cells keep their
// justification. Columns are as wide as their widest text; rows keep the reader's automatic
// height.
class XlsReportWriter
{
public:
    // Pages are numbers from 1, empty for all. An empty selection writes an empty worksheet.
    bool write(const ReportDocument &document, const QList<int> &pages, const QString &fileName,
               QString *error = nullptr) const;
};

} // namespace report
