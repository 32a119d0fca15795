// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imtranscript.h"

#include "client/print/dmprint.h"
#include "tests/client/support/recordreport.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/externaltool.h"
#include "tests/support/fakeprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Checks an instant-message transcript as lines, as plain text, as a text document, as RTF and as
// a printed report. Text goes in through append together with a colour, and the tests compare what
// comes out in each form with one expected list, so the forms have to agree on line breaks and
// colours. One test sends the RTF through LibreOffice and reads the resulting HTML back, and skips
// itself where that program is missing. The report tests start from plain text and record what is
// drawn instead of printing it.
constexpr int kBlack = 0;
// Red sits in the low byte and blue in the high byte, as in a Windows COLORREF, so the value goes
// through WindowsColour before it is compared with a QColor.
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;

TEST(IMTranscriptTest, TimesReadOnTheTwelveHourClock)
{
    // Both ends of the clock are covered: hour 0 shows as 12 am, hour 12 stays 12 but turns pm,
    // and 13 becomes 1. Minutes keep two digits, and 9:07:59 gives 9:07, so seconds are dropped
    // and not rounded.
    const struct
    {
        QTime time;
        const char *expected;
    } cases[] = {
        { QTime(0, 5), "12:05 am" },  { QTime(9, 7, 59), "9:07 am" }, { QTime(11, 59), "11:59 am" },
        { QTime(12, 0), "12:00 pm" }, { QTime(13, 30), "1:30 pm" },   { QTime(23, 9), "11:09 pm" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TranscriptTime(c.time), QLatin1String(c.expected)) << c.expected;
    // The CR LF in front is part of the header itself, so callers add no separator of their own.
    EXPECT_EQ(PartyHeader(QStringLiteral("Chris"), QTime(14, 2)),
              QStringLiteral("\r\nChris (2:02 pm):"));
    EXPECT_EQ(SystemHeader(QTime(8, 0)), QStringLiteral("\r\nSystem (8:00 am):"));
}

// A header's CR LF starts a blank line, and markup a party sends stays text.
TEST(IMTranscriptTest, LinesKeepTheirColoursAndTheirTextLiterally)
{
    IMTranscript transcript;
    transcript.append(QStringLiteral("Welcome.\r\nPlease wait..."), kBlack);
    transcript.append(PartyHeader(QStringLiteral("<b>Bo</b>"), QTime(10, 0)), kRed);
    transcript.append(QStringLiteral("<i>hi</i> &amp; {\\par}"), kBlack);

    // Three appends give five lines: two from the welcome text, split at its CR LF, two from the
    // header and one from the last text. The blank line takes the colour of the append that made
    // it.
    const QList<TranscriptLine> expected {
        { QStringLiteral("Welcome."), kBlack },
        { QStringLiteral("Please wait..."), kBlack },
        { QString(), kRed },
        { QStringLiteral("<b>Bo</b> (10:00 am):"), kRed },
        { QStringLiteral("<i>hi</i> &amp; {\\par}"), kBlack },
    };
    EXPECT_EQ(transcript.lines(), expected);
    // Lines are joined by CR LF with none after the last, and the blank line shows as two CR LF in
    // a row.
    EXPECT_EQ(transcript.plainText(),
              QStringLiteral("Welcome.\r\nPlease wait...\r\n\r\n<b>Bo</b> (10:00 am):\r\n"
                             "<i>hi</i> &amp; {\\par}"));

    // The view's document shows the same lines in the same colours.
    const QTextDocument &document = *transcript.document();
    // The loop below looks blocks up by the index of the expected line, so a differing count has
    // to end the test here.
    ASSERT_EQ(document.blockCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QTextBlock block = document.findBlockByNumber(i);
        EXPECT_EQ(block.text(), expected[i].text);
        // An empty block has no fragment to read a colour from, so the blank line is compared by
        // its text alone.
        if (!block.text().isEmpty()) {
            EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(),
                      WindowsColour(expected[i].colour))
                << i;
        }
    }
}

TEST(IMTranscriptTest, RichTextHasAColourTableRunsAndEscapedWindows1252Text)
{
    // Red comes back after blue to show that a known colour is reused. The third line mixes
    // characters inside Windows-1252, the characters RTF itself uses, and one character outside
    // the code page.
    const QList<TranscriptLine> lines {
        { QStringLiteral("System (1:00 pm):"), kBlack },
        { QStringLiteral("Bo (1:01 pm):"), kRed },
        { QStringLiteral("caf\u00e9 \u20ac5 {x} \\y \u4e2d"), kBlack },
        { QStringLiteral("Al (1:02 pm):"), kBlue },
        { QStringLiteral("Bo (1:03 pm):"), kRed },
    };
    const QByteArray rtf = TranscriptRtf(lines);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Each colour once, in the order of first use.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                             "\\red0\\green0\\blue255;}"))
        << rtf.constData();
    // Colour numbers start at 1 because the table's first entry is empty, so black is 1, red 2 and
    // blue 3. In Windows-1252 é is byte E9 and the euro sign byte 80, followed here by a plain 5.
    // U+4E2D has no byte there and is written as decimal 20013, with a question mark for readers
    // that cannot show it.
    EXPECT_TRUE(rtf.contains("\\cf1 System (1:00 pm):\\par\n\\cf2 Bo (1:01 pm):\\par\n"
                             "\\cf1 caf\\'e9 \\'805 \\{x\\} \\\\y \\u20013?\\par\n"
                             "\\cf3 Al (1:02 pm):\\par\n\\cf2 Bo (1:03 pm):\\par\n"))
        << rtf.constData();
    // Nothing but 7-bit text, whatever the lines hold.
    for (const char ch : rtf)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
}

// LibreOffice reads the transcript back: the same lines, the accents intact and the party
// header in its colour.
TEST(IMTranscriptTest, RichTextReadsBackInAWordProcessor)
{
    if (!HasTool(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    IMTranscript transcript;
    transcript.append(SystemHeader(QTime(9, 0)), kBlack);
    transcript.append(QStringLiteral("Chris has joined the conference."), kBlack);
    transcript.append(PartyHeader(QStringLiteral("Chris"), QTime(9, 1)), kRed);
    transcript.append(QStringLiteral("Voil\u00e0: {braces} \\ and <b>tags</b>"), kBlack);
    const QString rtfFile = folder.filePath(QStringLiteral("transcript.rtf"));
    QFile file(rtfFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(transcript.rtf());
    // Closing writes out what is still buffered, so the converter finds the whole file.
    file.close();

    // A profile of its own keeps the conversion apart from the user's settings and from a
    // LibreOffice that is already running.
    QTemporaryDir profile;
    const ToolRun run = RunTool(
        QStringLiteral("soffice"),
        { QStringLiteral("--headless"),
          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
          QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"),
          folder.path(), rtfFile },
        180000);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    // The converter keeps the base name of its input and changes only the extension.
    QFile html(folder.filePath(QStringLiteral("transcript.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    QTextDocument read;
    read.setHtml(QString::fromUtf8(html.readAll()));
    const QStringList readLines = read.toPlainText().split(u'\n');
    QStringList expected = transcript.plainText().split(QStringLiteral("\r\n"));
    QStringList shown;
    for (const QString &line : readLines)
        shown << line.trimmed();
    // Only the presence of each line is checked; order, repeats and extra lines in the HTML go
    // unnoticed.
    for (const QString &line : expected)
        EXPECT_TRUE(shown.contains(line.trimmed())) << line.toStdString();

    // The header's characters carry the party's colour.
    bool headerRed = false;
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed() != QStringLiteral("Chris (9:01 am):"))
            continue;
        // The line may be split into several runs of formatting, so the run holding the name is
        // searched for. The flag stays false when the header line is not found at all.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(QStringLiteral("Chris")))
                headerRed = it.fragment().charFormat().foreground().color() == QColor(Qt::red);
        }
    }
    EXPECT_TRUE(headerRed);
}

class TranscriptReportTest : public ::testing::Test
{
protected:
    void SetUp() override { UseGoldenReportSettings(); }

    // Declared first, so it is built before the prompts and the printer, and before SetUp changes
    // settings, and is destroyed after them.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
};

TEST_F(TranscriptReportTest, PrintsTheHeaderAndEveryLineOnALetterPage)
{
    const QString text = QStringLiteral("Welcome to TAVOim.\r\n\r\nSystem (9:00 am):\r\n"
                                        "You have joined the conference.");
    const RecordedReport recorded = RecordReport(
        8.5, 11, [&](report::ReportCanvas &canvas) { DrawTranscriptReport(print, canvas, text); });
    ASSERT_FALSE(recorded.aborted);
    EXPECT_EQ(recorded.title, QStringLiteral("TAVO Zidede TAVOim Transcript"));
    // Texts are collected page by page in the order they were recorded, which lets the positions
    // below stand for the order of drawing.
    QStringList texts;
    for (const report::ReportPage &page : recorded.document.pages)
        for (const report::ReportItem &item : page.items)
            if (item.kind == report::ItemKind::Text)
                texts << item.text.trimmed();
    EXPECT_TRUE(texts.contains(QStringLiteral("TAVOim Transcript")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("PAGE 1 OF 1"))) << texts.join('|').toStdString();
    // A missing text gives -1. With the welcome line known to be at 0 or later, a greater index
    // proves both that the other line is there and that it comes after.
    const qsizetype welcome = texts.indexOf(QStringLiteral("Welcome to TAVOim."));
    const qsizetype joined = texts.indexOf(QStringLiteral("You have joined the conference."));
    EXPECT_GE(welcome, 0);
    EXPECT_GT(joined, welcome);
    EXPECT_GT(texts.indexOf(QStringLiteral("System (9:00 am):")), welcome);
}

TEST_F(TranscriptReportTest, ASmallPageAbortsThePrint)
{
    // The text is a single word, so it is the 5 by 7 page and not the amount of text that stops
    // the print.
    const RecordedReport recorded = RecordReport(5, 7, [&](report::ReportCanvas &canvas) {
        DrawTranscriptReport(print, canvas, QStringLiteral("text"));
    });
    EXPECT_TRUE(recorded.aborted);
}

} // namespace
