// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/platform/report/canvastestreport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

using namespace report;

namespace {

const ReportFont kFont { QStringLiteral("Liberation Sans"), 10 };

// Liberation Sans: ascender 1854, descender 434, line gap 67 of 2048 units per em.
constexpr double kAscentEm = 1854.0 / 2048;
constexpr double kDescentEm = 434.0 / 2048;
constexpr double kLineEm = (1854.0 + 434 + 67) / 2048;

// Gives each test a letter page with margins of half an inch and the 10 point font, so a new page
// starts at x 0.5 and its bottom limit lies at 10.5.
class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas.SetFont(kFont);
        canvas.BeginDoc(8.5, 11);
        canvas.SetLeftMargin(0.5);
        canvas.SetRightMargin(0.5);
        canvas.SetTopMargin(0.5);
        canvas.SetBottomMargin(0.5);
    }

    // Looks at the newest page only, so a test that calls NewPage between its cases sees just the
    // items of the current case. It needs a page to exist, which BeginDoc in SetUp takes care of.
    const std::vector<ReportItem> &items() const { return device.document().pages.back().items; }

    // Returns copies in drawing order, which stay usable when more is drawn afterwards.
    std::vector<ReportItem> itemsOf(ItemKind kind) const
    {
        std::vector<ReportItem> result;
        for (const ReportItem &item : items())
            if (item.kind == kind)
                result.push_back(item);
        return result;
    }

    // Declared before the canvas, because members are built in order of declaration and the canvas
    // is constructed with the device.
    RecordingDevice device;
    ReportCanvas canvas { device };
};

TEST(CanvasGoldenTest, SmallReportLaysOutAsExpected)
{
    // Positions are inches with two decimals, and the y of a text is its baseline. The centred
    // title starts at 2.75 - 0.97 / 2, about 2.27, and the right-aligned "Price" at 3.50 - 0.05 -
    // 0.32 = 3.13. The shade comes before its text and so lies under it. The bottom line of a row
    // is still pending after NewLine, which lets FinishTabBox draw the last one with width 2. Five
    // rows fit on the first page, and two go to the second.
    const QString expected = QStringLiteral(R"(page 5.50 3.00
text 2.27 0.65 w=0.97 "Liberation Sans" 12 B "Canvas Test"
line 0.50 0.72 5.00 0.72 pen=1.00
text 1.81 1.00 w=1.88 "Liberation Sans" 10 "Prices as quoted on the first of"
text 2.42 1.16 w=0.66 "Liberation Sans" 10 "the month,"
text 2.19 1.32 w=1.13 "Liberation Sans" 10 "subject to change."
rect 0.50 1.36 2.50 1.52 pen=0.00 fill=#cccccc
text 0.55 1.48 w=0.27 "Liberation Sans" 10 "Item"
line 0.50 1.36 0.50 1.52 pen=1.00
line 0.50 1.36 2.50 1.36 pen=1.00
rect 2.50 1.36 3.50 1.52 pen=0.00 fill=#cccccc
text 3.13 1.48 w=0.32 "Liberation Sans" 10 "Price"
line 3.50 1.36 3.50 1.52 pen=1.00
line 2.50 1.36 3.50 1.36 pen=1.00
line 0.50 1.52 2.50 1.52 pen=1.00
line 2.50 1.52 3.50 1.52 pen=1.00
text 0.55 1.64 w=0.55 "Liberation Sans" 10 "Widget 1"
line 0.50 1.52 0.50 1.68 pen=1.00
text 3.18 1.64 w=0.27 "Liberation Sans" 10 "3.00"
line 3.50 1.52 3.50 1.68 pen=1.00
line 0.50 1.68 2.50 1.68 pen=1.00
line 2.50 1.68 3.50 1.68 pen=1.00
text 0.55 1.80 w=0.55 "Liberation Sans" 10 "Widget 2"
line 0.50 1.68 0.50 1.84 pen=1.00
text 3.18 1.80 w=0.27 "Liberation Sans" 10 "6.00"
line 3.50 1.68 3.50 1.84 pen=1.00
line 0.50 1.84 2.50 1.84 pen=1.00
line 2.50 1.84 3.50 1.84 pen=1.00
text 0.55 1.96 w=0.55 "Liberation Sans" 10 "Widget 3"
line 0.50 1.84 0.50 2.00 pen=1.00
text 3.18 1.96 w=0.27 "Liberation Sans" 10 "9.00"
line 3.50 1.84 3.50 2.00 pen=1.00
line 0.50 2.00 2.50 2.00 pen=1.00
line 2.50 2.00 3.50 2.00 pen=1.00
text 0.55 2.12 w=0.55 "Liberation Sans" 10 "Widget 4"
line 0.50 2.00 0.50 2.16 pen=1.00
text 3.10 2.12 w=0.35 "Liberation Sans" 10 "12.00"
line 3.50 2.00 3.50 2.16 pen=1.00
line 0.50 2.16 2.50 2.16 pen=1.00
line 2.50 2.16 3.50 2.16 pen=1.00
text 0.55 2.28 w=0.55 "Liberation Sans" 10 "Widget 5"
line 0.50 2.16 0.50 2.32 pen=1.00
text 3.10 2.28 w=0.35 "Liberation Sans" 10 "15.00"
line 3.50 2.16 3.50 2.32 pen=1.00
line 0.50 2.32 2.50 2.32 pen=2.00
line 2.50 2.32 3.50 2.32 pen=2.00
text 4.56 2.47 w=0.44 "Liberation Sans" 10 "Page 1"
page 5.50 3.00
text 2.27 0.65 w=0.97 "Liberation Sans" 12 B "Canvas Test"
line 0.50 0.72 5.00 0.72 pen=1.00
rect 0.50 0.88 2.50 1.04 pen=0.00 fill=#cccccc
text 0.55 1.00 w=0.27 "Liberation Sans" 10 "Item"
line 0.50 0.88 0.50 1.04 pen=1.00
line 0.50 0.88 2.50 0.88 pen=1.00
rect 2.50 0.88 3.50 1.04 pen=0.00 fill=#cccccc
text 3.13 1.00 w=0.32 "Liberation Sans" 10 "Price"
line 3.50 0.88 3.50 1.04 pen=1.00
line 2.50 0.88 3.50 0.88 pen=1.00
line 0.50 1.04 2.50 1.04 pen=1.00
line 2.50 1.04 3.50 1.04 pen=1.00
text 0.55 1.16 w=0.55 "Liberation Sans" 10 "Widget 6"
line 0.50 1.04 0.50 1.20 pen=1.00
text 3.10 1.16 w=0.35 "Liberation Sans" 10 "18.00"
line 3.50 1.04 3.50 1.20 pen=1.00
line 0.50 1.20 2.50 1.20 pen=1.00
line 2.50 1.20 3.50 1.20 pen=1.00
text 0.55 1.32 w=0.55 "Liberation Sans" 10 "Widget 7"
line 0.50 1.20 0.50 1.36 pen=1.00
text 3.10 1.32 w=0.35 "Liberation Sans" 10 "21.00"
line 3.50 1.20 3.50 1.36 pen=1.00
line 0.50 1.36 2.50 1.36 pen=2.00
line 2.50 1.36 3.50 1.36 pen=2.00
text 4.56 2.47 w=0.44 "Liberation Sans" 10 "Page 2"
)");
    // Compared as std::string, so that gtest prints both dumps as readable text when they differ.
    EXPECT_EQ(DumpDocument(CanvasTestDocument()).toStdString(), expected.toStdString());
}

// The font's own metrics at its size in whole pixels of the 1200 dpi layout resolution.
double layoutEm(double points)
{
    // At 10 points this is 166.67 pixels, rounded to 167, which gives 0.13917 inch instead of
    // 0.13889. Sizes such as 9 and 18 points come to whole pixels, 150 and 300, and are not
    // changed.
    return std::round(points * 1200 / 72) / 1200;
}

TEST_F(CanvasTest, MetricsAreTheFontsAtTheLayoutResolution)
{
    // The tolerance is fine enough to notice missing rounding: with an unrounded size the ascent
    // would come out about 0.00025 smaller.
    EXPECT_NEAR(canvas.Ascent(), kAscentEm * layoutEm(10), 1e-4);
    EXPECT_NEAR(canvas.Descent(), kDescentEm * layoutEm(10), 1e-4);
    EXPECT_NEAR(canvas.LineHeight(), kLineEm * layoutEm(10), 1e-4);

    // Measured unhinted, so widths scale exactly with the size.
    canvas.SetFontSize(9);
    // 9 and 18 points both give whole pixel sizes, so the rounding cannot disturb the ratio of two
    // expected below.
    const double width9 = canvas.TextWidth(QStringLiteral("Quarterly price list"));
    canvas.SetFontSize(18);
    EXPECT_NEAR(canvas.TextWidth(QStringLiteral("Quarterly price list")), 2 * width9, 1e-4);
    EXPECT_NEAR(canvas.LineHeight(), kLineEm * 18 / 72, 1e-4);
    // The doubling would also hold for widths of zero, so these bounds make sure that something
    // plausible was measured.
    EXPECT_GT(width9, 1.0);
    EXPECT_LT(width9, 1.5);
}

// A text printed again after a font change is measured in the new font, however often the
// canvas measured it before.
TEST_F(CanvasTest, RepeatedTextIsMeasuredInTheCurrentFont)
{
    const QString text = QStringLiteral("Widget 12 ea");
    // Each entry goes through a different setter, because each of them has to make widths measured
    // earlier invalid.
    const std::pair<const char *, std::function<void(ReportCanvas &)>> changes[] = {
        { "size", [](ReportCanvas &c) { c.SetFontSize(14); } },
        { "bold", [](ReportCanvas &c) { c.SetBold(true); } },
        { "italic", [](ReportCanvas &c) { c.SetItalic(true); } },
        { "family", [](ReportCanvas &c) { c.SetFontName(QStringLiteral("Liberation Serif")); } },
        { "font",
          [](ReportCanvas &c) {
              // The size stays at 10 points, so only the family can change the width.
              c.SetFont({ QStringLiteral("Liberation Mono"), 10 });
          } },
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        // Takes back the change of the case before, so that each case starts from the same font.
        canvas.SetFont(kFont);
        const double before = canvas.TextWidth(text);
        // Measures and prints the text in the old font first, so that a width kept from then would
        // show up in the checks below.
        canvas.Print(text);
        change(canvas);
        // A canvas that has never seen the text gives the reference width, using the font the
        // tested canvas now reports.
        RecordingDevice freshDevice;
        ReportCanvas fresh(freshDevice);
        fresh.SetFont(canvas.Font());
        const double expected = fresh.TextWidth(text);
        // Makes sure that the change really alters the width, as otherwise the comparisons after
        // it would prove nothing.
        EXPECT_NE(expected, before);
        EXPECT_EQ(canvas.TextWidth(text), expected);
        canvas.Print(text);
        // The recorded item must carry the new width too, not only the direct measurement.
        EXPECT_EQ(items().back().width, expected);
    }
}

TEST_F(CanvasTest, PageStartsOnTheFirstBaselineBelowTheTopMargin)
{
    EXPECT_EQ(canvas.CurrentPage(), 1);
    EXPECT_DOUBLE_EQ(canvas.XPos(), 0.5);
    EXPECT_DOUBLE_EQ(canvas.YPos(), 0.5 + canvas.Ascent());

    // Until something moves the position, the first line follows margin and font changes.
    canvas.SetTopMargin(1);
    canvas.SetLeftMargin(0.75);
    canvas.SetFontSize(20);
    EXPECT_DOUBLE_EQ(canvas.XPos(), 0.75);
    EXPECT_DOUBLE_EQ(canvas.YPos(), 1 + canvas.Ascent());

    // Printing fixes the first baseline, so the font and margin changes after it no longer move
    // the current line.
    canvas.Print(QStringLiteral("Title"));
    const double firstBaseline = canvas.YPos();
    canvas.SetFontSize(10);
    canvas.SetTopMargin(2);
    EXPECT_DOUBLE_EQ(canvas.YPos(), firstBaseline);

    // The step uses the line height of the font current now, 10 points, and not that of the 20
    // point title above it.
    canvas.NewLine();
    EXPECT_DOUBLE_EQ(canvas.XPos(), 0.75);
    EXPECT_DOUBLE_EQ(canvas.YPos(), firstBaseline + canvas.LineHeight());

    canvas.NewPage();
    EXPECT_EQ(canvas.CurrentPage(), 2);
    EXPECT_EQ(canvas.PageCount(), 2);
    EXPECT_DOUBLE_EQ(canvas.XPos(), 0.75);
    // The top margin of 2 set in the middle of page 1 takes effect here, on the next page.
    EXPECT_DOUBLE_EQ(canvas.YPos(), 2 + canvas.Ascent());
    canvas.EndDoc();
    ASSERT_EQ(device.document().pages.size(), 2u);
    // The one item is the title: changing margins, fonts or the position records nothing.
    EXPECT_EQ(device.document().pages[0].items.size(), 1u);
    EXPECT_TRUE(device.document().pages[1].items.empty());
}

TEST_F(CanvasTest, LinesLeftCountsLinesEndingAboveTheBottomMargin)
{
    const double limit = 11 - 0.5;
    int left = canvas.LinesLeft();
    ASSERT_GT(left, 50);
    int printed = 0;
    // As long as a line is counted, its descent has to end above the margin, and each NewLine must
    // lower the count by exactly one. The 1e-9 only absorbs the error of adding up many line
    // heights.
    while (canvas.LinesLeft() > 0) {
        EXPECT_LE(canvas.YPos() + canvas.Descent(), limit + 1e-9);
        EXPECT_EQ(canvas.LinesLeft(), left - printed);
        canvas.NewLine();
        ++printed;
    }
    EXPECT_EQ(printed, left);
    // The position the loop ends on is the first where a line would cross the margin.
    EXPECT_GT(canvas.YPos() + canvas.Descent(), limit);

    // A line that ends exactly on the margin still counts.
    canvas.SetYPos(limit - canvas.Descent());
    EXPECT_EQ(canvas.LinesLeft(), 1);
    canvas.SetYPos(limit - canvas.Descent() - canvas.LineHeight());
    EXPECT_EQ(canvas.LinesLeft(), 2);
    // A thousandth of an inch too low is already too much, so whatever tolerance lets the exact
    // fit above count must be smaller than that.
    canvas.SetYPos(limit - canvas.Descent() + 0.001);
    EXPECT_EQ(canvas.LinesLeft(), 0);
    // Below the end of the page the count stays at zero and does not turn negative.
    canvas.SetYPos(20);
    EXPECT_EQ(canvas.LinesLeft(), 0);
}

TEST_F(CanvasTest, PrintPlacesTextByItsAnchor)
{
    const QString text = QStringLiteral("Anchor");
    const double width = canvas.TextWidth(text);
    const double baseline = canvas.YPos();

    canvas.Print(text);
    EXPECT_DOUBLE_EQ(canvas.XPos(), 0.5 + width);
    canvas.PrintLeft(text, 2);
    EXPECT_DOUBLE_EQ(canvas.XPos(), 2 + width);
    canvas.PrintRight(text, 5);
    // The position ends at the right edge of the text, which for right-aligned text is the anchor
    // itself.
    EXPECT_DOUBLE_EQ(canvas.XPos(), 5);
    canvas.PrintCenter(text, 7);
    // Besides the x this also moves the baseline, so only the last text is expected at y 3.
    canvas.PrintXY(1, 3, text);
    EXPECT_DOUBLE_EQ(canvas.XPos(), 1 + width);
    EXPECT_DOUBLE_EQ(canvas.YPos(), 3);

    const std::vector<ReportItem> texts = itemsOf(ItemKind::Text);
    ASSERT_EQ(texts.size(), 5u);
    // The anchor is the left edge, the right edge or the middle, so the whole width, or half of
    // it, is subtracted from 5 and from 7.
    const double expectedX[] = { 0.5, 2, 5 - width, 7 - width / 2, 1 };
    const double expectedY[] = { baseline, baseline, baseline, baseline, 3 };
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(texts[i].x, expectedX[i], 1e-9);
        EXPECT_DOUBLE_EQ(texts[i].y, expectedY[i]);
        EXPECT_DOUBLE_EQ(texts[i].width, width);
        EXPECT_EQ(texts[i].font, kFont);
        EXPECT_DOUBLE_EQ(texts[i].ascent, canvas.Ascent());
        EXPECT_DOUBLE_EQ(texts[i].descent, canvas.Descent());
    }
}

TEST_F(CanvasTest, ShapesCarryPenAndFill)
{
    canvas.SetPenWidth(3);
    canvas.SetPenColor(Qt::blue);
    canvas.MoveTo(1, 2);
    canvas.LineTo(4, 2);
    // Starts where the line before ended, at (4, 2), because LineTo moves the position along.
    canvas.LineTo(4, 5);
    canvas.Rectangle(3, 4, 1, 2, Qt::yellow); // corners in any order
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    canvas.StretchDraw(1, 6, 3, 7, picture);

    // Two lines, the rectangle and the picture: MoveTo records no item.
    ASSERT_EQ(items().size(), 4u);
    const ReportItem &second = items()[1];
    EXPECT_EQ(second.kind, ItemKind::Line);
    EXPECT_EQ(QRectF(QPointF(second.x, second.y), QPointF(second.x2, second.y2)),
              QRectF(QPointF(4, 2), QPointF(4, 5)));
    EXPECT_EQ(second.penWidth, 3);
    EXPECT_EQ(second.color, QColor(Qt::blue));
    const ReportItem &rect = items()[2];
    EXPECT_EQ(rect.kind, ItemKind::Rect);
    // The corners were given as (3, 4) and (1, 2) and come back sorted, with the upper left at (1,
    // 2) and both sides 2 long.
    EXPECT_EQ(QRectF(QPointF(rect.x, rect.y), QPointF(rect.x2, rect.y2)), QRectF(1, 2, 2, 2));
    EXPECT_EQ(rect.fill, QColor(Qt::yellow));
    const ReportItem &image = items()[3];
    EXPECT_EQ(image.kind, ItemKind::Image);
    EXPECT_EQ(image.image.size(), QSize(4, 2));
    EXPECT_DOUBLE_EQ(image.y2, 7);
}

struct WrapCase
{
    const char *name;
    QString text;
    QString fits; // the span is this text's width, plus a hair
    QStringList lines;
};

TEST_F(CanvasTest, MemoWrapsAtBreaksAndBlanks)
{
    // Blanks are dropped only where a line wraps or the text ends, so an indent and double blanks
    // inside a line survive. In "ab xxxxxxxxx yy" the nine x are cut into 4, 4 and 1, and the line
    // with the leftover x goes on with " yy". With no room even for one character a line still
    // takes one, which guarantees progress, and a surrogate pair counts as one character there.
    const WrapCase cases[] = {
        { "empty text is one empty line", QString(), QStringLiteral("xxxx"), { QString() } },
        { "CR LF is one break",
          QStringLiteral("ab\r\ncd"),
          QStringLiteral("xxxx"),
          { QStringLiteral("ab"), QStringLiteral("cd") } },
        { "CR and LF alone each break",
          QStringLiteral("ab\rcd\nef"),
          QStringLiteral("xxxx"),
          { QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef") } },
        { "LF CR is two breaks",
          QStringLiteral("ab\n\rcd"),
          QStringLiteral("xxxx"),
          { QStringLiteral("ab"), QString(), QStringLiteral("cd") } },
        { "closing break adds an empty line",
          QStringLiteral("ab\r\n"),
          QStringLiteral("xxxx"),
          { QStringLiteral("ab"), QString() } },
        { "blanks at a wrap are dropped",
          QStringLiteral("aaa bbb   ccc  "),
          QStringLiteral("aaa bbb"),
          { QStringLiteral("aaa bbb"), QStringLiteral("ccc") } },
        { "blanks inside a line stay",
          QStringLiteral("a  b c"),
          QStringLiteral("a  b c"),
          { QStringLiteral("a  b c") } },
        { "paragraph indent stays",
          QStringLiteral("  aaa bbb"),
          QStringLiteral("  aaa"),
          { QStringLiteral("  aaa"), QStringLiteral("bbb") } },
        { "long word broken between characters",
          QStringLiteral("xxxxxxxxxx"),
          QStringLiteral("xxxx"),
          { QStringLiteral("xxxx"), QStringLiteral("xxxx"), QStringLiteral("xx") } },
        { "long word starts its own line",
          QStringLiteral("ab xxxxxxxxx yy"),
          QStringLiteral("xxxx"),
          { QStringLiteral("ab"), QStringLiteral("xxxx"), QStringLiteral("xxxx"),
            QStringLiteral("x yy") } },
        { "span narrower than a character",
          QStringLiteral("abc"),
          QString(),
          { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") } },
        { "surrogate pair is never split",
          QStringLiteral("a\U0001F600b"),
          QString(),
          { QStringLiteral("a"), QStringLiteral("\U0001F600"), QStringLiteral("b") } },
    };
    for (const WrapCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The extra thousandth keeps a text that fits exactly from being wrapped by rounding. For
        // an empty sample it is the whole span, narrower than a character.
        const double right = 1 + canvas.TextWidth(c.fits) + 0.001;
        EXPECT_EQ(canvas.MemoLines(c.text, 1, right), c.lines);
        // The count has to agree with the lines, as a caller may reserve space by one and print by
        // the other.
        EXPECT_EQ(canvas.MemoLineCount(c.text, 1, right), c.lines.size());
    }
}

// A run of 200,000 characters without a blank (a pasted or hostile text): broken into lines
// that each fit and together give the run back. Only a line's worth is measured at a time, so
// this ends in about the time its lines take; measuring the whole rest for each line took
// minutes.
TEST_F(CanvasTest, UnbreakableRunOfAnyLengthIsBrokenLineByLine)
{
    const QString run(200 * 1000, u'x');
    const double right = 1 + canvas.TextWidth(QString(200, u'x')) + 0.001;
    const QStringList lines = canvas.MemoLines(QStringLiteral("ab ") + run, 1, right);
    // The run does not fit behind "ab", so that word stays alone on the first line, and 200000
    // characters at 200 a line make the other 1000.
    ASSERT_EQ(lines.size(), 1 + 1000);
    EXPECT_EQ(lines.first(), QStringLiteral("ab"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines.at(i).size(), 200) << i;
}

TEST_F(CanvasTest, PrintMemoJustifiesEachLineAndEndsBelowIt)
{
    const QString text = QStringLiteral("one two three four five six seven");
    const double left = 1;
    const double right = 1 + canvas.TextWidth(QStringLiteral("one two three")) + 0.001;
    const QStringList lines = canvas.MemoLines(text, left, right);
    ASSERT_EQ(lines.size(), 3);

    for (Justify justify : { Justify::Left, Justify::Center, Justify::Right }) {
        SCOPED_TRACE(int(justify));
        // A new page for each alignment leaves just the three lines of this memo in items().
        canvas.NewPage();
        // Moves away from the margin to show that a memo takes its edges from the arguments and
        // afterwards returns to the left margin, not to this x.
        canvas.SetXPos(3);
        const double top = canvas.YPos();
        canvas.PrintMemo(text, left, right, justify);
        EXPECT_DOUBLE_EQ(canvas.XPos(), 0.5);
        // The first line uses the current baseline and the position ends one line below the last,
        // three steps down for three lines.
        EXPECT_NEAR(canvas.YPos(), top + 3 * canvas.LineHeight(), 1e-9);
        ASSERT_EQ(items().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const ReportItem &item = items()[size_t(i)];
            EXPECT_EQ(item.text, lines[i]);
            EXPECT_NEAR(item.y, top + i * canvas.LineHeight(), 1e-9);
            // Each alignment is checked by the one point it fixes: the left edge, the middle of
            // the span or the right edge.
            switch (justify) {
            case Justify::Left:
                EXPECT_DOUBLE_EQ(item.x, left);
                break;
            case Justify::Center:
                EXPECT_NEAR(item.x + item.width / 2, (left + right) / 2, 1e-9);
                break;
            case Justify::Right:
                EXPECT_NEAR(item.x + item.width, right, 1e-9);
                break;
            }
        }
    }

    // An empty memo still takes its line, so nothing printed before it on the line is
    // overprinted by what follows.
    canvas.NewPage();
    const double top = canvas.YPos();
    canvas.PrintMemo(QString(), left, right, Justify::Left);
    // No text item is recorded for the empty line, although the position moves on.
    EXPECT_TRUE(items().empty());
    EXPECT_NEAR(canvas.YPos(), top + canvas.LineHeight(), 1e-9);
}

TEST_F(CanvasTest, TabCellsFollowTheirStops)
{
    canvas.SetTab({ 1.0, Justify::Left, 2.0, 0.1, 0, 0 });
    canvas.SetTab({ NAN, Justify::Right, 1.5, 0.2, 0, 0 }); // 3.0 to 4.5
    canvas.SetTab({ NAN, Justify::Center, 1.0, 0.1, 0, 0 }); // 4.5 to 5.5
    const double row = canvas.YPos();
    canvas.PrintTab(QStringLiteral("Name"));
    canvas.PrintTab(QStringLiteral("12.50"));
    // After a cell the position is the right edge of the cell, 3.0 + 1.5, and not the end of its
    // text at 4.3.
    EXPECT_DOUBLE_EQ(canvas.XPos(), 4.5);
    canvas.PrintTab(QStringLiteral("ea"));
    canvas.PrintTab(QStringLiteral("Next")); // the row is full: first stop of the next row
    canvas.NewLine();
    canvas.PrintTab(QStringLiteral("Third"));

    const std::vector<ReportItem> texts = itemsOf(ItemKind::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_DOUBLE_EQ(texts[0].x, 1.1);
    // The right-aligned text ends at the cell's edge less the padding, 4.5 - 0.2. The centred one
    // below sits in the middle of 4.5 to 5.5.
    EXPECT_NEAR(texts[1].x + texts[1].width, 4.3, 1e-9);
    EXPECT_NEAR(texts[2].x + texts[2].width / 2, 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(texts[3].x, 1.1);
    EXPECT_DOUBLE_EQ(texts[4].x, 1.1);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(texts[size_t(i)].y, row);
    // The fourth cell moved down a line by itself, so the NewLine after it leads to the third row.
    EXPECT_NEAR(texts[3].y, row + canvas.LineHeight(), 1e-9);
    EXPECT_NEAR(texts[4].y, row + 2 * canvas.LineHeight(), 1e-9);
    // Stops without line bits and without shade must draw nothing but their text.
    EXPECT_TRUE(itemsOf(ItemKind::Line).empty());
    EXPECT_TRUE(itemsOf(ItemKind::Rect).empty());
}

struct Segment
{
    double x1, y1, x2, y2, pen;
    // Compares with a tolerance, because the expected positions are added up in the test and may
    // differ from the canvas's in the last digits.
    bool operator==(const Segment &o) const
    {
        auto same = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        return same(x1, o.x1) && same(y1, o.y1) && same(x2, o.x2) && same(y2, o.y2)
            && same(pen, o.pen);
    }
};

// gtest finds this function by its name and parameter type and uses it to print the coordinates
// when lists of segments differ.
void PrintTo(const Segment &s, std::ostream *os)
{
    *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") pen " << s.pen;
}

TEST_F(CanvasTest, TabBoxLinesFollowTheBits)
{
    struct Case
    {
        int bits;
        std::vector<const char *> sides; // in drawing order
    };
    // The bits are 1 left, 2 right, 4 top and 8 bottom, and 15 is all four. The sides are listed
    // in the order of drawing because the lists are compared element by element.
    const Case cases[] = {
        { 0, {} },        { 1, { "left" } },   { 2, { "right" } },
        { 4, { "top" } }, { 8, { "bottom" } }, { 15, { "left", "right", "top", "bottom" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        canvas.NewPage();
        // SetTab adds to the stops already there, so the stop of the case before has to go first.
        canvas.ClearTabs();
        canvas.SetPenWidth(1);
        canvas.SetTab({ 1.0, Justify::Left, 2.0, 0.1, c.bits, 0 });
        // A cell reaches from the top of its line, the baseline less the ascent, down by one line
        // height.
        const double top = canvas.YPos() - canvas.Ascent();
        const double bottom = top + canvas.LineHeight();
        canvas.PrintTab(QStringLiteral("cell"));
        canvas.FinishTabBox(3); // the bottom line takes the width given here

        std::vector<Segment> expected;
        for (const char *side : c.sides) {
            // Turned into a std::string, so that the comparisons below look at the characters and
            // not at pointers.
            const std::string name = side;
            if (name == "left")
                expected.push_back({ 1, top, 1, bottom, 1 });
            else if (name == "right")
                expected.push_back({ 3, top, 3, bottom, 1 });
            else if (name == "top")
                expected.push_back({ 1, top, 3, top, 1 });
            else
                expected.push_back({ 1, bottom, 3, bottom, 3 });
        }
        std::vector<Segment> drawn;
        for (const ReportItem &line : itemsOf(ItemKind::Line))
            drawn.push_back({ line.x, line.y, line.x2, line.y2, line.penWidth });
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(CanvasTest, BoxedRowsShareTheLineBetweenThem)
{
    canvas.SetTab({ 1.0, Justify::Left, 2.0, 0.1, 15, 0 });
    const double top = canvas.YPos() - canvas.Ascent();
    const double step = canvas.LineHeight();
    canvas.PrintTab(QStringLiteral("first"));
    canvas.NewLine();
    canvas.PrintTab(QStringLiteral("second"));
    canvas.FinishTabBox(2);

    // Keeps only the horizontal lines, those with the same y at both ends.
    std::vector<Segment> horizontal;
    for (const ReportItem &line : itemsOf(ItemKind::Line))
        if (line.y == line.y2)
            horizontal.push_back({ line.x, line.y, line.x2, line.y2, line.penWidth });
    // Two boxed rows give three horizontal lines and not four, as the bottom of the first row is
    // also the top of the second. The shared line has the normal width 1, and only the last takes
    // the 2 passed to FinishTabBox.
    const std::vector<Segment> expected = {
        { 1, top, 3, top, 1 },
        { 1, top + step, 3, top + step, 1 },
        { 1, top + 2 * step, 3, top + 2 * step, 2 },
    };
    EXPECT_EQ(horizontal, expected);
    EXPECT_EQ(itemsOf(ItemKind::Line).size(), 7u); // plus two sides per row
}

TEST_F(CanvasTest, OpenTabBoxIsClosedOnItsOwnPage)
{
    canvas.SetTab({ 1.0, Justify::Left, 2.0, 0.1, 8, 0 });
    canvas.PrintTab(QStringLiteral("last row"));
    // FinishTabBox was not called, so NewPage itself has to draw the pending bottom line before it
    // leaves the page.
    canvas.NewPage();
    canvas.EndDoc();
    ASSERT_EQ(device.document().pages.size(), 2u);
    EXPECT_EQ(device.document().pages[0].items.back().kind, ItemKind::Line);
    // A line still pending at the page change would otherwise turn up here, above a table that
    // does not exist on this page.
    EXPECT_TRUE(device.document().pages[1].items.empty());
}

TEST_F(CanvasTest, TabShadeMixesTheFillOverWhite)
{
    struct Case
    {
        QColor fill;
        int shade;
        QColor expected; // invalid: no shading
    };
    // The shade is the percentage of the fill, the rest being white. Black at 10 leaves 255 * 0.9
    // = 229.5, rounded to 230, and red at 50 keeps its 255 while the other channels become 128.
    // Above 100 it acts like 100, and 0 draws no rectangle at all.
    const Case cases[] = {
        { Qt::black, 10, QColor(230, 230, 230) },
        { Qt::red, 50, QColor(255, 128, 128) },
        { Qt::blue, 100, QColor(Qt::blue) },
        { Qt::black, 150, QColor(Qt::black) },
        { Qt::black, 0, QColor() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shade);
        canvas.NewPage();
        canvas.ClearTabs();
        canvas.SetTabFill(c.fill);
        canvas.SetTab({ 1.0, Justify::Left, 2.0, 0.1, 0, c.shade });
        const double top = canvas.YPos() - canvas.Ascent();
        canvas.PrintTab(QStringLiteral("cell"));
        if (!c.expected.isValid()) {
            EXPECT_TRUE(itemsOf(ItemKind::Rect).empty());
            continue;
        }
        // With no line bits set, a shaded cell is exactly its rectangle and its text.
        ASSERT_EQ(items().size(), 2u);
        const ReportItem &shade = items()[0]; // laid under the text
        EXPECT_EQ(shade.kind, ItemKind::Rect);
        EXPECT_EQ(shade.fill, c.expected);
        // Width 0 means that the shade has no outline of its own. It fills the whole cell, not
        // just the area behind the text.
        EXPECT_EQ(shade.penWidth, 0);
        EXPECT_EQ(QRectF(QPointF(shade.x, shade.y), QPointF(shade.x2, shade.y2)),
                  QRectF(1, top, 2, canvas.LineHeight()));
    }
}

TEST_F(CanvasTest, RestoreTabsBringsBackTheSavedStops)
{
    canvas.SetTab({ 2.0, Justify::Left, 1.0, 0, 0, 0 });
    // Has to come before ClearTabs, which removes the stops from the canvas.
    canvas.SaveTabs();
    canvas.ClearTabs();
    canvas.SetTab({ 5.0, Justify::Left, 1.0, 0, 0, 0 });
    canvas.PrintTab(QStringLiteral("b"));
    canvas.RestoreTabs();
    // After restoring, the first cell goes to the first saved stop at x 2, although a cell was
    // just printed at x 5.
    canvas.PrintTab(QStringLiteral("a"));
    canvas.RestoreTabs(); // nothing saved any more: the stops stay
    canvas.NewLine();
    canvas.PrintTab(QStringLiteral("a"));

    const std::vector<ReportItem> texts = itemsOf(ItemKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0].x, 5);
    EXPECT_DOUBLE_EQ(texts[1].x, 2);
    EXPECT_DOUBLE_EQ(texts[2].x, 2);
}

// Counts the device calls, to see an aborted run close what it opened and nothing more.
class CountingDevice : public ReportDevice
{
public:
    // Items are only counted and not kept, as the test needs nothing but the number of calls.
    void beginPage(double, double) override { ++begun; }
    void addItem(const ReportItem &) override { ++added; }
    void endPage() override { ++ended; }
    int begun = 0;
    int added = 0;
    int ended = 0;
};

TEST(CanvasAbortTest, NothingFollowsAnAbort)
{
    CountingDevice device;
    ReportCanvas canvas(device);
    canvas.BeginDoc(8.5, 11);
    canvas.Print(QStringLiteral("before"));
    // The page is open at this point, so the device still has to get its endPage once, while the
    // calls after this add nothing to any counter.
    canvas.Abort();
    canvas.Print(QStringLiteral("after"));
    canvas.Rectangle(1, 1, 2, 2);
    canvas.NewPage();
    canvas.Print(QStringLiteral("after"));
    canvas.EndDoc();
    EXPECT_TRUE(canvas.Aborted());
    // One page begun and one ended shows that the abort leaves no page open, and that the later
    // NewPage and EndDoc neither open another nor close this one twice.
    EXPECT_EQ(device.begun, 1);
    EXPECT_EQ(device.added, 1);
    EXPECT_EQ(device.ended, 1);
}

TEST(DumpDocumentTest, WritesEveryKindOfItem)
{
    ReportDocument document;
    ReportPage page;
    page.width = 11;
    page.height = 8.5;
    ReportItem text;
    // Rounds down to 1.00, and the small negative y next to it must be written as 0.00 without a
    // minus sign.
    text.x = 1.004;
    text.y = -0.001;
    text.width = 0.5;
    // Covers each kind of escape: quote, backslash, the short forms for CR, LF and tab, and a hex
    // code for another control character. The hex escape stands last because C++ would read hex
    // digits after it as part of the same number.
    text.text = QStringLiteral("say \"hi\"\\\r\n\tnow\x01");
    // The three flags are bold, italic and underline, written together as BIU, and the half point
    // of the size has to survive.
    text.font = { QStringLiteral("Arial"), 8.5, true, true, true };
    text.color = Qt::red;
    page.items.push_back(text);
    // Its fill is left unset, which the dump writes as "none" instead of a colour.
    ReportItem rect;
    rect.kind = ItemKind::Rect;
    rect.x2 = 1;
    rect.y2 = 2;
    rect.penWidth = 0.5;
    page.items.push_back(rect);
    ReportItem image;
    image.kind = ItemKind::Image;
    // The pixels stay uninitialized, which does no harm here because the dump writes only the size
    // of the picture, 3x2.
    image.image = QImage(3, 2, QImage::Format_RGB32);
    image.x2 = 1;
    image.y2 = 1;
    page.items.push_back(image);
    document.pages.push_back(page);

    EXPECT_EQ(DumpDocument(document).toStdString(),
              "page 11.00 8.50\n"
              "text 1.00 0.00 w=0.50 \"Arial\" 8.5 BIU color=#ff0000 "
              "\"say \\\"hi\\\"\\\\\\r\\n\\tnow\\x01\"\n"
              "rect 0.00 0.00 1.00 2.00 pen=0.50 fill=none\n"
              "image 0.00 0.00 1.00 1.00 3x2\n");
}

} // namespace
