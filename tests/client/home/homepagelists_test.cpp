// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homeadvalues.h"
#include "client/home/homerecentlists.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "tests/support/pipewatch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tests the file and value side of the home page without a window: reading recent searches from a
// history file, taking over an ad rotation and finding the stand-by pictures. The search tests
// write small files with this helper, which returns the full path so that it can be passed
// straight to ReadRecentSearches().
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(HomePageRecentSearches, ListTheDescriptionsOfTheFirstFiveHistoryLines)
{
    QTemporaryDir dir;
    // Field 0 of each line is the description; a name with a Windows-1252 character.
    const QString three
        = writeFile(dir, u"three.dat"_s, "Pens\t1\t2\r\nMugs \x96 red\tx\r\n\tno description\r\n");
    // Byte 96 is an en dash in Windows-1252, U+2013. The last line starts with a tab, so its
    // description is empty, yet it keeps its place in the list.
    EXPECT_EQ(ReadRecentSearches(three), (QStringList { u"Pens"_s, u"Mugs \u2013 red"_s, {} }));

    QByteArray seven;
    for (int i = 1; i <= 7; ++i)
        seven += "Search " + QByteArray::number(i) + "\t\r\n";
    EXPECT_EQ(ReadRecentSearches(writeFile(dir, u"seven.dat"_s, seven)),
              (QStringList { u"Search 1"_s, u"Search 2"_s, u"Search 3"_s, u"Search 4"_s,
                             u"Search 5"_s }));

    EXPECT_EQ(ReadRecentSearches(writeFile(dir, u"empty.dat"_s, {})), QStringList());
    // A missing file gives no list at all, while an empty one gives an empty list. The page needs
    // the difference, because it leaves its labels alone when the history is gone.
    EXPECT_EQ(ReadRecentSearches(dir.filePath(u"missing.dat"_s)), std::nullopt);
}

TEST(HomePageRecentSearches, APipeIsNeverOpenedAndAHugeFileReadOnlyAsFarAsShown)
{
    QTemporaryDir dir;
    PipeWatch pipe(dir.filePath(u"pipe.dat"_s));
    ASSERT_TRUE(pipe.made());
    EXPECT_EQ(ReadRecentSearches(dir.filePath(u"pipe.dat"_s)), QStringList());
    // Opening the pipe for reading would have released its waiting end, so this shows that it was
    // left alone.
    EXPECT_FALSE(pipe.released());

    QByteArray seven;
    for (int i = 1; i <= 7; ++i)
        seven += "Search " + QByteArray::number(i) + "\t\r\n";
    const QString huge = writeFile(dir, u"huge.dat"_s, seven);
    // Sparse: a terabyte of zero bytes after the lines, taking no disk.
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 40));
    EXPECT_EQ(ReadRecentSearches(huge),
              (QStringList { u"Search 1"_s, u"Search 2"_s, u"Search 3"_s, u"Search 4"_s,
                             u"Search 5"_s }));
}

TEST(HomePageAds, RotationReplacesTheFirstThreeAdsOnly)
{
    userrec s;
    s.MMAdID = { 1, 2, 3, 4 };
    // The fourth link is the only one set, so a rotation that wrongly touched it would show.
    s.MMAdLink = { false, false, false, true };

    // A refusal or a failure carries the empty reply's rotation: nothing is stored.
    const AdRotation none {};
    for (const CallStatus status : { CallStatus::Refused, CallStatus::Failed }) {
        EXPECT_FALSE(ApplyAdRotation(s, { status, none }));
        EXPECT_EQ(s.MMAdID, (std::array<int, 4> { 1, 2, 3, 4 }));
        EXPECT_EQ(s.MMAdLink, (std::array<bool, 4> { false, false, false, true }));
    }

    EXPECT_TRUE(ApplyAdRotation(
        s, { CallStatus::Answered, AdRotation { { { 11, true }, { 12, false }, { 13, true } } } }));
    // The rotation carries three ads: 1, 2 and 3 become 11, 12 and 13, and the fourth keeps ID 4
    // and its link.
    EXPECT_EQ(s.MMAdID, (std::array<int, 4> { 11, 12, 13, 4 }));
    EXPECT_EQ(s.MMAdLink, (std::array<bool, 4> { true, false, true, true }));
}

TEST(HomePageAds, StandByPicturesLieInTheProgramsGraphicsFolder)
{
    QTemporaryDir exe;
    SetExeDirOverride(exe.path());
    EXPECT_EQ(DefaultAdPictureFile(0), exe.path() + u"/Graphics/MMDefPic1.jpg"_s);
    EXPECT_EQ(DefaultAdPictureFile(1), exe.path() + u"/Graphics/MMDefPic2.jpg"_s);
    EXPECT_EQ(DefaultAdPictureFile(2), exe.path() + u"/Graphics/MMDefPic3.jpg"_s);
    // There are pictures for positions 0 to 2 only; a position beyond them or below zero gives an
    // empty name.
    EXPECT_EQ(DefaultAdPictureFile(3), QString());
    EXPECT_EQ(DefaultAdPictureFile(-1), QString());
    SetExeDirOverride({});
}
