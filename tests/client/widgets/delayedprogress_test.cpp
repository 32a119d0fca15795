// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/delayedprogress.h"
#include "client/widgets/progressclosingprompts.h"
#include "tests/client/support/shownprogress.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DelayedProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DelayedProgress::longWorkEnded = [this] { ++longWorkEnds; };
    }
    void TearDown() override
    {
        DelayedProgress::showAfter = m_showAfter;
        DelayedProgress::eventsEvery = m_eventsEvery;
        DelayedProgress::longWorkEnded = m_longWorkEnded;
    }

    int longWorkEnds = 0;

private:
    const std::chrono::milliseconds m_showAfter = DelayedProgress::showAfter;
    const std::chrono::milliseconds m_eventsEvery = DelayedProgress::eventsEvery;
    const std::function<void()> m_longWorkEnded = DelayedProgress::longWorkEnded;
};

// Work that lasted gives the freed heap back once, as it ends; short work leaves it alone.
TEST_F(DelayedProgressTest, LongWorkEndingReturnsTheFreedMemory)
{
    DelayedProgress::showAfter = std::chrono::hours(1);
    {
        DelayedProgress progress(QStringLiteral("Short"), nullptr);
        EXPECT_TRUE(progress.step(QStringLiteral("step"), 1, 2));
        EXPECT_EQ(ShownProgress(), nullptr);
    }
    EXPECT_EQ(longWorkEnds, 0);

    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    {
        DelayedProgress progress(QStringLiteral("Long"), nullptr);
        EXPECT_TRUE(progress.step(QStringLiteral("step"), 1, 2));
        ASSERT_NE(ShownProgress(), nullptr);
        EXPECT_EQ(longWorkEnds, 0) << "not while the work runs";
    }
    EXPECT_EQ(ShownProgress(), nullptr);
    EXPECT_EQ(longWorkEnds, 1);
}

// A window without Cancel stays up through Escape and its close button: the work goes on to
// its end with the window over it.
TEST_F(DelayedProgressTest, AWindowWithoutCancelCannotBeClosed)
{
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress progress(QStringLiteral("Opening"), nullptr,
                             DelayedProgress::Cancel::NotOffered);
    ASSERT_TRUE(progress.step(QStringLiteral("Opening item 1 of 2"), 1, 2));
    QProgressDialog *window = ShownProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QPushButton *>(), nullptr);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &escape);
    window->close();

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(progress.step(QStringLiteral("Opening item 2 of 2"), 2, 2));
    EXPECT_FALSE(progress.cancelled());
    EXPECT_EQ(window->labelText(), QStringLiteral("Opening item 2 of 2"));
}

// Whatever the work asks or tells through its prompts closes the window first; the next step
// opens it again where the work is.
TEST_F(DelayedProgressTest, EachBoxOfTheWorkClosesTheWindowFirst)
{
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    const struct
    {
        const char *what;
        std::function<void(Prompts &)> ask;
    } boxes[] = {
        { "message",
          [](Prompts &p) { p.message(Prompts::Icon::Warning, QStringLiteral("Error"), {}); } },
        { "question", [](Prompts &p) { p.question(QStringLiteral("Import?"), {}); } },
        { "question with Cancel",
          [](Prompts &p) { p.questionWithCancel(QStringLiteral("Save?"), {}); } },
        { "confirmation", [](Prompts &p) { p.confirm(QStringLiteral("Import?"), {}); } },
        { "hideable notice",
          [](Prompts &p) { p.hideableMessage(QStringLiteral("Note"), {}, false); } },
        { "file chooser", [](Prompts &p) { p.openFileName(QStringLiteral("Open"), {}, {}); } },
    };
    FakePrompts prompts;
    QList<bool> windowAtBox;
    prompts.whenShown
        = [&](const FakePrompts::Shown &) { windowAtBox << (ShownProgress() != nullptr); };
    DelayedProgress progress(QStringLiteral("Opening"), nullptr);
    ProgressClosingPrompts told(progress, prompts);
    for (const auto &box : boxes) {
        SCOPED_TRACE(box.what);
        windowAtBox.clear();
        ASSERT_TRUE(progress.step(QStringLiteral("Reading the file"), 1, 4));
        ASSERT_NE(ShownProgress(), nullptr);
        box.ask(told);
        EXPECT_EQ(windowAtBox, QList<bool> { false });
        EXPECT_EQ(ShownProgress(), nullptr);
        ASSERT_TRUE(progress.step(QString(), 2, 4));
        ASSERT_NE(ShownProgress(), nullptr);
        EXPECT_EQ(ShownProgress()->labelText(), QStringLiteral("Reading the file"));
    }
}

// A box asked from elsewhere while a step runs the events (a server's push, a connection's
// error) closes the window from inside them, with the bar's own update still running when the
// total is known: the step ends without touching a window that is gone, the work goes on, and
// the next step opens the window again. A Cancel clicked in those events before the box is
// kept, even when the window went with its parent before the box: the work stops.
TEST_F(DelayedProgressTest, AWindowClosedFromInsideAStepsEventsComesBackOrKeepsItsCancel)
{
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);
    const struct
    {
        const char *what;
        qint64 total;
        bool cancelFirst;
        bool parentGoes;
    } cases[] = {
        { "bar with a total", 4, false, false },
        { "busy bar", 0, false, false },
        { "Cancel clicked before the box", 4, true, false },
        { "Cancel clicked, then the window deleted with its parent before the box", 4, true,
          true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompts prompts;
        QList<bool> windowAtBox;
        prompts.whenShown
            = [&](const FakePrompts::Shown &) { windowAtBox << (ShownProgress() != nullptr); };
        auto parent = std::make_unique<QWidget>();
        DelayedProgress progress(QStringLiteral("Opening"), parent.get());
        ProgressClosingPrompts told(progress, prompts);
        ASSERT_TRUE(progress.step(QStringLiteral("Opening item 1 of 4"), 1, c.total));
        ASSERT_NE(ShownProgress(), nullptr);

        QTimer::singleShot(0, [&] {
            if (c.cancelFirst)
                ShownProgress()->findChild<QPushButton *>()->click();
            if (c.parentGoes)
                parent.reset();
            told.message(Prompts::Icon::Information, QStringLiteral("Message"), {});
        });
        EXPECT_EQ(progress.step(QStringLiteral("Opening item 2 of 4"), 2, c.total),
                  !c.cancelFirst);
        EXPECT_EQ(progress.cancelled(), c.cancelFirst);
        EXPECT_EQ(windowAtBox, QList<bool> { false });
        EXPECT_EQ(ShownProgress(), nullptr);

        EXPECT_EQ(progress.step(QStringLiteral("Opening item 3 of 4"), 3, c.total),
                  !c.cancelFirst);
        if (c.cancelFirst) {
            EXPECT_EQ(ShownProgress(), nullptr);
            continue;
        }
        ASSERT_NE(ShownProgress(), nullptr);
        EXPECT_EQ(ShownProgress()->labelText(), QStringLiteral("Opening item 3 of 4"));
    }
}

} // namespace
