// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailsteps.h"

#include "client/print/reportoptions.h"

#include <QList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ProductDetailSteps, StepsStopAtTheListsEnds)
{
    // Positions count from 1, so position equals count on the last product. A list of one allows
    // no step either way.
    struct Case
    {
        int position, count;
        bool next, previous;
    };
    for (const Case c : { Case { 1, 1, false, false }, Case { 1, 5, true, false },
                          Case { 3, 5, true, true }, Case { 5, 5, false, true } }) {
        const DetailSteps steps = DetailStepsAt(c.position, c.count);
        EXPECT_EQ(steps.next, c.next) << c.position << '/' << c.count;
        EXPECT_EQ(steps.previous, c.previous) << c.position << '/' << c.count;
    }
}

TEST(ProductDetailSteps, TheSupplierButtonsSkipTheCurrentSuppliersRun)
{
    // Positions 1 to 7 by supplier: A A B B B C C.
    const QList<char> suppliers = { '?', 'A', 'A', 'B', 'B', 'B', 'C', 'C' };
    // The filler at index 0 lets a position index the list directly. The inner function tells
    // StepPastSupplier whether a position still belongs to the supplier the step started from.
    const auto from = [&](int position, int step) {
        const char current = suppliers[position];
        return StepPastSupplier(position, 7, step, [&](int p) { return suppliers[p] == current; });
    };
    // Position 2 is still A, so the step lands on 3, the first B.
    EXPECT_EQ(from(1, 1), 3);
    EXPECT_EQ(from(4, 1), 6);
    EXPECT_EQ(from(6, 1), 7); // the last run: the list's end
    // Backwards it passes 4 and 3 and stops at 2, the last A and not the first one.
    EXPECT_EQ(from(5, -1), 2);
    // No other supplier comes before A, so the step ends at the start of the list.
    EXPECT_EQ(from(2, -1), 1);
    EXPECT_EQ(from(7, -1), 5);
}

TEST(ProductDetailSteps, OnlyAPositionOfTheListIsTaken)
{
    EXPECT_EQ(ParseProductPosition(u"3"_s, 5), 3);
    // Spaces around the number are accepted.
    EXPECT_EQ(ParseProductPosition(u" 5 "_s, 5), 5);
    EXPECT_EQ(ParseProductPosition(u"1"_s, 1), 1);
    // 0 and 6 lie just outside 1 to 5. "2x" is refused as a whole, not read as 2.
    for (const QString &text : { u"0"_s, u"6"_s, u"-1"_s, u""_s, u"2x"_s, u"1.5"_s })
        EXPECT_EQ(ParseProductPosition(text, 5), std::nullopt) << text.toStdString();
    // An empty list has no valid position, not even 1.
    EXPECT_EQ(ParseProductPosition(u"1"_s, 0), std::nullopt);
}

TEST(ProductDetailSteps, TheNumberBoxTakesDigitsAndJumpsOnEnter)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        PositionKey action;
    } cases[] = {
        { Qt::Key_Return, Qt::NoModifier, u"\r"_s, PositionKey::Jump },
        { Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s, PositionKey::Jump },
        { Qt::Key_7, Qt::NoModifier, u"7"_s, PositionKey::Pass },
        { Qt::Key_Backspace, Qt::NoModifier, u"\b"_s, PositionKey::Pass },
        { Qt::Key_Left, Qt::NoModifier, u""_s, PositionKey::Pass },
        { Qt::Key_V, Qt::ControlModifier, u"\x16"_s, PositionKey::Pass },
        { Qt::Key_A, Qt::NoModifier, u"a"_s, PositionKey::Drop },
        { Qt::Key_Minus, Qt::NoModifier, u"-"_s, PositionKey::Drop },
        { Qt::Key_Space, Qt::NoModifier, u" "_s, PositionKey::Drop },
    };
    // Control characters and empty texts pass, so that Backspace, the arrow keys and Ctrl+V keep
    // working. Of the printable characters the digit passes, while the letter, the minus and the
    // space are dropped. Enter on the keypad jumps like Return, despite its modifier.
    for (const auto &c : cases)
        EXPECT_EQ(PositionBoxKey(c.key, c.modifiers, c.text), c.action) << c.key;
}

TEST(ProductDetailSteps, SlideRateAndTheReportsNetRows)
{
    // Both values fit 15000 divided by the rate: 15000 / 1 and 15000 / 15.
    EXPECT_EQ(SlideIntervalMs(1), 15000);
    EXPECT_EQ(SlideIntervalMs(15), 1000);
    const int others = ReportField::PriceCodes;
    // The Nets bit runs opposite to the flag: true clears it and false sets it. The other bits
    // stay as they were.
    EXPECT_EQ(ReportOptionsFollowingNets(others | ReportField::Nets, true), others);
    EXPECT_EQ(ReportOptionsFollowingNets(others, false), others | ReportField::Nets);
    EXPECT_EQ(ReportOptionsFollowingNets(others, true), others);
}

} // namespace
