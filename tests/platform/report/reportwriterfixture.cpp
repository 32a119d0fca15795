// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "reportwriterfixture.h"

#include "platform/report/reportitempainter.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QUrl>

namespace writertest {

using report::ItemKind;
using report::ReportFont;
using report::ReportItem;

namespace {

// Builds the report items and the sample document that the writer tests share, converts written
// files with LibreOffice and parses CSV text. Item positions and sizes are in inches, whereas font
// metrics come in layout units, so measured values are divided by this resolution. The sample
// document is put together from the small text helpers, and tests elsewhere compare against its
// exact positions, so moving an item here means changing their expected values too.
constexpr double LayoutDpi = report::kReportLayoutDpi;

QFontMetricsF Metrics(const ReportFont &font)
{
    return report::ReportFontMetrics(font);
}

} // namespace

ReportItem Text(double x, double baseline, const QString &text, const ReportFont &font)
{
    // Measuring with the report's own metrics lets a test recompute the same ascent and derive
    // where a writer should put the top of the text.
    const QFontMetricsF metrics = Metrics(font);
    ReportItem item;
    item.kind = ItemKind::Text;
    item.x = x;
    item.y = baseline;
    item.text = text;
    item.font = font;
    item.width = metrics.horizontalAdvance(text) / LayoutDpi;
    item.ascent = metrics.ascent() / LayoutDpi;
    item.descent = metrics.descent() / LayoutDpi;
    return item;
}

// The text is first laid out at x 0 to learn its width, then shifted: a width of 0.4 with a right
// edge of 6.0 gives x 5.6.
ReportItem TextEndingAt(double right, double baseline, const QString &text, const ReportFont &font)
{
    ReportItem item = Text(0, baseline, text, font);
    item.x = right - item.width;
    return item;
}

ReportItem FixedText(double x, double baseline, const QString &text, double width)
{
    ReportItem item;
    item.x = x;
    item.y = baseline;
    item.text = text;
    item.font = SansFont();
    item.width = width;
    // Ascent and descent are constants, giving a box 0.15 high for any text, so no font is
    // measured here.
    item.ascent = 0.12;
    item.descent = 0.03;
    return item;
}

ReportFont SansFont(double points, bool bold)
{
    ReportFont font;
    font.family = QStringLiteral("Liberation Sans");
    font.pointSize = points;
    font.bold = bold;
    return font;
}

ReportFont SerifFont(double points)
{
    ReportFont font;
    font.family = QStringLiteral("Liberation Serif");
    font.pointSize = points;
    return font;
}

report::ReportDocument SampleDocument()
{
    report::ReportDocument document;
    document.title = SampleTitle;

    // This page keeps the default size of ReportPage; the second one sets its own.
    report::ReportPage first;
    first.items.push_back(Text(0.5, 0.9, SampleTitle, SansFont(14, true)));
    ReportItem rule;
    rule.kind = ItemKind::Line;
    rule.x = 0.5;
    rule.y = 1.3;
    rule.x2 = 8.0;
    rule.y2 = 1.3;
    rule.penWidth = 1;
    first.items.push_back(rule);
    first.items.push_back(Text(0.5, 1.5, QStringLiteral("Item"), SansFont()));
    // The heading is placed by its left edge at 5.2, while the amounts below end at 6.0, so a
    // heading does not share the alignment of its column.
    first.items.push_back(Text(5.2, 1.5, QStringLiteral("Amount"), SansFont(10, true)));
    const QString amounts[3]
        = { QStringLiteral("12.50"), QStringLiteral("1234.00"), QStringLiteral("7.25") };
    // Baselines step by 0.2 from 1.7, so the last row, i = 2, lies at 2.1.
    for (int i = 0; i < 3; ++i) {
        first.items.push_back(Text(0.5, 1.7 + 0.2 * i, SampleLabels[i], SerifFont()));
        // The amounts differ in width but share the right edge, so their x values differ; that is
        // what makes the column flush right.
        first.items.push_back(TextEndingAt(6.0, 1.7 + 0.2 * i, amounts[i], SansFont()));
    }
    ReportItem shade;
    shade.kind = ItemKind::Rect;
    shade.x = 0.4;
    shade.y = 2.4;
    shade.x2 = 3.0;
    shade.y2 = 2.8;
    shade.fill = QColor(0x80, 0x80, 0x80);
    // The rectangle goes into the list before its text, so that drawing in list order leaves the
    // text on top.
    first.items.push_back(shade);
    first.items.push_back(Text(0.5, 2.65, QStringLiteral("Shaded"), SansFont()));
    document.pages.push_back(first);

    report::ReportPage second;
    second.width = 11;
    second.height = 8.5;
    second.items.push_back(Text(0.5, 0.8, QStringLiteral("Second page"), SansFont()));
    second.items.push_back(TextEndingAt(6.0, 0.8, QStringLiteral("99.00"), SansFont()));
    second.items.push_back(Text(0.5, 1.0, QStringLiteral("Code"), SansFont()));
    // Digits placed by their left edge: a case where a numeric look and flush-right placement
    // disagree.
    second.items.push_back(Text(2.0, 1.0, QStringLiteral("007"), SansFont()));
    ReportItem picture;
    picture.kind = ItemKind::Image;
    picture.x = 7.0;
    picture.y = 0.5;
    picture.x2 = 7.25;
    picture.y2 = 0.75;
    picture.image = QImage(4, 4, QImage::Format_RGB32);
    // A QImage created with a size and format has undefined pixels until it is filled.
    picture.image.fill(Qt::red);
    second.items.push_back(picture);
    document.pages.push_back(second);
    return document;
}

ToolRun ConvertWithOffice(const QStringList &files, const QString &format, const QString &outDir)
{
    // A profile of its own keeps this run apart from a LibreOffice the user may have open. The
    // folder is deleted on return, so the conversion must have ended by then.
    QTemporaryDir profile;
    QStringList arguments { QStringLiteral("--headless"),
                            QStringLiteral("-env:UserInstallation=")
                                + QUrl::fromLocalFile(profile.path()).toString(),
                            QStringLiteral("--convert-to"),
                            format,
                            QStringLiteral("--outdir"),
                            outDir };
    // The input files follow the options, so one start of the program converts the whole list.
    arguments += files;
    return RunTool(QStringLiteral("soffice"), arguments, 180000);
}

// Walks the text once, carrying the current field, the current row and whether it is inside
// quotes. The line "a ""b""",7 gives the two fields a "b" and 7.
QList<QStringList> ParseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character; the second is skipped
            // so that it does not end the quoted part.
            if (ch == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                // Commas and line breaks land here while quoted, so they become part of the field
                // instead of ending it.
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            row.append(field);
            field.clear();
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            // A carriage return followed by a line feed is one line end; without the skip the line
            // feed would add a row holding one empty field.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else {
            field += ch;
        }
    }
    // Keeps a last line that has no line end. After a final line end both are empty, so no extra
    // row appears.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

} // namespace writertest
