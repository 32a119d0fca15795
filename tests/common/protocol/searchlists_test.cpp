// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/searchlists.h"

#include <gtest/gtest.h>

TEST(ProtocolSearchLists, SectionsEndAtEndMarksOrEmptyTokens)
{
    const SearchLists lists { { "CN-China" },
                              { { QStringLiteral("Chicago Promo Expo"), 7 } },
                              { "Prop 65" } };
    EXPECT_EQ(EncodeSearchLists(lists),
              QByteArray("CN-China\t*END*\tChicago Promo Expo\t7\t*END*\tProp 65\t*END*\t\0", 57));
    EXPECT_EQ(DecodeSearchLists(EncodeSearchLists(lists)), lists);
    // An empty token ends the reading; a name without its number is dropped.
    const SearchLists cut = DecodeSearchLists(QByteArray("A\t*END*\tShow\t"));
    EXPECT_EQ(cut.origins, QStringList({ "A" }));
    EXPECT_TRUE(cut.tradeShows.isEmpty());
    EXPECT_TRUE(DecodeSearchLists(QByteArray()).origins.isEmpty());
}
