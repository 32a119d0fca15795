// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimgroupschedule.h"

#include "client/im/imweekgrid.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Span = ImWeekGrid::Span;

// n half-hour blocks an hour apart, twenty a day from Monday 00:00 on.
QByteArray halfHourBlocks(int n)
{
    // Block i goes to day i / 20 + 1 and starts at slot 2 * (i % 20), so that a free half hour
    // follows it. For i = 30 that is day 2, slot 20: "2,10:00:00,10:30:00,".
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += QByteArray::number(i / 20 + 1) + ',' + im::ScheduleSlotText(2 * (i % 20)) + ','
            + im::ScheduleSlotText(2 * (i % 20) + 1) + ',';
    // Three bars close the block list and two empty messages.
    return text + "|||";
}

class ScheduleDialogTest : public ::testing::Test
{
protected:
    // The dialog over text, shown so that the grid has its size.
    TfrmIMGroupSchedule &open(const QByteArray &text)
    {
        // The dialog gets the fixture's own member rather than the argument, because OK writes its
        // result back there and the tests read it afterwards.
        schedule = text;
        dialog = std::make_unique<TfrmIMGroupSchedule>(schedule);
        dialog->show();
        return *dialog;
    }
    QPlainTextEdit *field(const char *name) const
    {
        // The name is the widget's object name. An unknown one gives null, which the callers use
        // unchecked.
        return dialog->findChild<QPlainTextEdit *>(QLatin1String(name));
    }
    void click(const char *button) const
    {
        dialog->findChild<QPushButton *>(QLatin1String(button))->click();
    }
    QStringList shownCaptions() const
    {
        QStringList captions;
        for (const FakePrompts::Shown &s : prompts.shown)
            captions << s.caption;
        return captions;
    }
    // A left-button drag on the grid from one cell to another.
    void drag(int day, int slot, int toDay, int toSlot) const
    {
        // The cell rectangles are in viewport coordinates, so the events go to the viewport and
        // not to the grid itself. A cell must be scrolled into view before it can be dragged.
        ImWeekGrid *grid = dialog->grid();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(day, slot).center());
        QTest::mouseMove(grid->viewport(), grid->cellRect(toDay, toSlot).center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                            grid->cellRect(toDay, toSlot).center());
    }

    FakePrompts prompts;
    // Declared before the dialog, so that it is destroyed after the dialog that writes to it.
    QByteArray schedule;
    std::unique_ptr<TfrmIMGroupSchedule> dialog;
};

TEST(ImWeekGridTest, BlockCaptionsInTwelveHourTime)
{
    // Slots are half hours counted from midnight and the end is exclusive: 16 is 8:00 AM, 34 is
    // 5:00 PM, and 48, the end of the day, reads as midnight again.
    const struct
    {
        int begin, end;
        const char *caption;
    } cases[] = {
        { 16, 34, "8:00 AM - 5:00 PM" },
        { 0, 1, "12:00 AM - 12:30 AM" },
        { 23, 25, "11:30 AM - 12:30 PM" },
        { 24, 48, "12:00 PM - 12:00 AM" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScheduleSpanCaption(c.begin, c.end), QLatin1String(c.caption)) << c.begin;
}

TEST_F(ScheduleDialogTest, TextReadOnOpenAndWrittenOnOk)
{
    // Day 0 and a begin that is no time lose their blocks; 08:15 is read as 08:00.
    open("0,08:00:00,09:00:00,1,08:15:00,17:00:00,3,xx:00:00,10:00:00,5,08:30:00,12:00:00,"
         "|Closed for the day.|Nobody is in.|");
    // Of four blocks two remain. 08:15 falls in slot 16 and 17:00 is slot 34; 08:30 to 12:00 gives
    // 17 to 24.
    EXPECT_EQ(dialog->grid()->blocks(), (QList<Span> { { 1, 16, 34 }, { 5, 17, 24 } }));
    EXPECT_EQ(field("AfterHoursMsg")->toPlainText(), "Closed for the day.");
    EXPECT_EQ(field("UnavailableMsg")->toPlainText(), "Nobody is in.");

    click("OKBtn");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The text is written anew from the grid, so the dropped blocks are gone and 08:15 has become
    // 08:00.
    EXPECT_EQ(schedule,
              "1,08:00:00,17:00:00,5,08:30:00,12:00:00,|Closed for the day.|Nobody is in.|");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ScheduleDialogTest, OkWritesMessagesWithoutListMarksInTheWireCharset)
{
    open("");
    field("AfterHoursMsg")->setPlainText(QStringLiteral("Caf\u00e9 closed | back ~ soon"));
    field("UnavailableMsg")->setPlainText(QStringLiteral("a|b~c"));
    click("OKBtn");
    // The bar and the tilde are taken out and the spaces around them stay, hence the double
    // spaces. The accented letter goes out as the single byte E9.
    EXPECT_EQ(schedule, "|Caf\xe9 closed  back  soon|abc|");
}

TEST_F(ScheduleDialogTest, CancelLeavesTheText)
{
    const QByteArray text = "1,08:15:00,17:00:00,|x|y|";
    open(text);
    // A new block and a changed message give Cancel something to discard. The 08:15 in the text
    // would also show a rewrite, since OK would make it 08:00.
    dialog->grid()->setSelection({ 2, 10, 12 });
    click("InsBlockBtn");
    field("AfterHoursMsg")->setPlainText("changed");
    click("CancelBtn");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(schedule, text);
}

TEST_F(ScheduleDialogTest, DraggedSpanBecomesABlockInTheDayTheDragBegan)
{
    open("");
    ImWeekGrid *grid = dialog->grid();
    // Before any drag the span is Monday 09:00 to 17:00.
    EXPECT_EQ(grid->selection(), (Span { 1, 18, 34 }));
    drag(3, 20, 4, 23);
    // The day stays 3 although the mouse ended on day 4, and the cell under the release is
    // included: 23 + 1 = 24.
    EXPECT_EQ(grid->selection(), (Span { 3, 20, 24 }));
    drag(3, 26, 3, 24);
    // Dragged upwards, the ends are put in order: cells 24 to 26 are covered, so the span is 24 to
    // 27.
    EXPECT_EQ(grid->selection(), (Span { 3, 24, 27 }));

    click("InsBlockBtn");
    EXPECT_EQ(grid->blocks(), (QList<Span> { { 3, 24, 27 } }));
    // Inserting selects the new block in place of the span, which is why the second click finds no
    // span to insert.
    EXPECT_EQ(grid->selectedBlock(), 0);
    // With a block selected, a new one needs a span first.
    click("InsBlockBtn");
    EXPECT_EQ(grid->blocks().size(), 1);
    EXPECT_EQ(shownCaptions(), QStringList { "Select time range" });

    click("OKBtn");
    EXPECT_EQ(schedule, "3,12:00:00,13:30:00,|||");
}

TEST_F(ScheduleDialogTest, OverlappingSpanIsRefused)
{
    open("1,08:00:00,17:00:00,|||");
    ImWeekGrid *grid = dialog->grid();
    const struct
    {
        Span span;
        bool inserted;
    } cases[] = {
        { { 1, 30, 40 }, false }, { { 1, 10, 17 }, false }, { { 1, 18, 20 }, false },
        { { 1, 34, 40 }, true },  { { 1, 10, 16 }, true },  { { 2, 16, 34 }, true },
    };
    // Blocks inserted in earlier rounds stay, so later spans are tried against them as well. Spans
    // that only touch, such as 34 to 40 after 16 to 34, do not overlap.
    for (const auto &c : cases) {
        prompts.shown.clear();
        grid->setSelection(c.span);
        click("InsBlockBtn");
        // A new block is appended, so the last one equals the span only if it was taken.
        EXPECT_EQ(grid->blocks().last() == c.span, c.inserted) << c.span.begin;
        EXPECT_EQ(shownCaptions().contains("Time blocks overlap"), !c.inserted) << c.span.begin;
    }
    EXPECT_EQ(grid->blocks().size(), 4);
}

TEST_F(ScheduleDialogTest, SelectedBlockMovesOnlyToFreeCells)
{
    open("1,08:00:00,10:00:00,1,12:00:00,14:00:00,2,22:00:00,23:00:00,|||");
    ImWeekGrid *grid = dialog->grid();
    // Grabbed at its second row, moved one row down and to Wednesday.
    drag(1, 17, 3, 18);
    EXPECT_EQ(grid->selectedBlock(), 0);
    // The grabbed row keeps its distance from the block's start: dropped at row 18 when held one
    // row down, the block begins at 17 and keeps its four slots.
    EXPECT_EQ(grid->blocks().at(0), (Span { 3, 17, 21 }));
    // Onto the other block: it stays where it was last free.
    drag(1, 24, 3, 18);
    // Held at its first row it would cover 18 to 22 on Wednesday, which cuts into 17 to 21 there.
    EXPECT_EQ(grid->blocks().at(1), (Span { 1, 24, 28 }));
    drag(1, 24, 1, 22);
    EXPECT_EQ(grid->blocks().at(1), (Span { 1, 22, 26 }));
    // Not past the end of the day.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    drag(2, 44, 2, 47);
    // The block is two slots long. Row 47 would make it 47 to 49, so it is held back to 46 to 48.
    EXPECT_EQ(grid->blocks().at(2), (Span { 2, 46, 48 }));
}

TEST_F(ScheduleDialogTest, DeleteButtonAndKeyRemoveTheSelectedBlock)
{
    open("1,08:00:00,10:00:00,2,08:00:00,10:00:00,3,08:00:00,10:00:00,|||");
    ImWeekGrid *grid = dialog->grid();
    click("DelBlockBtn");
    EXPECT_EQ(shownCaptions(), QStringList { "Select time range first" });
    EXPECT_EQ(grid->blocks().size(), 3);

    grid->selectBlock(1);
    click("DelBlockBtn");
    EXPECT_EQ(grid->blocks(), (QList<Span> { { 1, 16, 20 }, { 3, 16, 20 } }));
    // No neighbour is selected in place of the deleted block, so a second delete needs a new
    // choice.
    EXPECT_EQ(grid->selectedBlock(), -1);

    grid->selectBlock(0);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->blocks(), (QList<Span> { { 3, 16, 20 } }));
    // In a message field the key edits the text.
    grid->selectBlock(0);
    field("AfterHoursMsg")->setPlainText("ab");
    QTest::keyClick(field("AfterHoursMsg"), Qt::Key_Delete);
    // The Delete key went to the field that has it, so the block selected in the grid is still
    // there.
    EXPECT_EQ(grid->blocks().size(), 1);
}

TEST_F(ScheduleDialogTest, ThirtyBlocksAtMost)
{
    open(halfHourBlocks(im::kMaxScheduleBlocks));
    ImWeekGrid *grid = dialog->grid();
    ASSERT_EQ(grid->blocks().size(), im::kMaxScheduleBlocks);
    // The thirty blocks fill only days 1 and 2, so on day 7 the refusal can come from the count
    // alone and not from an overlap.
    grid->setSelection({ 7, 16, 18 });
    click("InsBlockBtn");
    EXPECT_EQ(grid->blocks().size(), im::kMaxScheduleBlocks);
    EXPECT_EQ(shownCaptions(), QStringList { "Maximum time blocks reached" });

    grid->selectBlock(0);
    click("DelBlockBtn");
    grid->setSelection({ 7, 16, 18 });
    click("InsBlockBtn");
    EXPECT_EQ(grid->blocks().size(), im::kMaxScheduleBlocks);
    EXPECT_EQ(grid->blocks().last(), (Span { 7, 16, 18 }));
    click("OKBtn");
    // With the first block deleted the list starts at the second one, 01:00 on Monday, and the new
    // block stands at the end.
    EXPECT_TRUE(schedule.startsWith("1,01:00:00,01:30:00,"));
    EXPECT_TRUE(schedule.endsWith("7,08:00:00,09:00:00,|||"));
}

// A text of more blocks than may be written (from the server) shows them all; no block can be
// added, and OK writes back the first thirty in the grid's order.
TEST_F(ScheduleDialogTest, MoreThanThirtyBlocksAreShownAndTheFirstThirtyWritten)
{
    open(halfHourBlocks(im::kMaxScheduleBlocks + 3));
    ImWeekGrid *grid = dialog->grid();
    ASSERT_EQ(grid->blocks().size(), im::kMaxScheduleBlocks + 3);
    // Block 33 has i = 32: day 32 / 20 + 1 = 2 and slot 2 * 12 = 24.
    EXPECT_EQ(grid->blocks().last(), (Span { 2, 24, 25 })) << "Tuesday, noon";
    grid->setSelection({ 7, 16, 18 });
    click("InsBlockBtn");
    EXPECT_EQ(grid->blocks().size(), im::kMaxScheduleBlocks + 3);
    EXPECT_EQ(shownCaptions(), QStringList { "Maximum time blocks reached" });

    click("OKBtn");
    EXPECT_EQ(schedule, halfHourBlocks(im::kMaxScheduleBlocks));
}

// The messages keep to what the wire carries, however they arrive.
TEST_F(ScheduleDialogTest, MessagesKeepToWhatTheWireCarries)
{
    open("");
    ExpectWin1252Field(field("AfterHoursMsg"));
    ExpectWin1252Field(field("UnavailableMsg"));
}

TEST_F(ScheduleDialogTest, EnterMakesNoNewLineInAMessage)
{
    open("");
    QPlainTextEdit *memo = field("UnavailableMsg");
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "c");
    // Return neither breaks the line nor reaches a default button, so the dialog stays open.
    EXPECT_EQ(memo->toPlainText(), "abc");
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
