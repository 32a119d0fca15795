// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/designstudiohandoff.h"

#include "client/base/folders.h"
#include "common/studiohandover.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/fakeprompts.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hands a picture to the design studio through a numbered file in the Temp folder under an
// overridden data location. One test passes a callback that plays the studio, so it can see the
// argument and the file while the start is still running. The other test points the program folder
// at an empty directory and reads the message box that results.
class DesignStudioHandOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A folder name that a command line would have to quote.
        SetDataLocationOverride(m_dir.filePath(u"my \"data\" folder"_s));
        // Made here because the first test writes the user's file into this folder before any
        // hand-off runs.
        ASSERT_TRUE(QDir().mkpath(temp()));
    }
    void TearDown() override { SetDataLocationOverride(std::nullopt); }

    static QString temp() { return GetAppDataDir() + u"Temp"_s; }
    static QString kmdFile(quint32 n) { return HandOverFilesIn(temp() + u'/', n).Input; }

    FakePrompts prompts;

private:
    QTemporaryDir m_dir;
};

// The picture goes as the one argument, its path as it stands; a file that had the first name
// drawn is neither written over nor removed, and only the file made here goes when the studio
// does not start.
TEST_F(DesignStudioHandOffTest, ThePathIsOneArgumentAndOnlyOurOwnFileIsRemoved)
{
    // Seed 7 is used again for the generator given to the hand-off, so both draw the same numbers.
    // Its first draw hits the file created below, and its second gives the name expected for the
    // picture.
    QRandomGenerator drawn(7);
    const quint32 taken = drawn.generate() % kHandOverNumbers;
    const quint32 ours = drawn.generate() % kHandOverNumbers;
    ASSERT_NE(taken, ours);
    {
        QFile user(kmdFile(taken));
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        user.write("the user's own drawing");
    }

    for (const bool starts : { true, false }) {
        SCOPED_TRACE(starts);
        QRandomGenerator generator(7);
        QList<QStringList> calls;
        bool existedWhileStarting = false;
        const bool result = SendPictureToDesignStudio(
            QImage(12, 8, QImage::Format_ARGB32),
            [&](const QStringList &arguments) {
                calls << arguments;
                existedWhileStarting = QFile::exists(arguments.value(0));
                return starts;
            },
            &generator);
        EXPECT_EQ(result, starts);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0], QStringList { kmdFile(ours) });
        EXPECT_TRUE(existedWhileStarting);
        // A missing file gives an invalid size, equal to QSize(), which is the result when the
        // start fails.
        EXPECT_EQ(QImageReader(kmdFile(ours)).size(), starts ? QSize(12, 8) : QSize());
        EXPECT_EQ(QFile::exists(kmdFile(ours)), starts);

        QFile user(kmdFile(taken));
        ASSERT_TRUE(user.open(QIODevice::ReadOnly));
        EXPECT_EQ(user.readAll(), "the user's own drawing");
        // Frees the second name again; otherwise the next pass would find both names taken and
        // draw a third.
        QFile::remove(kmdFile(ours));
    }
}

TEST_F(DesignStudioHandOffTest, WithoutTheStudioProgramTheUserIsToldItIsNotAvailableYet)
{
    QTemporaryDir programFolder;
    SetExeDirOverride(programFolder.path());
    EXPECT_FALSE(LaunchDesignStudioIfBuilt({ u"/tmp/picture.png"_s }));
    SetExeDirOverride(QString());
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"information|The design studio"_s });
    EXPECT_TRUE(prompts.shown.value(0).text.contains(u"not available yet"_s));
}

} // namespace
