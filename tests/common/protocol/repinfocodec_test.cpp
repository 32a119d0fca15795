// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/repinfocodec.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how a representative's details are read from and written to a reply made of an id and
// twelve tab-separated texts. The texts are Unicode in memory and single bytes on the wire, so
// U+00E9 travels as the byte E9. Decoding returns the texts without the id, and texts that a short
// reply does not reach stay empty.
TEST(RepInfoCodec, ReadsTheTextsAfterTheId)
{
    const RepInfo full {
        u"Harbor Reps"_s,  u"Jos\u00e9 Ortiz"_s, u"12 Pier Rd"_s,  u"Tacoma"_s,
        u"WA"_s,           u"98402"_s,           u"USA"_s,         u"253-555-0101"_s,
        u"253-555-0102"_s, u"jo@example.com"_s,  u"example.com"_s, u"Pacific NW"_s
    };
    // Only the first two texts are set, because the reply cut after the name reaches no further.
    RepInfo start;
    start.company = u"Harbor Reps"_s;
    start.name = u"Jos\u00e9"_s;
    const struct
    {
        const char *name;
        QByteArray reply;
        RepInfo expected;
    } cases[] = {
        { "every field",
          "3002\tHarbor Reps\tJos\xe9 Ortiz\t12 Pier Rd\tTacoma\tWA\t98402\tUSA\t253-555-0101\t"
          "253-555-0102\tjo@example.com\texample.com\tPacific NW\t",
          full },
        { "cut after the name", "3002\tHarbor Reps\tJos\xe9", start },
        { "empty", {}, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeRepInfo(c.reply), c.expected) << c.name;
}

TEST(RepInfoCodec, RoundTripsTheWireBytes)
{
    RepInfo full { u"Harbor Reps"_s,  u"Jos\u00e9 Ortiz"_s, u"12 Pier Rd"_s,  u"Tacoma"_s,
                   u"WA"_s,           u"98402"_s,           u"USA"_s,         u"253-555-0101"_s,
                   u"253-555-0102"_s, u"jo@example.com"_s,  u"example.com"_s, u"Pacific NW"_s };
    RepInfo territoryOnly;
    // Territory is the last of the twelve texts, so eleven empty ones must keep their tabs for it
    // to be read in the right place.
    territoryOnly.territory = u"Great Lakes"_s;
    const struct
    {
        const char *name;
        qint32 id;
        RepInfo rep;
        QByteArray wire;
    } cases[] = {
        { "every field", 3002, full,
          WireBytes("3002\tHarbor Reps\tJos\xe9 Ortiz\t12 Pier Rd\tTacoma\tWA\t98402\tUSA\t"
                    "253-555-0101\t253-555-0102\tjo@example.com\texample.com\tPacific NW\t\0") },
        { "empty texts keep their places", 3003, territoryOnly,
          WireBytes("3003\t\t\t\t\t\t\t\t\t\t\t\tGreat Lakes\t\0") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeRepInfo(c.id, c.rep), c.wire) << c.name;
        // The id is not part of the result, so it is checked through the encoded bytes alone.
        EXPECT_EQ(DecodeRepInfo(c.wire), c.rep) << c.name;
    }
}

TEST(RepInfoCodec, ATextCannotShiftTheFields)
{
    // Each tab, carriage return or line feed becomes one blank, so "\r\n" turns into two. The
    // street then still decodes as the third text.
    RepInfo rep;
    rep.company = u"Harbor\tReps"_s;
    rep.street = u"12 Pier Rd\r\nSuite 4"_s;
    const QByteArray wire = EncodeRepInfo(7, rep);
    EXPECT_EQ(wire, WireBytes("7\tHarbor Reps\t\t12 Pier Rd  Suite 4\t\t\t\t\t\t\t\t\t\t\0"));
    EXPECT_EQ(DecodeRepInfo(wire).street, u"12 Pier Rd  Suite 4"_s);
}

} // namespace
