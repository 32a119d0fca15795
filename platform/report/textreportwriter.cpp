// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/textreportwriter.h"

#include "platform/report/reportfilesave.h"
#include "platform/report/reportpageselection.h"
#include "platform/report/reporttextrows.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Lays a report out as plain text on a grid of character cells. text() walks the texts that
// ArrangeTextRows has put in page, row and left-to-right order, with one cursor running through
// all pages, and turns baselines into grid lines and text edges into columns. Texts that would
// collide are moved down or to the right instead of overwriting each other. A row of dashes
// separates the pages, and write saves the result as UTF-8.
const QString LineEnd = QStringLiteral("\r\n");

// One grid line per character cell; control characters would break the grid.
QString GridText(const QString &text)
{
    QString result = text;
    for (QChar &ch : result) {
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator
            || ch == QChar::ParagraphSeparator)
            ch = QLatin1Char(' ');
    }
    return result;
}

int GridIndex(double inches, double pitch)
{
    // Positions off the page's top or left end up at 0, and the upper limit bounds the padding one
    // stray item can cause.
    const double index = inches / pitch;
    return std::isfinite(index) ? int(std::lround(std::clamp(index, 0.0, 100000.0))) : 0;
}

} // namespace

QString TextReportWriter::text(const ReportDocument &document, const QList<int> &pages) const
{
    const std::vector<const ReportPage *> selected = SelectedPages(document, pages);
    const std::vector<PlacedText> placed = ArrangeTextRows(selected);

    QString out;
    size_t next = 0;
    for (size_t pageIndex = 0; pageIndex < selected.size(); ++pageIndex) {
        if (pageIndex > 0) {
            // The dashes span the page just finished, with at least one even for a page without
            // width.
            const int columns = std::max(1, GridIndex(selected[pageIndex - 1]->width, CharPitch));
            out += QString(columns, QLatin1Char('-')) + LineEnd;
        }
        QStringList lines;
        int firstLine = -1;
        int lastLine = -1;
        while (next < placed.size() && placed[next].page == int(pageIndex)) {
            const int row = placed[next].row;
            const int wanted = GridIndex(placed[next].baseline, LinePitch);
            const int line = lastLine < 0 ? wanted : std::max(wanted, lastLine + 1);
            if (firstLine < 0)
                firstLine = line;
            lastLine = line;
            // Lines count from the page's first text, so the space above it is dropped while gaps
            // further down stay as empty lines.
            while (lines.size() <= line - firstLine)
                lines.append(QString());
            QString &gridLine = lines.last();
            for (; next < placed.size() && placed[next].page == int(pageIndex)
                 && placed[next].row == row;
                 ++next) {
                const ReportItem &item = *placed[next].item;
                const QString text = GridText(item.text);
                int column = placed[next].rightAligned
                    ? GridIndex(item.x + item.width, CharPitch) - int(text.size())
                    : GridIndex(item.x, CharPitch);
                // Keeps at least one space after the text before: if that ends at size 12, the
                // next starts at column 13 or later.
                const int earliest = gridLine.isEmpty() ? 0 : int(gridLine.size()) + 1;
                column = std::max(column, earliest);
                gridLine = gridLine.leftJustified(column, QLatin1Char(' ')) + text;
            }
        }
        for (const QString &line : std::as_const(lines)) {
            QString trimmed = line;
            while (!trimmed.isEmpty() && trimmed.back().isSpace())
                trimmed.chop(1);
            out += trimmed + LineEnd;
        }
    }
    return out;
}

bool TextReportWriter::write(const ReportDocument &document, const QList<int> &pages,
                             const QString &fileName, QString *error) const
{
    return SaveReportFile(fileName, text(document, pages).toUtf8(), error);
}

} // namespace report
