// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgpreviewbackup.h"

#include "retouchfixtures.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

using test::MakePhoto;
using test::PixelOf;
using test::SetPixelOf;

constexpr uint32_t Original = 0xFF102030;
constexpr uint32_t Preview1 = 0xFF0000FF;
constexpr uint32_t Preview2 = 0xFF00FF00;
constexpr uint32_t Edited = 0xFFFF0000;

TEST(TpgPreviewBackup, RepeatedPreviewsStartFromThePhotoBeforeTheFirst)
{
    auto photo = MakePhoto(3, 2, Original);
    TpgPreviewBackup backup;
    backup.Preview(photo.get());
    EXPECT_TRUE(backup.Valid());
    SetPixelOf(*photo, 1, 1, Preview1);
    photo->Changed();

    backup.Preview(photo.get());
    EXPECT_EQ(PixelOf(*photo, 1, 1), Original);
    SetPixelOf(*photo, 2, 0, Preview2);

    EXPECT_TRUE(backup.Cancel(photo.get()));
    EXPECT_FALSE(backup.Valid());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelOf(*photo, x, y), Original) << x << "," << y;
    }
    EXPECT_FALSE(photo->Modified()); // as it was before the preview
}

// After Accept or a tool switch the backup is stale: Cancel must not undo later edits, and a
// later preview starts from the photo as it is then.
TEST(TpgPreviewBackup, ACommittedBackupNeverRestores)
{
    auto photo = MakePhoto(3, 2, Original);
    TpgPreviewBackup backup;
    backup.Preview(photo.get());
    SetPixelOf(*photo, 0, 0, Preview1);
    backup.Commit();
    EXPECT_FALSE(backup.Valid());
    SetPixelOf(*photo, 1, 0, Edited); // e.g. the pencil eraser

    EXPECT_FALSE(backup.Cancel(photo.get()));
    EXPECT_EQ(PixelOf(*photo, 0, 0), Preview1);
    EXPECT_EQ(PixelOf(*photo, 1, 0), Edited);

    backup.Preview(photo.get());
    SetPixelOf(*photo, 2, 1, Preview2);
    EXPECT_TRUE(backup.Cancel(photo.get()));
    EXPECT_EQ(PixelOf(*photo, 0, 0), Preview1);
    EXPECT_EQ(PixelOf(*photo, 1, 0), Edited);
    EXPECT_EQ(PixelOf(*photo, 2, 1), Original);

    // Cancel twice: the second has nothing to restore.
    SetPixelOf(*photo, 2, 1, Edited);
    EXPECT_FALSE(backup.Cancel(photo.get()));
    EXPECT_EQ(PixelOf(*photo, 2, 1), Edited);
}

// A backup of one photo never lands in another: a new picture loaded meanwhile, of another
// size or in the same object with another size, or a dropped backup.
TEST(TpgPreviewBackup, RestoresOnlyTheSamePhotoAtItsSize)
{
    struct Case
    {
        const char *name;
        bool sameObject;
        int width, height;
        bool drop;
    };
    const Case cases[] = {
        { "another photo of the same size", false, 3, 2, false },
        { "another photo of another size", false, 5, 4, false },
        { "the same object reloaded at another size", true, 4, 4, false },
        { "the same photo after Drop", true, 3, 2, true },
    };
    for (const Case &c : cases) {
        auto first = MakePhoto(3, 2, Original);
        TpgPreviewBackup backup;
        backup.Preview(first.get());
        SetPixelOf(*first, 0, 0, Preview1);
        if (c.drop)
            backup.Drop();

        auto other = MakePhoto(c.width, c.height, Edited);
        TpgBitmap *target = other.get();
        if (c.sameObject && !c.drop) {
            first->SetSize(c.width, c.height);
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x)
                    SetPixelOf(*first, x, y, Edited);
            }
            target = first.get();
        } else if (c.drop) {
            target = first.get();
        }
        const uint32_t before = PixelOf(*target, 0, 0);

        EXPECT_FALSE(backup.Cancel(target)) << c.name;
        EXPECT_EQ(PixelOf(*target, 0, 0), before) << c.name;
        EXPECT_FALSE(backup.Valid()) << c.name;
    }
}

TEST(TpgPreviewBackup, APreviewOfAnotherPhotoTakesItsOwnBackup)
{
    auto first = MakePhoto(3, 2, Original);
    auto second = MakePhoto(5, 4, Edited);
    TpgPreviewBackup backup;
    backup.Preview(first.get());
    SetPixelOf(*first, 0, 0, Preview1);

    backup.Preview(second.get());
    EXPECT_EQ(second->Width(), 5);
    EXPECT_EQ(PixelOf(*second, 0, 0), Edited);
    SetPixelOf(*second, 4, 3, Preview2);
    backup.Preview(second.get());
    EXPECT_EQ(PixelOf(*second, 4, 3), Edited);
    SetPixelOf(*second, 4, 3, Preview2);

    // Cancel with the first photo shown: the backup is of the second, so nothing is restored,
    // and it is stale from now on.
    EXPECT_FALSE(backup.Cancel(first.get()));
    EXPECT_EQ(PixelOf(*first, 0, 0), Preview1);
    EXPECT_FALSE(backup.Cancel(second.get()));
    EXPECT_EQ(PixelOf(*second, 4, 3), Preview2);
}

TEST(TpgPreviewBackup, IgnoresAMissingPhoto)
{
    TpgPreviewBackup backup;
    backup.Preview(nullptr);
    EXPECT_FALSE(backup.Valid());
    EXPECT_FALSE(backup.Cancel(nullptr));
}

} // namespace
} // namespace studio
