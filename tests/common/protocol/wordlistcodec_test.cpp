// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/wordlistcodec.h"

#include <gtest/gtest.h>

namespace {

// Adds the closing zero byte. The argument is read as a C string, so a payload with a zero byte
// inside has to be built as a QByteArray with an explicit length instead.
QByteArray text(const char *fields)
{
    return QByteArray(fields) + '\0';
}

// Tabs and zero bytes are dropped from the texts, not replaced by spaces, so "RE\tD" is sent as
// "RED". Fields are joined without a tab after the last one.
TEST(WordListCodec, RequestsAreTabJoinedFieldsWithoutTabsInTheTexts)
{
    EXPECT_EQ(EncodeWordListRequest({ 0, 0, "PE", 0, 20 }), text("0\t0\tPE\t0\t20"));
    EXPECT_EQ(EncodeWordListRequest({ 6, 42, "RE\tD", -1, 19 }), text("6\t42\tRED\t-1\t19"));
    // A zero byte would end the payload inside the anchor and lose the fields after it.
    EXPECT_EQ(EncodeWordListRequest({ 6, 42, QByteArray("RE\0D", 4), 1, 19 }),
              text("6\t42\tRED\t1\t19"));
    // The direction and count left out here take their defaults, 0 and 20.
    EXPECT_EQ(EncodeWordListRequest({ 1, 0, "MU" }), text("1\t0\tMU\t0\t20"));
    EXPECT_EQ(EncodeKnownWordRequest({ 1, 0, "m\tug" }), text("1\t0\tmug"));
    EXPECT_EQ(EncodeWordChangeRequest({ 'T', 3, "Xmas", "Christ\tmas" }),
              text("T\t3\tXmas\tChristmas"));
    EXPECT_EQ(EncodeWordChangeRequest({ 'T', 0, "Eco", "*" }), text("T\t0\tEco\t*"));
}

TEST(WordListCodec, RequestsRoundTrip)
{
    for (const WordListRequest &request :
         { WordListRequest { 14, 0, "", 1, 1 }, WordListRequest { 6, 12, "RED", -1, 19 } })
        EXPECT_EQ(DecodeWordListRequest(EncodeWordListRequest(request)), request);
    for (const KnownWordRequest &request :
         { KnownWordRequest { 5, 7, "FLAG" }, KnownWordRequest { 1, 0, "MUG" } })
        EXPECT_EQ(DecodeKnownWordRequest(EncodeKnownWordRequest(request)), request);
    for (const WordChangeRequest &request :
         { WordChangeRequest { 'C', 0, "RED", "*" }, WordChangeRequest { 'K', 9, "MUG", "MUGS" } })
        EXPECT_EQ(DecodeWordChangeRequest(EncodeWordChangeRequest(request)), request);
    // The stand-in reads up to the zero byte, or the whole payload without one.
    const WordListRequest window { 6, 12, "RED", -1, 19 };
    EXPECT_EQ(DecodeWordListRequest(QByteArray("6\t12\tRED\t-1\t19")), window);
    // The length of 17 keeps the zero byte and the two bytes behind it in the payload; without it
    // the array would end at the zero byte and this would repeat the line above.
    EXPECT_EQ(DecodeWordListRequest(QByteArray("6\t12\tRED\t-1\t19\0\t7", 17)), window);
}

// Field counts must match exactly, so a closing tab is as wrong as a missing field.
TEST(WordListCodec, MalformedRequestsDoNotDecode)
{
    // A leading plus sign is refused, and so is a direction of 2. The count 1000000000 would fit a
    // 32-bit int and is still refused, so the limit is lower than the type's. In the last payload
    // the zero byte after PE leaves three fields to read.
    const QByteArray wordLists[] = {
        QByteArray(),
        text(""),
        text("0\t0\tPE\t0"),
        QByteArray("6\t12\tRED\t-1"),
        text("0\t0\tPE\t0\t20\t"),
        QByteArray("6\t12\tRED\t0\t19\t"),
        text("x\t0\tPE\t0\t20"),
        text("+1\t0\tPE\t0\t20"),
        text("0\t0\tPE\t2\t20"),
        text("0\t0\tPE\t0\t-5"),
        text("0\t0\tPE\t0\t99999999999"),
        text("0\t0\tPE\t0\t1000000000"),
        text("0\t0\tPE\t-\t20"),
        QByteArray("0\t0\tPE\0\t0\t20", 12),
    };
    for (const QByteArray &payload : wordLists)
        EXPECT_FALSE(DecodeWordListRequest(payload)) << payload.toStdString();
    for (const char *payload : { "1\t0", "1\tMUG", "1\t0\tMUG\t" })
        EXPECT_FALSE(DecodeKnownWordRequest(text(payload))) << payload;
    // The kind has to be exactly one known letter: X, the two letters KT and an empty kind all
    // fail. The last two fail on the number and on a missing fourth field.
    for (const char *payload :
         { "X\t0\told\tnew", "KT\t0\told\tnew", "\t0\told\tnew", "K\tx\told\tnew", "K\t0\told" })
        EXPECT_FALSE(DecodeWordChangeRequest(text(payload))) << payload;
}

TEST(WordListCodec, ReplyWordsEndAtTheFirstEmptyField)
{
    // The last word counts with or without its closing tab. An empty field ends the list even when
    // words follow, so a leading tab gives no words at all. The length 9 in the last case takes in
    // the literal's own closing zero byte.
    const struct
    {
        QByteArray body;
        QList<QByteArray> words;
    } cases[] = {
        { QByteArray(), {} },
        { text(""), {} },
        { text("PENS\tPENCILS\t"), { "PENS", "PENCILS" } },
        { text("PENS\tPENCILS"), { "PENS", "PENCILS" } },
        { text("PENS\t\tPENCILS\t"), { "PENS" } },
        { text("\tPENS\t"), {} },
        { QByteArray("PENS\t\0MUGS\t", 11), { "PENS" } },
        { QByteArray("A\tB\t\tC\0D", 9), { "A", "B" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeWordListReply(c.body), c.words) << c.body.toStdString();
}

TEST(WordListCodec, ReplyIsTabEndedWordsUpToTheFirstEmptyOne)
{
    EXPECT_EQ(EncodeWordListReply({ "PENS", "PENCILS" }), text("PENS\tPENCILS\t"));
    EXPECT_EQ(EncodeWordListReply({}), text(""));
    // A word of only tabs would read as the list's end; the words after it go with it.
    EXPECT_EQ(EncodeWordListReply({ "A\tB", "C", "\t", "D" }), text("AB\tC\t"));
    // An empty word in the middle ends the list just as the tab-only word does, so "D" is not
    // sent.
    EXPECT_EQ(EncodeWordListReply({ "A", "", "D" }), text("A\t"));
    EXPECT_EQ(DecodeWordListReply(EncodeWordListReply({ "A\tB", "C" })),
              (QList<QByteArray> { "AB", "C" }));
}

// Success is the word OK. The decoder takes both ERROR and ERR as a refusal and keeps the message,
// and an empty payload is a refusal without one. Tabs are dropped from the message, so "No\there"
// is sent as "Nohere".
TEST(WordListCodec, ChangeReply)
{
    EXPECT_EQ(EncodeWordChangeReply({ true, {} }), text("OK\t"));
    EXPECT_EQ(EncodeWordChangeReply({ false, "No\there" }), text("ERROR\tNohere\t"));
    EXPECT_EQ(DecodeWordChangeReply(text("OK\t")), (WordChangeReply { true, {} }));
    EXPECT_EQ(DecodeWordChangeReply(text("ERROR\tNot allowed\t")),
              (WordChangeReply { false, "Not allowed" }));
    EXPECT_EQ(DecodeWordChangeReply(text("ERR\tNot allowed\t")),
              (WordChangeReply { false, "Not allowed" }));
    EXPECT_EQ(DecodeWordChangeReply(QByteArray()), (WordChangeReply { false, {} }));
    // The messages hold no tabs, so they come back unchanged.
    for (const WordChangeReply &reply :
         { WordChangeReply { true, {} }, WordChangeReply { false, "Not entitled" },
           WordChangeReply { false, "No" } })
        EXPECT_EQ(DecodeWordChangeReply(EncodeWordChangeReply(reply)), reply);
}

} // namespace
