// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"
#include "tests/support/externaltool.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Shared by the document writers' tests: hand-built documents and the outside tools that
// read what the writers wrote.
//
//   report::ReportDocument doc = writertest::SampleDocument();
//   ASSERT_TRUE(report::RtfReportWriter().write(doc, {}, path));
//   ToolRun run = writertest::ConvertWithOffice({path}, "pdf", outDir);
namespace writertest {

// A text whose width, ascent and descent are measured as the canvas measures them.
report::ReportItem Text(double x, double baseline, const QString &text,
                        const report::ReportFont &font);
// The same text ending at right.
report::ReportItem TextEndingAt(double right, double baseline, const QString &text,
                                const report::ReportFont &font);
// A text with a given width, for layouts that must not depend on font metrics.
report::ReportItem FixedText(double x, double baseline, const QString &text, double width);

report::ReportFont SansFont(double points = 10, bool bold = false);
report::ReportFont SerifFont(double points = 10);

// Two pages, the second landscape. Page 1: a bold 14-point title at (0.5, 0.9); a rule at
// y 1.3; headings "Item" (0.5) and "Amount" (5.2, bold) on baseline 1.5; then three rows at
// 1.7, 1.9, 2.1 with a serif label at 0.5 and an amount ending at 6.0 ("12.50", "1234.00",
// "7.25"); a grey rectangle (0.4, 2.4)-(3.0, 2.8) with "Shaded" at (0.5, 2.65). Page 2:
// "Second page" at (0.5, 0.8) with "99.00" ending at 6.0, "Code" (0.5) and "007" (2.0) at
// 1.0, and a 4 x 4 red picture at (7.0, 0.5)-(7.25, 0.75). The texts carry & < > " é €
// braces and a backslash.
report::ReportDocument SampleDocument();

inline const QString SampleTitle = QStringLiteral("Sales & <Summary>");
inline const QString SampleLabels[3]
    = { QStringLiteral("Caf\u00e9 \"Noir\""), QStringLiteral("Price \u20ac {net} \\ gross"),
        QStringLiteral("A < B > C") };

// One headless LibreOffice run converting all the files to the format into outDir, with a
// private profile and a 60-second time-out.
ToolRun ConvertWithOffice(const QStringList &files, const QString &format, const QString &outDir);

// Rows of comma-separated fields with double-quote quoting, as LibreOffice writes them.
QList<QStringList> ParseCsv(const QString &text);

} // namespace writertest
