// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/wordlistcodec.h"

#include <gtest/gtest.h>

namespace {

QByteArray text(const char *fields)
{
    return QByteArray(fields) + '\0';
}

TEST(WordListCodec, RequestsAreTabJoinedFieldsWithoutTabsInTheTexts)
{
    EXPECT_EQ(EncodeWordListRequest({ 0, 0, "PE", 0, 20 }), text("0\t0\tPE\t0\t20"));
    EXPECT_EQ(EncodeWordListRequest({ 6, 42, "RE\tD", -1, 19 }), text("6\t42\tRED\t-1\t19"));
    EXPECT_EQ(EncodeKnownWordRequest({ 1, 0, "m\tug" }), text("1\t0\tmug"));
    EXPECT_EQ(EncodeWordChangeRequest({ 'T', 3, "Xmas", "Christ\tmas" }),
              text("T\t3\tXmas\tChristmas"));

    const WordListRequest fill { 14, 0, "", 1, 1 };
    EXPECT_EQ(DecodeWordListRequest(EncodeWordListRequest(fill)), fill);
    const KnownWordRequest known { 5, 7, "FLAG" };
    EXPECT_EQ(DecodeKnownWordRequest(EncodeKnownWordRequest(known)), known);
    const WordChangeRequest change { 'C', 0, "RED", "*" };
    EXPECT_EQ(DecodeWordChangeRequest(EncodeWordChangeRequest(change)), change);
}

TEST(WordListCodec, MalformedRequestsDoNotDecode)
{
    const QByteArray wordLists[] = {
        QByteArray(),
        text(""),
        text("0\t0\tPE\t0"),
        text("0\t0\tPE\t0\t20\t"),
        text("x\t0\tPE\t0\t20"),
        text("0\t0\tPE\t2\t20"),
        text("0\t0\tPE\t0\t-5"),
        text("0\t0\tPE\t0\t99999999999"),
    };
    for (const QByteArray &payload : wordLists)
        EXPECT_FALSE(DecodeWordListRequest(payload)) << payload.toStdString();
    EXPECT_FALSE(DecodeKnownWordRequest(text("1\t0")));
    EXPECT_FALSE(DecodeWordChangeRequest(text("X\t0\told\tnew")));
    EXPECT_FALSE(DecodeWordChangeRequest(text("KT\t0\told\tnew")));
}

TEST(WordListCodec, ReplyWordsEndAtTheFirstEmptyField)
{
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
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeWordListReply(c.body), c.words) << c.body.toStdString();
    EXPECT_EQ(DecodeWordListReply(EncodeWordListReply({ "A\tB", "C" })),
              (QList<QByteArray> { "AB", "C" }));
}

TEST(WordListCodec, ChangeReply)
{
    EXPECT_EQ(DecodeWordChangeReply(text("OK\t")), (WordChangeReply { true, {} }));
    EXPECT_EQ(DecodeWordChangeReply(text("ERROR\tNot allowed\t")),
              (WordChangeReply { false, "Not allowed" }));
    EXPECT_EQ(DecodeWordChangeReply(QByteArray()), (WordChangeReply { false, {} }));
    const WordChangeReply refused { false, "Not entitled" };
    EXPECT_EQ(DecodeWordChangeReply(EncodeWordChangeReply(refused)), refused);
}

} // namespace
