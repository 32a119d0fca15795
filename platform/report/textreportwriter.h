// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QList>
#include <QString>

namespace report {

// Writes a report as plain text: each page laid on a character grid, a line of dashes
// between pages. Columns come from x at the pitch of 10-point monospaced text (12 per inch),
// lines from baselines at its line pitch (6 per inch); a page starts at its first line of
// text. A baseline that rounds onto a line already used takes the next line, and a text that
// would touch the one before it on its line moves right to leave one blank. Texts that line
// up on their right edges (ArrangeTextRows) are placed by that edge, so amounts stay flush.
// Graphics and pictures have no place in plain text and are left out.
//
// The file is UTF-8 without a byte-order mark, lines ending in CR LF: the files are opened
// on Windows as often as here, and every editor on either side reads that.
class TextReportWriter
{
public:
    static constexpr double CharPitch = 1.0 / 12; // inches
    static constexpr double LinePitch = 1.0 / 6;

    // Pages are numbers from 1, empty for all. An empty selection writes an empty file.
    bool write(const ReportDocument &document, const QList<int> &pages, const QString &fileName,
               QString *error = nullptr) const;

    // The text of the file, as write puts it.
    QString text(const ReportDocument &document, const QList<int> &pages) const;
};

} // namespace report
