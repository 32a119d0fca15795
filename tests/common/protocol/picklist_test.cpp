// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/picklist.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

// Pins the payloads for pick lists, for asking whether a word is known and for changing a word.
// Requests need their exact number of fields, while a list reply is read up to its first empty
// field.
TEST(ProtocolPickList, RequestsRoundTripAndRefuseMalformedOnes)
{
    const PickListRequest fill { 6, 12, QStringLiteral("RED"), -1, 19 };
    EXPECT_EQ(EncodePickListRequest(fill), "6\t12\tRED\t-1\t19");
    EXPECT_EQ(DecodePickListRequest(WireFrame::textPayload("6\t12\tRED\t-1\t19")), fill);
    // In turn: a field too few, a fourth field of 2 where -1 passed above, a first field that is
    // no number, and a closing tab that adds a sixth field.
    for (const char *bad :
         { "6\t12\tRED\t-1", "6\t12\tRED\t2\t19", "x\t12\tRED\t0\t19", "6\t12\tRED\t0\t19\t" })
        EXPECT_FALSE(DecodePickListRequest(QByteArray(bad))) << bad;
    const KnownWordRequest known { 1, 0, QStringLiteral("MUG") };
    EXPECT_EQ(DecodeKnownWordRequest(EncodeKnownWordRequest(known)), known);
    EXPECT_FALSE(DecodeKnownWordRequest(QByteArray("1\tMUG")));
    const WordChangeRequest change { 'T', 0, QStringLiteral("Eco"), QStringLiteral("*") };
    EXPECT_EQ(EncodeWordChangeRequest(change), "T\t0\tEco\t*");
    EXPECT_EQ(DecodeWordChangeRequest(EncodeWordChangeRequest(change)), change);
    // The kind of change must be a single character.
    EXPECT_FALSE(DecodeWordChangeRequest(QByteArray("TT\t0\tEco\t*")));
    // The length is given because the text holds a zero byte in its middle. The empty field after
    // "B" already ends the list, so neither "C" nor "D" appears.
    EXPECT_EQ(DecodePickListReply(QByteArray("A\tB\t\tC\0D", 9)), QStringList({ "A", "B" }));
    EXPECT_EQ(DecodeWordChangeReply(EncodeWordChangeReply({ true, {} })),
              WordChangeReply({ true, {} }));
    EXPECT_EQ(DecodeWordChangeReply(EncodeWordChangeReply({ false, QStringLiteral("No") })),
              WordChangeReply({ false, QStringLiteral("No") }));
}
