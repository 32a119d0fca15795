// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/searchlistscodec.h"

#include <gtest/gtest.h>

namespace {

// Checks the reply that carries three lists in a row: origins, trade shows with their numbers, and
// standards. A section ends at the token *END* or at an empty token, so the position of these
// marks decides which list an entry joins. This helper adds the closing zero byte to a literal,
// and cases that need no zero byte, or one in the middle, build their array directly.
QByteArray body(const char *text)
{
    return QByteArray(text) + '\0';
}

TEST(SearchListsCodec, DecodesSectionsEndedByEndTokenOrEmptyToken)
{
    // A trade show takes two tokens, a name and a number. If *END* stands where the number
    // belongs, the name is dropped and the section ends there, so "CPSIA" still lands in the
    // standards. A number that does not parse keeps its show with 0.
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
        { "text cut inside the trade shows: a name without its number is dropped",
          body("CN-China\t*END*\tASI Show\t12\tPPAI Expo"),
          { { "CN-China" }, { { "ASI Show", 12 } }, {} } },
        { "text cut after a trade show's name, without a zero byte",
          QByteArray("A\t*END*\tShow\t"),
          { { "A" }, {}, {} } },
        { "the end token in a number's place ends the trade shows, not the standards",
          body("A\t*END*\tShow\t*END*\tCPSIA\t*END*\t"),
          { { "A" }, {}, { "CPSIA" } } },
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
    const SearchLists plain { { "CN-China" }, { { "Chicago Promo Expo", 7 } }, { "Prop 65" } };
    EXPECT_EQ(EncodeSearchListsReply(plain),
              body("CN-China\t*END*\tChicago Promo Expo\t7\t*END*\tProp 65\t*END*\t"));
    EXPECT_EQ(DecodeSearchListsReply(EncodeSearchListsReply(plain)), plain);

    // The tab inside "VN-Viet\tNam" is dropped by the encoder, so this entry alone comes back
    // changed.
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

// An entry that would read as a section's end is left out, so the entries after it stay in
// their own section.
TEST(SearchListsCodec, EntriesThatWouldEndASectionAreLeftOut)
{
    // "\t" is left out too, because nothing remains once its tab is dropped. A trade show with an
    // unusable name goes together with its number: of the three, only "Expo" with 5 is written.
    // The zero byte is built by length, since a plain literal would give an empty array.
    const SearchLists lists { { "CN-China", "", "\t", "*END*", "MX-Mexico" },
                              { { "", 3 }, { "*END*", 4 }, { "Expo", 5 } },
                              { QByteArray(1, '\0'), "CPSIA" } };
    const QByteArray reply = EncodeSearchListsReply(lists);
    EXPECT_EQ(reply, body("CN-China\tMX-Mexico\t*END*\tExpo\t5\t*END*\tCPSIA\t*END*\t"));
    EXPECT_EQ(DecodeSearchListsReply(reply),
              (SearchLists { { "CN-China", "MX-Mexico" }, { { "Expo", 5 } }, { "CPSIA" } }));
}

} // namespace
