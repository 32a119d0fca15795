// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/publicationscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Checks that publication records survive encoding into a tab-separated reply and decoding back.
// The reply carries no count: seven fields per record follow one another, so the decoder has to
// find the end of the list itself. These two records serve as the round-trip sample, and they
// differ in their flags and in whether the order texts are filled.
const QList<PublicationRecord> kTwo {
    { "Catalogs", "Spring Catalog", "http://127.0.0.1:8/pubs/spring.html", "Order Printed Catalogs",
      "http://example.com/order", true, false },
    { "Catalogs", "Holiday Gifts", "http://127.0.0.1:8/pubs/holiday.html", "", "", false, true },
};

TEST(PublicationsCodec, RecordsFollowOneAnother)
{
    const QByteArray reply = EncodePublicationsReply(kTwo);
    EXPECT_TRUE(reply.startsWith("Catalogs\tSpring Catalog\thttp://127.0.0.1:8/pubs/spring.html\t"
                                 "Order Printed Catalogs\thttp://example.com/order\t1\t0\t"
                                 "Catalogs\tHoliday Gifts\t"));
    EXPECT_EQ(DecodePublicationsReply(reply, 50), kTwo);
    // The second argument caps how many records are read: with 1, the second record is left in the
    // reply.
    EXPECT_EQ(DecodePublicationsReply(reply, 1), kTwo.first(1));
    // No records is a valid reply and decodes to an empty list.
    EXPECT_EQ(DecodePublicationsReply(EncodePublicationsReply({}), 50), QList<PublicationRecord>());
}

TEST(PublicationsCodec, ListEndsAtAnEmptyGroupOrTheEnd)
{
    // An empty group ends the list even when records follow.
    EXPECT_EQ(DecodePublicationsReply(WireFrame::textPayload("G\tA\thttp://a\t\t\t0\t0\t"
                                                             "\tB\thttp://b\t\t\t1\t1\t"
                                                             "G\tC\thttp://c\t\t\t0\t0\t"),
                                      50),
              (QList<PublicationRecord> { { "G", "A", "http://a", "", "", false, false } }));
    // A record cut short reads its missing fields as empty.
    EXPECT_EQ(DecodePublicationsReply(QByteArray("G\tA\thttp://a"), 50),
              (QList<PublicationRecord> { { "G", "A", "http://a", "", "", false, false } }));
    EXPECT_EQ(DecodePublicationsReply(QByteArray(), 50), QList<PublicationRecord>());
    // Only "1" shows a link.
    EXPECT_EQ(DecodePublicationsReply(QByteArray("G\tA\tu\t\t\t2\tyes\t"), 50).at(0).emailLink,
              false);
}

TEST(PublicationsCodec, TabsInsideTextsAreDropped)
{
    // The encoder drops the tab, giving "Catalogs". If it were kept, "logs" would be read as the
    // next field and every later one would move by a place.
    const QList<PublicationRecord> one { { "Cata\tlogs", "A", "http://a", "", "", false, false } };
    EXPECT_EQ(DecodePublicationsReply(EncodePublicationsReply(one), 50).at(0).group, "Catalogs");
}

} // namespace
