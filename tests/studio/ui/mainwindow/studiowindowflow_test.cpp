// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiowindowflow.h"

#include "common/studiohandover.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/ui/mainwindow/studiohandback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace studio {
namespace {

// Checks the decisions behind the studio window's commands without opening a window: what the
// command line asks for, whether unsaved work may be dropped, whether a close may go ahead, which
// file names the project commands use, and how pictures and logos are placed. The decisions are
// free functions fed with plain values or callbacks, so the tests are mostly tables of cases run
// in a loop. The fixture serves the start-up cases alone: it fills a temporary folder with files,
// and the same path helpers create those files and name the expected results.
class StudioStartPlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All paths derive from this folder. A fatal failure in SetUp also keeps the test body
        // from running, so no case is judged against missing files.
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(handOver()));
        // Opening for writing is enough to create an empty file; the paths have to exist, not to
        // hold a picture or a project. Two files are called holiday.png, one inside the hand-over
        // folder and one outside.
        for (const QString &path :
             QStringList { input(), handOver() + u"holiday.png"_s, own(), project() })
            ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly)) << path.toStdString();
    }

    // The trailing slash is part of the value, because file names are appended to it directly.
    QString handOver() const { return m_root.path() + u"/handover/"_s; }
    QString input() const { return HandOverFilesIn(handOver(), 3).Input; }
    // SetUp creates the input of pair 3 but not this file.
    QString result() const { return HandOverFilesIn(handOver(), 3).Result; }
    QString own() const { return m_root.path() + u"/holiday.png"_s; }
    QString project() const { return m_root.path() + u"/mug.kmd"_s; }

private:
    QTemporaryDir m_root;
};

TEST_F(StudioStartPlan, OnlyTheClientsOneWayCopyIsRemovedAndAProjectIsNoPicture)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString picture;
        QString resultPath;
        bool removeInput;
        QString project = {};
    };
    // Pair 4 follows the same naming as pair 3, but SetUp creates neither of its files.
    const QString missing = HandOverFilesIn(handOver(), 4).Input;
    // RemoveInput is expected only for an existing hand-over input without an accepted result
    // path. Input plus result is a round trip, so the input stays; a third argument voids the
    // round trip, and the same input counts as a one-way copy again. A missing input or project
    // gives an empty name, yet a result path given with a missing input survives.
    const Case cases[] = {
        { "nothing", {}, {}, {}, false },
        { "the client's one-way copy", { input() }, input(), {}, true },
        { "a round trip", { input(), result() }, input(), result(), false },
        { "the user's own picture", { own() }, own(), {}, false },
        { "the user's picture in the hand-over folder",
          { handOver() + u"holiday.png"_s },
          handOver() + u"holiday.png"_s,
          {},
          false },
        { "a round trip whose input is gone", { missing, result() }, {}, result(), false },
        { "a one-way copy that is gone", { missing }, {}, {}, false },
        { "more arguments than a round trip", { input(), result(), u"x"_s }, input(), {}, true },
        { "no input, only a result", { QString(), result() }, {}, {}, false },
        { "a project", { project() }, {}, {}, false, project() },
        { "a project and a result", { project(), result() }, {}, result(), false, project() },
        { "a project that is gone", { handOver() + u"gone.kmd"_s }, {}, {}, false },
    };
    for (const Case &c : cases) {
        const StudioStart start = PlanStudioStart(c.arguments, handOver());
        EXPECT_EQ(start.Picture, c.picture) << c.name;
        EXPECT_EQ(start.ResultPath, c.resultPath) << c.name;
        EXPECT_EQ(start.RemoveInput, c.removeInput) << c.name;
        EXPECT_EQ(start.Project, c.project) << c.name;
    }
    // Deciding removes nothing.
    EXPECT_TRUE(QFile::exists(input()));
}

TEST(StudioWindowFlow, DiscardingAskedOnlyForModifiedWorkAndYesNeedsTheSave)
{
    using Reply = Prompts::Reply;
    struct Case
    {
        bool modified;
        Reply reply;
        bool saved;
        bool goesOn;
        int asks;
        int saves;
    };
    // The unmodified row replies Cancel and still goes on, which shows that the reply is not even
    // asked for. No goes on without a save, Cancel stops without one, and Yes passes on whatever
    // the save reports.
    const Case cases[] = {
        { false, Reply::Cancel, false, true, 0, 0 }, { true, Reply::No, false, true, 1, 0 },
        { true, Reply::Cancel, true, false, 1, 0 },  { true, Reply::Yes, true, true, 1, 1 },
        { true, Reply::Yes, false, false, 1, 1 }, // the save was cancelled or failed
    };
    for (const Case &c : cases) {
        // Both counters start afresh for each case, so a call made twice or not at all shows up in
        // the comparison.
        int asks = 0;
        int saves = 0;
        const bool goesOn = MayDiscardProject(
            c.modified,
            [&] {
                ++asks;
                return c.reply;
            },
            [&] {
                ++saves;
                return c.saved;
            });
        const std::string label = std::to_string(int(c.reply)) + (c.modified ? " modified" : "");
        EXPECT_EQ(goesOn, c.goesOn) << label;
        EXPECT_EQ(asks, c.asks) << label;
        EXPECT_EQ(saves, c.saves) << label;
    }
}

TEST(StudioWindowFlow, ClosingDuringARoundTripAsksAboutThePictureNotTheProject)
{
    struct Case
    {
        const char *name;
        bool started;
        bool yes;
        bool delivered;
        bool closes;
        bool pendingAfter;
        bool declined;
        // The letters record which steps ran and in what order: A asks, D delivers, M guards the
        // project.
        const char *calls;
    };
    // With no round trip the guard alone decides, and it returns false here, so the window stays
    // open. Answering no closes without delivering, clears the pending state and marks the
    // hand-back as declined; a failed delivery keeps the window open with the hand-back still
    // pending.
    const Case cases[] = {
        { "no round trip: the project is guarded", false, true, true, false, false, false, "M" },
        { "yes, and the picture went back", true, true, true, true, true, false, "AD" },
        { "yes, but the write failed", true, true, false, false, true, false, "AD" },
        { "no: nothing goes back", true, false, true, true, false, true, "A" },
    };
    for (const Case &c : cases) {
        TpgHandBack handBack;
        if (c.started)
            handBack.Start(u"/t/kmd_out_1.png"_s);
        std::string calls;
        // The steps are filled in by position: ask, deliver, guard the project.
        const StudioClose steps {
            [&] {
                calls += 'A';
                return c.yes;
            },
            [&] {
                calls += 'D';
                return c.delivered;
            },
            [&] {
                calls += 'M';
                return false;
            },
        };
        EXPECT_EQ(MayCloseStudio(handBack, steps), c.closes) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // Delivering is the step's own business: the hand-back is left pending for it.
        EXPECT_EQ(handBack.Pending(), c.pendingAfter) << c.name;
        EXPECT_EQ(handBack.Declined(), c.declined) << c.name;
    }
}

TEST(StudioWindowFlow, FileNamesOfTheProjectCommands)
{
    // An imported drawing is never the project's file.
    EXPECT_EQ(ProjectFileAfterOpen(u"/p/cup.kmd"_s), u"/p/cup.kmd"_s);
    EXPECT_EQ(ProjectFileAfterOpen(u"/p/cup.svg"_s), QString());

    // The extension is added only when the file name itself has none. The dot in the folder v1.2
    // does not count, so cup there still becomes cup.kmd, while cup.backup keeps its own ending.
    const struct
    {
        const char *chosen;
        const char *saved;
    } names[] = {
        { "", "" }, // cancelled
        { "/p/cup", "/p/cup.kmd" },
        { "/p/cup.kmd", "/p/cup.kmd" },
        { "/p/cup.backup", "/p/cup.backup" },
        { "/p/v1.2/cup", "/p/v1.2/cup.kmd" },
    };
    for (const auto &n : names)
        EXPECT_EQ(ProjectSaveName(QString::fromLatin1(n.chosen)), QString::fromLatin1(n.saved))
            << n.chosen;

    EXPECT_EQ(FolderOfChosenFile(u"/p/logos/cup.png"_s), u"/p/logos"_s);
}

TEST(StudioWindowFlow, SaveImageDestinationAndFormat)
{
    // The four calls cover every combination; both values must be true for the image to go back.
    EXPECT_TRUE(SaveImageGoesBack(true, true));
    EXPECT_FALSE(SaveImageGoesBack(true, false));
    EXPECT_FALSE(SaveImageGoesBack(false, true)); // nothing is owed
    EXPECT_FALSE(SaveImageGoesBack(false, false));

    for (uint8_t format : { uint8_t(sifJPEG), uint8_t(sifBMP), uint8_t(sifPNG), uint8_t(sifGIF) }) {
        SaveImageOptions options = DefaultSaveImageOptions;
        options.Format = format;
        EXPECT_EQ(SaveImageFormat(options), format);
    }
    SaveImageOptions options = DefaultSaveImageOptions;
    // The count is not itself a format, so it serves as an out-of-range value, which must come out
    // as PNG.
    options.Format = kSaveImageFormatCount;
    EXPECT_EQ(SaveImageFormat(options), sifPNG);
}

TEST(StudioWindowFlow, NewPicturesFitAndLogosSitInTheMiddle)
{
    TpgBitmap photo;
    photo.SetColorFormat(cfRGBA8);
    photo.SetSize(400, 300);
    // The limit is inclusive: an equal size fits, and one pixel less in either direction does not.
    EXPECT_TRUE(PictureFitsView(&photo, QSize(400, 300)));
    EXPECT_FALSE(PictureFitsView(&photo, QSize(399, 300)));
    EXPECT_FALSE(PictureFitsView(&photo, QSize(400, 299)));
    EXPECT_FALSE(PictureFitsView(nullptr, QSize(400, 300)));

    // The logo is a square of 150 centred in the view: (1000 - 150) / 2 = 425 and (700 - 150) / 2
    // = 275. In the odd-sized view below, 75.5 and 25.5 lose their halves, so the corner lands on
    // whole pixels.
    EXPECT_EQ(NewLogoRect(QSize(1000, 700)), QRectF(QPointF(425, 275), QPointF(575, 425)));
    EXPECT_EQ(NewLogoRect(QSize(301, 201)), QRectF(QPointF(75, 25), QPointF(225, 175)));
}

} // namespace
} // namespace studio
