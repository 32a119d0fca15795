// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/newsticker.h"

#include "client/home/homelinklabel.h"
#include "client/home/homenewspanel.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Items 1-3 shown, 30 pixels high; the rest hidden and 15 high.
NewsTicker::Items threeItems()
{
    NewsTicker::Items items;
    for (int i = 0; i < NewsTicker::kItems; ++i)
        items[i] = { i < 3, i < 3 ? 30 : 15 };
    return items;
}

} // namespace

// Stack starts at the given top and moves on by an item's height plus 10 after a visible item, by
// nothing after a hidden one. Item 1 at 5 is 30 high, so hidden item 2 and item 3 both land on 5 +
// 30 + 10 = 45; item 4 lands on 85, and the hidden items after it share that top.
TEST(NewsTicker, StacksVisibleItemsWithAGapAndHiddenOnesOnTheirPredecessor)
{
    NewsTicker::Items items = threeItems();
    items[1].visible = false; // a gap in the list: item 3 follows item 1 directly
    const NewsTicker::Tops tops = NewsTicker::Stack(5, items);
    EXPECT_EQ(tops[0], 5);
    EXPECT_EQ(tops[1], 45);
    EXPECT_EQ(tops[2], 45);
    EXPECT_EQ(tops[3], 85);
    EXPECT_EQ(tops[9], 85);
}

// Advance is a pure step: it takes the first item's top and returns the next top and whether to
// pause there. The reading line in these cases is y = 5, so item 2 (40 further down) reaches it
// when the first top goes from -34 to -35.
TEST(NewsTicker, StepsUpPausesOnTheReadingLineAndStartsAgainAtTheBottom)
{
    struct Case
    {
        const char *name;
        int firstTop;
        int expectedTop;
        bool pause;
    };
    // Tops: item 1 at t, item 2 at t + 40, item 3 at t + 80; hidden items 4-10 at t + 120,
    // the last one's bottom at t + 135.
    const Case cases[] = {
        { "the first item reaches the line", 6, 5, true },
        { "the first item leaves the line", 5, 4, false },
        { "the second item reaches the line", -34, -35, true },
        { "the third item reaches the line", -74, -75, true },
        // Items 4-10 hidden on the line; the last one's bottom at 20.
        { "a hidden item on the line does not pause, a bottom at 20 stays", -114, -115, false },
        { "the last bottom below 20 starts again", -115, 200, false },
    };
    for (const Case &c : cases) {
        // The last argument is the panel height, to which the first item returns. From -115 the
        // next top would be -116, which puts the last bottom at -116 + 135 = 19, under the limit
        // of 20, so the result is 200.
        const NewsTicker::Step step = NewsTicker::Advance(c.firstTop, threeItems(), 200);
        EXPECT_EQ(step.firstTop, c.expectedTop) << c.name;
        EXPECT_EQ(step.pause, c.pause) << c.name;
    }
}

class NewsTickerPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(300, 200);
        panel.SetNewsLabel(0, QStringLiteral("First item"), QStringLiteral("www.example.com/1"));
        panel.SetNewsLabel(1, QStringLiteral("Second item"), QString());
        panel.LayoutNews();
    }

    // The events are sent straight to the widget and handled before sendEvent returns, so no real
    // pointer is needed and the checks can follow at once.
    static void hover(QWidget *widget)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget, &enter);
    }
    static void leave(QWidget *widget)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }

    HomeNewsPanel panel;
};

TEST_F(NewsTickerPanel, ScrollsWithTheInjectedIntervalsAndPausesWhenTheNextItemReachesTheLine)
{
    EXPECT_EQ(panel.item(0)->y(), NewsTicker::kReadingLine);
    EXPECT_TRUE(panel.mover()->isActive());
    EXPECT_EQ(panel.mover()->interval(), HomeNewsPanel::kPauseMs);

    panel.setIntervals(40, 1);
    // Read before the event loop runs again, so no timer tick has moved the items since
    // LayoutNews.
    const int second = panel.item(1)->y();
    ASSERT_GT(second, NewsTicker::kReadingLine);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return panel.item(1)->y() == NewsTicker::kReadingLine; }, 10000));
    EXPECT_EQ(panel.mover()->interval(), 40);
    // Both items move up together, so the first ends as far above the line as the second began
    // below it. With the second at 45 and the line at 5, that is 5 - 40 = -35.
    EXPECT_EQ(panel.item(0)->y(), NewsTicker::kReadingLine - (second - NewsTicker::kReadingLine));

    // Then on to the bottom edge, where the first item starts again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.item(0)->y() == panel.height(); }, 10000));
}

TEST_F(NewsTickerPanel, TheMouseOverAnyItemHoldsTheTickerButOnlyLinksLightUp)
{
    // SetUp gave item 0 a link and item 1 an empty one; that alone decides cursor, tooltip and
    // highlight, while the timer stops over either.
    HomeLinkLabel *withLink = panel.item(0);
    HomeLinkLabel *plain = panel.item(1);
    EXPECT_EQ(withLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(withLink->toolTip(), QStringLiteral("Click here for more information"));
    EXPECT_EQ(plain->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(plain->toolTip().isEmpty());

    hover(plain);
    EXPECT_FALSE(panel.mover()->isActive());
    EXPECT_FALSE(plain->font().underline());
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor(Qt::black));
    leave(plain);
    EXPECT_TRUE(panel.mover()->isActive());

    hover(withLink);
    EXPECT_FALSE(panel.mover()->isActive());
    EXPECT_TRUE(withLink->font().underline());
    EXPECT_EQ(withLink->palette().color(QPalette::WindowText), HomeLinkLabel::hoverColor());
    leave(withLink);
    EXPECT_TRUE(panel.mover()->isActive());
    EXPECT_FALSE(withLink->font().underline());

    QSignalSpy clicked(&panel, &HomeNewsPanel::linkClicked);
    QTest::mouseClick(withLink, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("www.example.com/1"));
}

TEST_F(NewsTickerPanel, EmptyTextHidesTheItemAndTheNextOneMovesUp)
{
    // The panel is never shown in this fixture, so isVisible() would be false for every item;
    // isVisibleTo asks whether the item would show along with the panel.
    EXPECT_TRUE(panel.item(0)->isVisibleTo(&panel));
    panel.SetNewsLabel(2, QStringLiteral("Third"), QString());
    panel.LayoutNews();
    const int thirdBefore = panel.item(2)->y();

    panel.SetNewsLabel(1, QString(), QString());
    panel.LayoutNews();
    EXPECT_FALSE(panel.item(1)->isVisibleTo(&panel));
    // The hidden second item still gets a top, but takes no room, so the third shares it.
    EXPECT_EQ(panel.item(2)->y(), panel.item(1)->y());
    EXPECT_LT(panel.item(2)->y(), thirdBefore);
    EXPECT_EQ(panel.item(0)->width(), 300 * 97 / 100);
}
