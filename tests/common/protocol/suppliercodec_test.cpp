// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/suppliercodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Builds the binary length and count fields of media replies by hand, so that they can disagree
// with the bytes that follow.
QByteArray int32(qint32 value)
{
    QByteArray out;
    WireFrame::appendInt32(out, value);
    return out;
}

QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

// The field is a count followed by six parts per show, all joined by tildes: id, name, date, an
// unused part, booth and visit mark. The second show has no booth, so three tildes stand between
// its date and its 0.
TEST(SupplierCodec, TradeShowsAreBoundByTheirCountAndTheEntriesPresent)
{
    const QList<SupplierTradeShow> shows { { 31, "Atlanta Imprint Summit", "3/4/2027", "412", true },
                                           { 32, "Seattle Marketing Fair", "5/1/2027", "", false } };
    const QByteArray field = EncodeSupplierTradeShows(shows);
    EXPECT_EQ(field, "2~31~Atlanta Imprint Summit~3/4/2027~~412~1~32~Seattle Marketing Fair~5/1/2027~~~0");
    EXPECT_EQ(DecodeSupplierTradeShows(field), shows);

    // The count is only an upper limit. At 0, below 0 or unreadable it gives no shows even when
    // one follows, and a huge count must end with the text. In the cut case the second show has
    // two of its six parts and is dropped.
    const struct
    {
        const char *field;
        qsizetype shows;
    } cases[] = {
        { "", 0 },
        { "0~31~A~1/1/2027~~1~1", 0 },
        { "x~31~A~1/1/2027~~1~1", 0 },
        { "-3~31~A~1/1/2027~~1~1", 0 },
        // A count above the shows present reads only those.
        { "99~31~A~1/1/2027~~1~1", 1 },
        // A show cut short is not read.
        { "2~31~A~1/1/2027~~1~1~32~B", 1 },
        { "2147483647~31~A~1/1/2027~~1~1", 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSupplierTradeShows(c.field).size(), c.shows) << c.field;
    // A tilde inside a name would shift the booth and the visit mark.
    EXPECT_EQ(DecodeSupplierTradeShows(EncodeSupplierTradeShows({ { 5, "A~B", "", "7", true } })),
              (QList<SupplierTradeShow> { { 5, "AB", "", "7", true } }));
}

// Representatives have no count. They come in threes of id, company and name, and an id that is
// zero, negative or not a number ends the list.
TEST(SupplierCodec, RepresentativesEndAtTheFirstIdThatIsNotPositive)
{
    const QList<SupplierRepresentative> reps { { 12, "North Reps", "Ann Lee" },
                                               { 15, "West & Co", "Bo Park" } };
    EXPECT_EQ(EncodeSupplierRepresentatives(reps), "12~North Reps~Ann Lee~15~West & Co~Bo Park");
    EXPECT_EQ(DecodeSupplierRepresentatives(EncodeSupplierRepresentatives(reps)), reps);

    // In the second case 15 is a good id, but it stands after the 0 and is not reached. "12~A"
    // still counts as one representative although its name is missing, whereas a trade show cut
    // short is dropped.
    const struct
    {
        const char *field;
        qsizetype reps;
    } cases[] = {
        { "", 0 },
        { "12~A~a~0~B~b~15~C~c", 1 },
        { "12~A~a~-4~B~b", 1 },
        { "12~A~a~x~B~b", 1 },
        { "12~A", 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSupplierRepresentatives(c.field).size(), c.reps) << c.field;
}

TEST(SupplierCodec, MediaListsRoundTrip)
{
    // The first picture starts with bytes that are not text and the second item has no picture;
    // both must come back exactly.
    const QList<MediaItem> items { { "Factory Tour", 701, "A walk through the plant", "mp4", "\xFF\xD8jpg" },
                                   { "Price Sheet", 702, "", "pdf", {} } };
    const MediaListReply decoded = DecodeMediaListReply(EncodeMediaListReply(items));
    EXPECT_TRUE(decoded.complete);
    EXPECT_EQ(decoded.items, items);

    // A count of 0 is a complete, empty list. The flag sets it apart from a reply that broke off
    // before any item.
    const MediaListReply none = DecodeMediaListReply(int32(0));
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(none.items.isEmpty());
}

TEST(SupplierCodec, MediaListsNeverReadPastTheirEnd)
{
    // On the wire an item is an int32 text length, the text, an int32 picture length and the
    // picture. This one has a picture length of 0, so it ends right there.
    const QByteArray itemText = text("A\t1\td\tpdf");
    const QByteArray one = int32(qint32(itemText.size())) + itemText + int32(0);
    // Items read before the break are kept, and complete tells whether all announced ones came: a
    // count of 2 with one item present gives one item and false. A negative count reads as no
    // items and a negative picture length as no picture, and both count as complete.
    const struct
    {
        const char *name;
        QByteArray reply;
        qsizetype items;
        bool complete;
    } cases[] = {
        { "empty", {}, 0, false },
        { "count only", int32(2), 0, false },
        { "negative count", int32(-5), 0, true },
        { "one of two", int32(2) + one, 1, false },
        { "text longer than the reply", int32(1) + int32(1000) + "abc", 0, false },
        { "picture longer than the reply", int32(1) + int32(3) + "a\t\0" + int32(99) + "xx", 0, false },
        { "negative picture length", int32(1) + int32(3) + QByteArray("a\t\0", 3) + int32(-7), 1, true },
        { "zero-length text", int32(1) + int32(0) + int32(0), 1, true },
        { "huge count", int32(0x7fffffff) + one, 1, false },
    };
    for (const auto &c : cases) {
        const MediaListReply decoded = DecodeMediaListReply(c.reply);
        EXPECT_EQ(decoded.items.size(), c.items) << c.name;
        EXPECT_EQ(decoded.complete, c.complete) << c.name;
    }
    // A zero-length text is an item with an empty title and media id 0.
    EXPECT_EQ(DecodeMediaListReply(QByteArray(int32(1) + int32(0) + int32(0))).items.at(0),
              MediaItem {});
}

// The request is the bare number without a tab, and it has to be positive: 0 and -3 are refused
// like text that is no number.
TEST(SupplierCodec, CatalogPdfRequests)
{
    EXPECT_EQ(EncodeCatalogPdfRequest(1001), text("1001"));
    EXPECT_EQ(DecodeCatalogPdfRequest(text("1001")), 1001);
    for (const char *malformed : { "", "0", "-3", "10a", "1001\t" })
        EXPECT_EQ(DecodeCatalogPdfRequest(text(malformed)), std::nullopt) << malformed;
}

// The request has two forms, told apart by the first number. At 0 the supplier and show numbers
// follow the visit flag; with an exhibitor number the request ends after the flag. Every field
// ends with a tab in both forms.
TEST(SupplierCodec, ShowVisitRequests)
{
    const ShowVisitRequest bySupplier { 0, true, 1001, 31 };
    EXPECT_EQ(EncodeShowVisitRequest(bySupplier), text("0\t1\t1001\t31\t"));
    EXPECT_EQ(DecodeShowVisitRequest(EncodeShowVisitRequest(bySupplier)), bySupplier);
    // The two zeros are not sent, and decoding the short form fills them in again.
    const ShowVisitRequest byExhibitor { 880, false, 0, 0 };
    EXPECT_EQ(EncodeShowVisitRequest(byExhibitor), text("880\t0\t"));
    EXPECT_EQ(DecodeShowVisitRequest(EncodeShowVisitRequest(byExhibitor)), byExhibitor);

    // The forms must not be mixed: a leading 0 without supplier and show is refused, and so is 880
    // with them. A flag of 2, a supplier number of 0, a missing last tab and a negative exhibitor
    // number are refused as well.
    for (const char *malformed : { "", "0\t1\t", "0\t2\t1001\t31\t", "0\t1\t1001\t31",
                                   "0\t1\t0\t31\t", "0\t1\t1001\tx\t", "880\t1\t1001\t31\t",
                                   "-1\t1\t" })
        EXPECT_EQ(DecodeShowVisitRequest(text(malformed)), std::nullopt) << malformed;
}

} // namespace
