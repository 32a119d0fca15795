// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/exitsequence.h"

#include "client/base/settings.h"
#include "tests/support/fakeprompts.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Steps that write what they would do into a log.
struct RecordedSteps
{
    // The logging steps capture this, so the object has to stay where it was built: the steps of a
    // copy would still write into the first object's list.
    explicit RecordedSteps(bool loggedIn)
    {
        // Makes one step per name. The closure keeps only the pointer, which is fine for the
        // string literals passed here but not for a temporary string.
        const auto log = [this](const char *name) {
            return [this, name] { done << QString::fromLatin1(name); };
        };
        // This one answers a question instead of doing work, so it leaves no entry in the log.
        steps.loggedIn = [loggedIn] { return loggedIn; };
        steps.disconnect = log("disconnect");
        steps.cleanPictureCache = log("clean cache");
        steps.removeSessionTempDir = log("remove session folder");
        steps.saveSettings = log("save settings");
        steps.saveWindowSize = log("save window size");
        steps.closeAllSessions = log("close sessions");
        steps.unloadMapi = log("unload mail");
    }

    // Tests may replace single steps after construction; a replacement has to write its own entry
    // if the log should still show it.
    ExitSequence::Steps steps;
    // Names in the order the steps ran. An empty list means the exit stopped before any logged
    // step.
    QStringList done;
};

const QString kExitText = QStringLiteral("Are you sure you want to exit TAVO Zidede?");

TEST(ExitSequenceTest, AsksExitUnlessConfirmedOrHidden)
{
    struct Case
    {
        const char *what;
        bool confirmed;
        bool hidden;
        // The answer given when asked: Yes or No, and the "Don't show me this again" box.
        bool answer;
        bool tick;
        bool asked;
        bool exits;
        bool hiddenAfter;
    };
    // The last two rows queue a No and still expect the exit to go on, which shows that no answer
    // is read when the question is hidden or the exit already confirmed.
    const Case cases[] = {
        { "close box, Yes", false, false, true, false, true, true, false },
        { "close box, No", false, false, false, false, true, false, false },
        { "close box, Yes and don't ask again", false, false, true, true, true, true, true },
        { "question hidden", false, true, false, false, false, true, true },
        { "File > Exit", true, false, false, false, false, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompts prompts;
        prompts.hideableAnswers.enqueue({ c.answer, c.tick });
        userrec settings;
        settings.HideExitMsg = c.hidden;
        RecordedSteps recorded(false);
        // A new sequence has no windows registered, so only the exit question can stop it.
        EXPECT_EQ(ExitSequence().run(settings, c.confirmed, recorded.steps), c.exits);
        EXPECT_EQ(settings.HideExitMsg, c.hiddenAfter);
        // The entry is read by index below, so a wrong count has to end the test first.
        ASSERT_EQ(prompts.shown.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("hideable"));
            EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Exit?"));
            EXPECT_EQ(prompts.shown[0].text, kExitText);
        }
        // Steps run exactly when the exit goes ahead; after a No not even the first one may have
        // run.
        EXPECT_EQ(recorded.done.isEmpty(), !c.exits);
    }
}

// Every window is asked before any closes: a refusal at the last question leaves the earlier
// windows open, and once all agree they close in order before the client's own steps.
TEST(ExitSequenceTest, EveryQuestionIsAskedBeforeAnyWindowCloses)
{
    const struct
    {
        bool messengerAgrees;
        QStringList log;
    } cases[] = {
        { false, { "ask publisher", "ask order form", "ask messenger" } },
        { true,
          { "ask publisher", "ask order form", "ask messenger", "close publisher",
            "close order form", "close messenger", "remove session folder" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.messengerAgrees);
        FakePrompts prompts;
        ExitSequence sequence;
        QStringList log;
        for (const QString &window : { u"publisher"_s, u"order form"_s, u"messenger"_s }) {
            // Only the messenger, registered last, can refuse, so the two earlier windows have
            // already agreed when the refusal comes.
            const bool agrees = window != u"messenger" || c.messengerAgrees;
            // The first function asks and the second closes. The window name is captured by value
            // because the loop variable is gone by the time run calls them.
            sequence.addCloseQuery(
                [&log, window, agrees] {
                    log << u"ask "_s + window;
                    return agrees;
                },
                [&log, window] { log << u"close "_s + window; });
        }
        userrec settings;
        RecordedSteps recorded(false);
        // Only this step writes into the windows' log, to show that the client's steps follow the
        // last close. The others still write to the recorded list, which is why they are absent
        // from the expected log.
        recorded.steps.removeSessionTempDir = [&log] { log << u"remove session folder"_s; };

        // Passing true for confirmed skips the exit question, so the result depends on the windows
        // alone.
        EXPECT_EQ(sequence.run(settings, true, recorded.steps), c.messengerAgrees);
        EXPECT_EQ(log, c.log);
    }
}

// A window busy with work that must end first (the publisher opening a presentation) holds the
// exit before any window is asked, so none is asked twice when it runs the exit again.
TEST(ExitSequenceTest, AWindowThatHoldsTheExitStopsItBeforeAnyQuestion)
{
    for (const bool busy : { true, false }) {
        SCOPED_TRACE(busy);
        FakePrompts prompts;
        ExitSequence sequence;
        QStringList log;
        // Registered with a question only; the functions for closing and for holding the exit may
        // be left out.
        sequence.addCloseQuery([&log] {
            log << u"ask session windows"_s;
            return true;
        });
        // The third function tells whether the window holds the exit. It belongs to the window
        // registered last, yet the first must not be asked either, so run has to check the holds
        // before it starts asking.
        sequence.addCloseQuery(
            [&log] {
                log << u"ask publisher"_s;
                return true;
            },
            [&log] { log << u"close publisher"_s; }, [busy] { return busy; });
        userrec settings;
        RecordedSteps recorded(false);

        EXPECT_EQ(sequence.run(settings, true, recorded.steps), !busy);
        // The session windows gave no close function, so only the publisher logs a close after
        // both have agreed.
        const QStringList expected = busy
            ? QStringList()
            : QStringList { u"ask session windows"_s, u"ask publisher"_s, u"close publisher"_s };
        EXPECT_EQ(log, expected);
        EXPECT_EQ(recorded.done.isEmpty(), busy);
    }
}

TEST(ExitSequenceTest, ARefusingCloseQueryKeepsEverythingAndStopsTheLaterQueries)
{
    FakePrompts prompts;
    ExitSequence sequence;
    QStringList asked;
    sequence.addCloseQuery([&] {
        asked << QStringLiteral("publisher");
        return true;
    });
    sequence.addCloseQuery([&] {
        asked << QStringLiteral("order form");
        return false;
    });
    // Stands behind the refusing window and must not be reached, so its name is missing from the
    // expected list.
    sequence.addCloseQuery([&] {
        asked << QStringLiteral("messenger");
        return true;
    });
    userrec settings;
    // An exit that went through would store 5 here, so an unchanged 4 shows that a refused exit is
    // not counted.
    settings.CacheCleanCnt = 4;
    RecordedSteps recorded(true);

    EXPECT_FALSE(sequence.run(settings, true, recorded.steps));
    EXPECT_EQ(asked, (QStringList { QStringLiteral("publisher"), QStringLiteral("order form") }));
    EXPECT_TRUE(recorded.done.isEmpty());
    EXPECT_EQ(settings.CacheCleanCnt, 4);
}

// The count goes up by one at each exit until one finds it at 10 or more; that exit cleans the
// cache and sets it to 0. Starting from 0, ten exits only count and the eleventh cleans.
TEST(ExitSequenceTest, StepsRunInOrderAndTheCacheIsPrunedEveryEleventhExit)
{
    struct Case
    {
        bool loggedIn;
        int count;
        int countAfter;
        QStringList done;
    };
    // These five steps end every exit in this order. Only the disconnect and the cache cleaning
    // before them depend on the case.
    const QStringList tail { QStringLiteral("remove session folder"),
                             QStringLiteral("save settings"), QStringLiteral("save window size"),
                             QStringLiteral("close sessions"), QStringLiteral("unload mail") };
    // The login decides the disconnect and the count decides the cleaning, each on its own: 3
    // becomes 4 without cleaning, while 10 cleans with or without a login. When both run, the
    // disconnect comes first.
    const Case cases[] = {
        { true, 3, 4, QStringList { QStringLiteral("disconnect") } + tail },
        { false, 10, 0, QStringList { QStringLiteral("clean cache") } + tail },
        { true, 10, 0,
          QStringList { QStringLiteral("disconnect"), QStringLiteral("clean cache") } + tail },
        { false, 0, 1, tail },
        // A count past 10 from an edited store prunes at once rather than never again.
        { false, 57, 0, QStringList { QStringLiteral("clean cache") } + tail },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        FakePrompts prompts;
        userrec settings;
        settings.CacheCleanCnt = c.count;
        RecordedSteps recorded(c.loggedIn);
        // The count is set before the settings are saved, so the store gets the new one.
        int savedCount = -1;
        // Replaces the logging step, so it adds the same name itself to keep the expected order
        // complete. The starting value of -1 matches no expected count, so a save that never ran
        // would fail the last check.
        recorded.steps.saveSettings = [&] {
            recorded.done << QStringLiteral("save settings");
            savedCount = settings.CacheCleanCnt;
        };
        EXPECT_TRUE(ExitSequence().run(settings, true, recorded.steps));
        EXPECT_EQ(recorded.done, c.done);
        EXPECT_EQ(savedCount, c.countAfter);
    }
}

} // namespace
