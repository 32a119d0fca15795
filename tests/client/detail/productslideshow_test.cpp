// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productslideshow.h"

#include <QList>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A list of count products shown at position, as the window's stepping buttons see it.
struct FakeList
{
    // Positions count from 1, so a default list can take four steps forward and none back.
    int position = 1;
    int count = 5;
    bool busy = false;
    bool connected = true;
    bool connects = true;
    QList<int> steps;

    // The lambdas capture this, so the list must outlive the show and must not be moved. A field a
    // test changes later counts from the next call.
    ProductSlideShow::Host host()
    {
        ProductSlideShow::Host h;
        h.busy = [this] { return busy; };
        h.ensureConnected = [this] { return connects; };
        h.connected = [this] { return connected; };
        h.canStep = [this](int direction) {
            return direction > 0 ? position < count : position > 1;
        };
        h.step = [this](int direction) {
            position += direction;
            // Records where the step landed, not where it began: a forward step from 3 adds 4.
            steps << position;
        };
        return h;
    }
};

TEST(ProductSlideShow, StepsInItsDirectionAndStopsAtTheListsEnd)
{
    const struct
    {
        int start, direction;
        // The positions expected after start. From 3 forward in a list of five they are 4 and 5;
        // from 5 forward there are none, yet the end is still announced.
        QList<int> steps;
    } cases[] = { { 3, 1, { 4, 5 } }, { 3, -1, { 2, 1 } }, { 5, 1, {} }, { 1, -1, {} } };
    for (const auto &c : cases) {
        FakeList list { .position = c.start };
        ProductSlideShow show(4000, list.host());
        QSignalSpy stopped(&show, &ProductSlideShow::stopped);
        QSignalSpy end(&show, &ProductSlideShow::endReached);
        ASSERT_TRUE(show.start(c.direction));
        // The longest case takes two steps, so six ticks are enough, and the bound ends the loop
        // should the show fail to stop.
        for (int i = 0; i < 6 && show.isRunning(); ++i)
            show.tick();
        EXPECT_EQ(list.steps, c.steps) << c.start << ' ' << c.direction;
        EXPECT_FALSE(show.isRunning());
        EXPECT_EQ(stopped.count(), 1);
        ASSERT_EQ(end.count(), 1);
        EXPECT_EQ(end.at(0).at(0).toInt(), c.direction);
    }
}

TEST(ProductSlideShow, WaitsForAFetchAndStopsWithoutEndWhenTheConnectionIsLost)
{
    FakeList list;
    ProductSlideShow show(4000, list.host());
    QSignalSpy end(&show, &ProductSlideShow::endReached);
    ASSERT_TRUE(show.start(1));
    list.busy = true;
    // A tick during a fetch is skipped: it neither moves the list nor ends the show.
    show.tick();
    EXPECT_TRUE(list.steps.isEmpty());
    EXPECT_TRUE(show.isRunning());

    list.busy = false;
    list.connected = false;
    show.tick();
    EXPECT_TRUE(list.steps.isEmpty());
    EXPECT_FALSE(show.isRunning());
    EXPECT_EQ(end.count(), 0);
}

TEST(ProductSlideShow, StartsOnlyConnectedAndEveryStopIsAnnounced)
{
    // Only ensureConnected fails here; connected still answers true, so the refusal comes from
    // start itself.
    FakeList list { .connects = false };
    ProductSlideShow show(4000, list.host());
    QSignalSpy started(&show, &ProductSlideShow::started);
    QSignalSpy stopped(&show, &ProductSlideShow::stopped);
    EXPECT_FALSE(show.start(-1));
    EXPECT_FALSE(show.isRunning());
    EXPECT_EQ(started.count(), 0);
    // The refused start(-1) must leave the direction as it was.
    EXPECT_EQ(show.direction(), 1);

    // The buttons take their resting state even when nothing ran.
    show.stop();
    show.stop();
    EXPECT_EQ(stopped.count(), 2);
}

TEST(ProductSlideShow, TheTimerStepsAtTheRatesInterval)
{
    FakeList list;
    ProductSlideShow show(10, list.host());
    EXPECT_EQ(show.interval(), 10);
    ASSERT_TRUE(show.start(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !show.isRunning(); }, 2000));
    EXPECT_EQ(list.steps, (QList<int> { 2, 3, 4, 5 }));

    show.setRate(10);
    // A higher rate means a shorter wait, but not as steps per minute, since 60000 / 15 would be
    // 4000. Both values fit (16 - rate) * 1000.
    EXPECT_EQ(show.interval(), 6000);
    show.setRate(15);
    EXPECT_EQ(show.interval(), 1000);
}

} // namespace
