// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/searchlistscodec.h"

#include <gtest/gtest.h>

namespace {

QByteArray body(const char *text)
{
    return QByteArray(text) + '\0';
}

TEST(SearchListsCodec, DecodesSectionsEndedByEndTokenOrEmptyToken)
{
    const struct
    {
        const char *name;
        QByteArray body;
        SearchLists expected;
    } cases[] = {
        { "empty reply", QByteArray(), {} },
        { "only a zero byte", body(""), {} },
        { "three sections closed by *END*",
          body("CN-China\tMX-Mexico\t*END*\tASI Show\t12\tPPAI Expo\t7\t*END*\tCPSIA\t*END*\t"),
          { { "CN-China", "MX-Mexico" },
            { { "ASI Show", 12 }, { "PPAI Expo", 7 } },
            { "CPSIA" } } },
        { "empty tokens end sections too",
          body("CN-China\t\tASI Show\t12\t\tCPSIA\tProp 65\t\t"),
          { { "CN-China" }, { { "ASI Show", 12 } }, { "CPSIA", "Prop 65" } } },
        { "empty sections", body("*END*\t*END*\tCPSIA\t"), { {}, {}, { "CPSIA" } } },
        { "text cut inside the trade shows",
          body("CN-China\t*END*\tASI Show\t12\tPPAI Expo"),
          { { "CN-China" }, { { "ASI Show", 12 }, { "PPAI Expo", 0 } }, {} } },
        { "a number that is not one reads as 0",
          body("*END*\tShow\tx1\t*END*\t*END*\t"),
          { {}, { { "Show", 0 } }, {} } },
        { "bytes after the zero byte are not read",
          QByteArray("CN-China\t*END*\t\0MX-Mexico\t", 24),
          { { "CN-China" }, {}, {} } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSearchListsReply(c.body), c.expected) << c.name;
}

TEST(SearchListsCodec, EncodedReplyDecodesToTheSameLists)
{
    const SearchLists lists { { "CN-China", "VN-Viet\tNam" },
                              { { "ASI Show", 12 }, { "Expo", 0 } },
                              { "CPSIA" } };
    const QByteArray reply = EncodeSearchListsReply(lists);
    EXPECT_EQ(reply,
              body("CN-China\tVN-VietNam\t*END*\tASI Show\t12\tExpo\t0\t*END*\tCPSIA\t*END*\t"));
    SearchLists expected = lists;
    expected.origins[1] = "VN-VietNam";
    EXPECT_EQ(DecodeSearchListsReply(reply), expected);
}

} // namespace
