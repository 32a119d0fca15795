// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/tvpcontainer.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(TvpContainer, PackedPictureUnpacksToItsBytes)
{
    QByteArray picture;
    for (int i = 0; i < 5000; ++i)
        picture.append(char(i * 7));
    QByteArray stream = Tvp::pack(picture);
    ASSERT_EQ(stream.size(), picture.size() + 13);
    EXPECT_EQ(stream.first(13), QByteArray("TVP Image   \x1a", 13));
    // The picture is scrambled: no long run of it stands in the container as it is.
    EXPECT_FALSE(stream.contains(picture.sliced(100, 16)));
    EXPECT_TRUE(Tvp::unpack(stream));
    EXPECT_EQ(stream, picture);
}

TEST(TvpContainer, ScramblingDependsOnThePosition)
{
    // A run of one byte value comes out as many values.
    const QByteArray packed = Tvp::pack(QByteArray(256, 'A')).sliced(13);
    QSet<char> values(packed.begin(), packed.end());
    EXPECT_GT(values.size(), 64);
}

TEST(TvpContainer, AnythingButATagWithPictureBytesIsLeftAlone)
{
    QByteArray wrongTag = Tvp::pack("picture");
    wrongTag[3] = 'x';
    const struct
    {
        const char *name;
        QByteArray stream;
    } cases[] = {
        { "empty", {} },
        { "the tag alone", Tvp::tag() },
        { "part of the tag", Tvp::tag().first(12) },
        { "another tag", wrongTag },
        { "a plain JPEG", QByteArray("\xff\xd8\xff\xe0 plain jpeg bytes") },
    };
    for (const auto &c : cases) {
        QByteArray stream = c.stream;
        EXPECT_FALSE(Tvp::unpack(stream)) << c.name;
        EXPECT_EQ(stream, c.stream) << c.name;
    }
    // One byte after the tag is a picture.
    QByteArray one = Tvp::pack("x");
    EXPECT_TRUE(Tvp::unpack(one));
    EXPECT_EQ(one, "x");
}

} // namespace
