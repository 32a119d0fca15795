// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/rtfreportwriter.h"

#include "reportwriterfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Checks the rich text writer at two levels. The first tests look for control words in the bytes
// it returns, with lengths in twips, 1440 to the inch. The fixture's tests have LibreOffice turn
// written files into PDF and then measure that with the poppler tools, in points, 72 to the inch.
// The conversion runs once for the whole suite and its result is shared through static members,
// which SetUp checks before a test reads them.
TEST(RtfReportWriter, EscapesTextToSevenBits)
{
    // Characters of code page 1252 become a hex pair, so "\'805" is the euro sign 80 followed by
    // the digit 5. Others become a signed 16-bit number with "?" as the fallback: U+1F600 is the
    // pair D83D DE00, and 55357 - 65536 = -10179, 56832 - 65536 = -8704. A line feed turns into a
    // space.
    const struct
    {
        QString text;
        QByteArray rtf;
    } cases[] = {
        { QStringLiteral("plain text"), "plain text" },
        { QStringLiteral("{a} \\ b"), "\\{a\\} \\\\ b" },
        { QStringLiteral("caf\u00e9 \u20ac5 \u2014"), "caf\\'e9 \\'805 \\'97" },
        { QStringLiteral("\u03a9 \u4e2d"), "\\u937? \\u20013?" },
        { QStringLiteral("\U0001F600"), "\\u-10179?\\u-8704?" },
        { QStringLiteral("a\tb\nc"), "a\\tab b c" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfReportWriter::escape(c.text), c.rtf) << c.text.toStdString();
}

TEST(RtfReportWriter, WritesOneSectionPerPageWithItsSizeAndDocumentInfo)
{
    const QByteArray rtf = RtfReportWriter().rtf(writertest::SampleDocument(), {});
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // the comparison.
    for (char ch : rtf)
        ASSERT_TRUE(uchar(ch) < 0x80);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // 8.5 in is 12240 twips and 11 in is 15840.
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840"));
    EXPECT_TRUE(rtf.contains("\\pgwsxn12240\\pghsxn15840\n"));
    EXPECT_TRUE(rtf.contains("\\pgwsxn15840\\pghsxn12240\\lndscpsxn"));
    // A section break stands between pages, not before the first, so two pages give one.
    EXPECT_EQ(rtf.count("\\sect\\sectd"), 1);
    EXPECT_TRUE(rtf.contains("{\\author TAVO}"));
    EXPECT_TRUE(rtf.contains("{\\*\\generator TAVO;}"));
    EXPECT_TRUE(rtf.contains("{\\title Sales & <Summary>}"));
    EXPECT_TRUE(rtf.contains("Liberation Sans;}"));
    EXPECT_TRUE(rtf.contains("Liberation Serif;}"));
    // Font sizes are in half-points, so the 14-point title shows as 28.
    EXPECT_TRUE(rtf.contains("\\fs28\\b"));
    EXPECT_TRUE(rtf.contains("\\jpegblip"));
    // Hex, not binary: the picture data are hex lines.
    EXPECT_FALSE(rtf.contains("\\bin"));
    // The title's text box starts at x 0.5 in, its top at the baseline less the ascent.
    const ReportItem title
        = writertest::Text(0.5, 0.9, writertest::SampleTitle, writertest::SansFont(14, true));
    const QByteArray titleFrame = QByteArray("\\shpleft720\\shptop")
        + QByteArray::number(qRound((0.9 - title.ascent) * 1440)) + "\\shpright";
    EXPECT_TRUE(rtf.contains(titleFrame));

    // With the landscape page alone, the document-wide paper size must be that page's, so the size
    // cannot be taken from the first page of the document.
    const QByteArray landscapeOnly = RtfReportWriter().rtf(writertest::SampleDocument(), { 2 });
    EXPECT_TRUE(landscapeOnly.contains("\\paperw15840\\paperh12240\\landscape"));
    EXPECT_FALSE(landscapeOnly.contains("\\sect\\sectd"));
}

// LibreOffice lays the written file out; its PDF shows where every text landed.
class RtfReportWriterOffice : public ::testing::Test
{
protected:
    // Converting is slow, so it happens once for the suite. Each early return leaves s_run null;
    // SetUp then skips when a tool is absent and otherwise reports that the files were not
    // written.
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        if (!HasTool(QStringLiteral("soffice"))
            || !HasTool(QStringLiteral("pdftotext")))
            return;
        const QString sample = s_folder->filePath(QStringLiteral("sample.doc"));
        const QString empty = s_folder->filePath(QStringLiteral("empty.doc"));
        RtfReportWriter writer;
        // The sample has two pages, so asking for page 9 selects nothing; writing must still
        // succeed and give a file that LibreOffice can open.
        if (!writer.write(writertest::SampleDocument(), {}, sample)
            || !writer.write(writertest::SampleDocument(), { 9 }, empty))
            return;
        s_run = new ToolRun(writertest::ConvertWithOffice(
            { sample, empty }, QStringLiteral("pdf"), s_folder->path()));
    }
    static void TearDownTestSuite()
    {
        // The pointers are reset to null after deletion, the state that SetUp takes to mean there
        // is no result.
        delete s_run;
        s_run = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }
    // Skips when a tool is missing, and fails when the tools are there but the shared conversion
    // did not work. pdftoppm is asked for here because one of the tests draws a page, though the
    // conversion itself does not need it.
    void SetUp() override
    {
        if (!HasTool(QStringLiteral("soffice"))
            || !HasTool(QStringLiteral("pdftotext"))
            || !HasTool(QStringLiteral("pdftoppm"))) {
            GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
        }
        ASSERT_TRUE(s_run && s_run->ok()) << (s_run ? s_run->err.toStdString() : "not written");
    }

    // LibreOffice keeps the base name and changes the suffix, so sample.doc turns into sample.pdf
    // in the same folder.
    static QString pdf(const char *name)
    {
        return s_folder->filePath(QLatin1String(name) + QLatin1String(".pdf"));
    }

    // One word as pdftotext reports it. Pages count from 1, y grows downwards from the top of the
    // page, and the text still holds its HTML escapes.
    struct Word
    {
        int page;
        QString text;
        double xMin, yMin, xMax, yMax; // points
    };

    // Reads the output line by line. A page element precedes its words, so counting those elements
    // gives the page number of the words that follow. If the tool fails and prints nothing, the
    // list is empty and the lookups in the test fail.
    static QList<Word> words(const QString &file)
    {
        const ToolRun run = RunTool(
            QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), file, QStringLiteral("-") });
        QList<Word> result;
        int page = 0;
        // Static, so the pattern is compiled once. The text can be captured up to the next "<"
        // because a "<" within a word arrives escaped.
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
            "([^<]*)</word>"));
        for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("<page ")))
                ++page;
            const QRegularExpressionMatch m = word.match(line);
            if (m.hasMatch()) {
                result.append({ page, m.captured(5), m.captured(1).toDouble(),
                                m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble() });
            }
        }
        return result;
    }

    static QTemporaryDir *s_folder;
    static ToolRun *s_run;
};

QTemporaryDir *RtfReportWriterOffice::s_folder = nullptr;
ToolRun *RtfReportWriterOffice::s_run = nullptr;

QString Unescaped(const QString &html)
{
    QString text = html;
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // The ampersand has to come last: "&amp;lt;" stands for the text "&lt;", and replacing it
    // first would turn that into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

TEST_F(RtfReportWriterOffice, PlacesEveryTextWhereThePageHasIt)
{
    // Asking for pages up to 2 makes pdfinfo print a size line for each page rather than one for
    // the document.
    const ToolRun info = RunTool(
        QStringLiteral("pdfinfo"), { QStringLiteral("-l"), QStringLiteral("2"), pdf("sample") });
    const QString infoText = QString::fromUtf8(info.out);
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Author:\\s+TAVO\\n"))));
    EXPECT_TRUE(
        infoText.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+612 x 792"))));
    EXPECT_TRUE(
        infoText.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+792 x 612"))));

    // The lookup below returns pointers into this list, so it must stay unchanged while they are
    // used.
    const QList<Word> found = words(pdf("sample"));
    // Returns the first match on the page, so a word in the table should occur just once on its
    // page. The comparison is made on unescaped text, since "<Summary>" arrives with entities.
    auto find = [&](int page, const QString &text) -> const Word * {
        for (const Word &word : found) {
            if (word.page == page && Unescaped(word.text) == text)
                return &word;
        }
        return nullptr;
    };
    // Where the first word of each text starts (left) or the last ends (right), in points;
    // -1 where only the line matters.
    const struct
    {
        // x is in points but the baseline is in inches: a left edge of 0.5 in is 36, and the
        // amounts' right edge of 6.0 in is 432.
        int page;
        const char *word;
        double x;
        bool right;
        double baseline; // inches
        double points; // font size
    } expected[] = {
        { 1, "Sales", 36, false, 0.9, 14 },     { 1, "<Summary>", -1, false, 0.9, 14 },
        { 1, "Item", 36, false, 1.5, 10 },      { 1, "Amount", 5.2 * 72, false, 1.5, 10 },
        { 1, "Caf\u00e9", 36, false, 1.7, 10 }, { 1, "\"Noir\"", -1, false, 1.7, 10 },
        { 1, "12.50", 432, true, 1.7, 10 },     { 1, "\u20ac", -1, false, 1.9, 10 },
        { 1, "{net}", -1, false, 1.9, 10 },     { 1, "\\", -1, false, 1.9, 10 },
        { 1, "1234.00", 432, true, 1.9, 10 },   { 1, "7.25", 432, true, 2.1, 10 },
        { 1, "Shaded", 36, false, 2.65, 10 },   { 2, "Second", 36, false, 0.8, 10 },
        { 2, "99.00", 432, true, 0.8, 10 },     { 2, "007", 144, false, 1.0, 10 },
    };
    for (const auto &e : expected) {
        const QString text = QString::fromUtf8(e.word);
        const Word *word = find(e.page, text);
        // Stops here on a missing word, because the checks below dereference the pointer.
        ASSERT_NE(word, nullptr) << e.word;
        // Words inside a longer text have -1, as their x depends on the widths of the words before
        // them; for those just the height on the page is checked.
        if (e.x >= 0) {
            EXPECT_NEAR(e.right ? word->xMax : word->xMin, e.x, 2.0) << e.word;
        }
        // pdftotext's box of a word starts at the font's ascent above the baseline.
        const ReportItem measured = writertest::Text(0, 0, text, writertest::SansFont(e.points));
        EXPECT_NEAR(word->yMin, (e.baseline - measured.ascent) * 72, 1.0) << e.word;
    }
}

TEST_F(RtfReportWriterOffice, DrawsTheRuleAndTheShadedRectangleUnderItsText)
{
    const QString prefix = s_folder->filePath(QStringLiteral("page"));
    // At 72 dots per inch one pixel is one point, so inches times 72 give pixel positions
    // directly.
    const ToolRun run
        = RunTool(QStringLiteral("pdftoppm"),
                              { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                QStringLiteral("-png"), pdf("sample"), prefix });
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    // pdftoppm adds the page number and suffix to the prefix it is given.
    QImage page(prefix + QStringLiteral("-1.png"));
    ASSERT_FALSE(page.isNull());
    // Confirms the scale and makes sure that the fixed positions below lie inside the image.
    ASSERT_EQ(page.size(), QSize(612, 792));
    // Reduces a pixel to one brightness, 0 for black and 255 for white.
    const auto grey = [&](int x, int y) { return qGray(page.pixel(x, y)); };
    // Inside the rectangle: the fill, also right beside its text, whose box is clear.
    EXPECT_NEAR(grey(int(2.5 * 72), int(2.45 * 72)), 0x80, 16);
    // This point is at pixel (75, 187), within the rectangle that spans 0.4 to 3.0 in across and
    // 2.4 to 2.8 in down.
    EXPECT_NEAR(grey(int(1.05 * 72), int(2.6 * 72)), 0x80, 16);
    // Beside it: paper.
    EXPECT_GT(grey(int(3.5 * 72), int(2.6 * 72)), 0xF0);
    // The rule at y 1.3 in, far from any text.
    const int ruleY = int(1.3 * 72);
    // 1.3 * 72 is 93.6, cut to 93, and drawing may round the thin line to a neighbouring row, so
    // the darkest of rows 92 to 94 counts. Column 500 lies on the rule, which runs from 36 to 576.
    EXPECT_LT(std::min({ grey(500, ruleY - 1), grey(500, ruleY), grey(500, ruleY + 1) }), 0x80);
    // Paper again six pixels further down shows that the dark row was a thin line and not a filled
    // area.
    EXPECT_GT(grey(500, ruleY + 6), 0xF0);
}

// Uses the file written for the page number that does not exist: a document without pages would
// not do, since the reader needs one to show.
TEST_F(RtfReportWriterOffice, WritesAnEmptySelectionAsOneBlankPage)
{
    const ToolRun info
        = RunTool(QStringLiteral("pdfinfo"), { pdf("empty") });
    EXPECT_TRUE(
        QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

} // namespace
