// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/textreportwriter.h"

#include "reportwriterfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using writertest::FixedText;

namespace {

// Checks how report pages turn into plain text: string results first, then the bytes of a written
// file. Most documents are built by hand, from positioned texts collected into one page and laid
// out by the writer, so an expected line can be worked out from the coordinates. The last test
// instead writes the shared sample document to a temporary folder and reads it back raw, because
// encoding and line ends show only there.
struct Placed
{
    double x;
    double baseline;
    const char *text;
    // In the unit of x. The sum x + width is the right edge: 2.5 + 0.5 and 2.2 + 0.8 both give
    // 3.0, so both amounts must end at column 36.
    double width;
};

ReportDocument OnePage(std::initializer_list<Placed> texts)
{
    ReportPage page;
    for (const Placed &text : texts)
        page.items.push_back(
            FixedText(text.x, text.baseline, QLatin1String(text.text), text.width));
    ReportDocument document;
    document.pages.push_back(page);
    return document;
}

// Columns are x * 12, lines baseline * 6, counted from the page's first line of text.
TEST(TextReportWriter, LaysTextsOnTheCharacterGrid)
{
    const struct
    {
        const char *name;
        ReportDocument document;
        QStringList lines;
    } cases[] = {
        { "columns from x",
          OnePage({ { 0.5, 1.0, "A", 0.1 }, { 1.0, 1.0, "B", 0.1 }, { 2.25, 1.0, "C", 0.1 } }),
          { QStringLiteral("      A     B              C") } },
        { "a text that would touch the one before keeps one blank",
          OnePage({ { 0.5, 1.0, "ABCDEFGH", 0.4 }, { 0.75, 1.0, "X", 0.1 } }),
          { QStringLiteral("      ABCDEFGH X") } },
        { "lines from baselines, gaps kept",
          OnePage({ { 0.5, 1.0, "top", 0.3 }, { 0.5, 1.5, "below", 0.4 } }),
          { QStringLiteral("      top"), QString(), QString(), QStringLiteral("      below") } },
        { "baselines rounding onto one line take the next",
          OnePage(
              { { 0.5, 1.0, "one", 0.3 }, { 0.5, 1.06, "two", 0.3 }, { 0.5, 1.12, "three", 0.3 } }),
          { QStringLiteral("      one"), QStringLiteral("      two"),
            QStringLiteral("      three") } },
        { "flush-right amounts keep their right edge",
          OnePage({ { 0.5, 1.0, "a", 0.1 },
                    { 2.5, 1.0, "12.50", 0.5 },
                    { 0.5, 1.5, "b", 0.1 },
                    { 2.2, 1.5, "1234.00", 0.8 } }),
          { QStringLiteral("      a                        12.50"), QString(), QString(),
            QStringLiteral("      b                      1234.00") } },
        { "control characters become blanks",
          OnePage({ { 0.0, 1.0, "a\tb\nc", 0.5 } }),
          { QStringLiteral("a b c") } },
    };
    for (const auto &c : cases) {
        // An empty page selection means the whole document.
        const QString text = TextReportWriter().text(c.document, {});
        // The last line is ended too, which join() alone would not do.
        EXPECT_EQ(text, c.lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")) << c.name;
    }
}

TEST(TextReportWriter, SeparatesPagesWithALineOfThePageWidth)
{
    ReportDocument document = OnePage({ { 0.5, 1.0, "first", 0.4 } });
    ReportPage landscape;
    landscape.width = 11;
    landscape.height = 8.5;
    // Baseline 3.0 gives no blank lines above "second", since line counting starts afresh on each
    // page.
    landscape.items.push_back(FixedText(0.5, 3.0, QStringLiteral("second"), 0.5));
    document.pages.push_back(landscape);
    document.pages.push_back(document.pages.front());

    // 8.5 * 12 = 102 and 11 * 12 = 132. A rule takes the width of the page above it, and none
    // follows the last page.
    const QString portraitRule(102, QLatin1Char('-'));
    const QString landscapeRule(132, QLatin1Char('-'));
    EXPECT_EQ(TextReportWriter().text(document, {}),
              QStringLiteral("      first\r\n") + portraitRule
                  + QStringLiteral("\r\n      second\r\n") + landscapeRule
                  + QStringLiteral("\r\n      first\r\n"));
    // Page numbers count from 1, and a page selected alone gets no rule.
    EXPECT_EQ(TextReportWriter().text(document, { 2 }), QStringLiteral("      second\r\n"));
    // A number past the last page yields an empty text, without even a line end.
    EXPECT_EQ(TextReportWriter().text(document, { 9 }), QString());
}

TEST(TextReportWriter, WritesUtf8WithoutMarkAndWindowsLineEnds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    QString error;
    ASSERT_TRUE(TextReportWriter().write(writertest::SampleDocument(), {}, path, &error))
        << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    const QString text = QString::fromUtf8(bytes);
    for (const QString &label : writertest::SampleLabels)
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    // The amounts end in one column whatever their length.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QList<qsizetype> ends;
    for (const QString &line : lines) {
        if (line.endsWith(QLatin1String("12.50")) || line.endsWith(QLatin1String("1234.00"))
            || line.endsWith(QLatin1String("7.25")))
            ends.append(line.size());
    }
    // Stops here if an amount is missing, as the indexing below needs all three.
    ASSERT_EQ(ends.size(), 3);
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_EQ(ends[1], ends[2]);
}

} // namespace
