// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/sessionpicturerequest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DisplayHelpersPictureRequest, RefillsTheWholeBlock)
{
    SessionPictureRequest block;
    std::memset(static_cast<void *>(&block), 'x', sizeof block);

    // A catalog page: the quality dialog asks later.
    SetSessionPictureRequest(block, 'C', 4711, 2024, "2024", "12/31/24", "17", {}, {}, '?');

    // Every byte not set is zero, also behind the texts' terminators.
    SessionPictureRequest expected {};
    expected.supplierId = 4711;
    expected.catalogYear = 2024;
    std::memcpy(expected.yearText, "2024", 4);
    std::memcpy(expected.expiryText, "12/31/24", 8);
    std::memcpy(expected.pageName, "17", 2);
    expected.kind = 'C';
    expected.quality = '?';
    EXPECT_EQ(std::memcmp(&expected, &block, sizeof block), 0);
}

// The viewer shows the expiry as the block holds it: a date with a two-digit month and day
// reads whole.
TEST(DisplayHelpersPictureRequest, KeepsAnExpiryDateWhole)
{
    SessionPictureRequest block;
    SetSessionPictureRequest(block, 'C', 4711, 2026, "2026", "11/19/2026", "1", {}, {}, '?');
    EXPECT_EQ(PictureBlockText(block.expiryText), QByteArray("11/19/2026"));
}

TEST(DisplayHelpersPictureRequest, AbsentValuesStayEmptyAndLongTextsAreCut)
{
    SessionPictureRequest block;
    block.available = 1;
    SetSessionPictureRequest(block, 'A', 0, -1, {}, {}, "1", "F01", "123456", 'H');

    EXPECT_EQ(block.supplierId, 0);
    EXPECT_EQ(block.catalogYear, 0);
    EXPECT_STREQ(block.yearText, "");
    EXPECT_STREQ(block.pageName, "1");
    EXPECT_STREQ(block.previousPage, "F01");
    EXPECT_STREQ(block.nextPage, "1234");
    EXPECT_EQ(block.available, 0);

    SetSessionPictureRequest(block, '\0', 0, 0, "a year that is far too long", {}, {}, {}, {},
                             '\0');
    EXPECT_STREQ(block.yearText, "a year th");
    EXPECT_EQ(block.kind, '\0');
    EXPECT_EQ(block.quality, '\0');
}

} // namespace
