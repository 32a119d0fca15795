// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierinfocodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

QByteArray text(QByteArrayView t)
{
    return WireFrame::textPayload(t);
}

// One field is left empty and one holds a line break, so the round trip covers both. The sixth
// field is a number, the eleventh and twelfth are flags written as 1 or 0, and the rest travel as
// text.
MySupplierInfo sample()
{
    return { "1001", "Dana Reyes", "206-555-0100", "dana@example.com", "Line one\r\nLine two",
             3, "2026", "X", "", "C-778", true, false, "L", "12", "Ask for Dana",
             "Net less 12% on orders over 500 pieces" };
}

// Every field ends with a tab, the last one too, and the decoder wants exactly sixteen of them.
TEST(SupplierInfoCodec, MySupplierInfoIsSixteenTabEndedFields)
{
    EXPECT_EQ(EncodeMySupplierInfo(sample()),
              text("1001\tDana Reyes\t206-555-0100\tdana@example.com\tLine one\r\nLine two\t3\t"
                   "2026\tX\t\tC-778\t1\t0\tL\t12\tAsk for Dana\t"
                   "Net less 12% on orders over 500 pieces\t"));
    EXPECT_EQ(DecodeMySupplierInfo(EncodeMySupplierInfo(sample())), sample());

    // A typed tab would move every later field; line breaks stay.
    MySupplierInfo tabbed = sample();
    // The tab is dropped without a space in its place, so "a\tb" comes back as "ab".
    tabbed.note = "a\tb\r\nc";
    tabbed.customerNumber = "C\t-778";
    tabbed.pricingDetail = "x\ty";
    const auto decoded = DecodeMySupplierInfo(EncodeMySupplierInfo(tabbed));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->note, "ab\r\nc");
    EXPECT_EQ(decoded->customerNumber, "C-778");
    EXPECT_EQ(decoded->pricingDetail, "xy");

    // Besides the two short records, one has a letter in the sixth field, where a number belongs,
    // and one has a seventeenth field. Each refuses the whole record.
    for (const char *bad : { "", "1001\t", "1001\ta\tb\tc\td\tx\te\tf\tg\th\t1\t0\ti\tj\tk\tl\t",
                             "1001\ta\tb\tc\td\t1\te\tf\tg\th\t1\t0\ti\tj\tk\tl\tm\t" })
        EXPECT_EQ(DecodeMySupplierInfo(text(bad)), std::nullopt) << bad;
}

// Both replies are a mark, a tab and a message, but success is "OK" for a save and "1" for a note.
// Decoding the same bytes both ways shows that neither accepts the other's mark. The mark is case
// sensitive, and the message is kept on refusal so that it can be shown.
TEST(SupplierInfoCodec, RepliesTellSavedFromRefused)
{
    const struct
    {
        const char *reply;
        MessageReply save, note;
    } cases[] = {
        { "OK\t", { true, {} }, { false, {} } },
        { "OK\tSaved for you", { true, "Saved for you" }, { false, "Saved for you" } },
        { "1\tThank you", { false, "Thank you" }, { true, "Thank you" } },
        { "ERR\tNot your supplier\t", { false, "Not your supplier" }, { false, "Not your supplier" } },
        { "0\t", { false, {} }, { false, {} } },
        { "", { false, {} }, { false, {} } },
        { "ok\t", { false, {} }, { false, {} } },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DecodeSaveReply(text(c.reply)), c.save) << c.reply;
        EXPECT_EQ(DecodeNoteReply(text(c.reply)), c.note) << c.reply;
    }
    // Encoding a refusal must give a mark that decodes as one, and the tab in its message is
    // dropped.
    EXPECT_EQ(DecodeSaveReply(EncodeSaveReply({ false, "No\tway" })), (MessageReply { false, "Noway" }));
    EXPECT_EQ(DecodeNoteReply(EncodeNoteReply({ true, "Sent" })), (MessageReply { true, "Sent" }));
}

TEST(SupplierInfoCodec, SmallRequests)
{
    // The flag is the last field and has no tab after it, so the decoder refuses "1001\t0\t" as
    // well as a flag of 2.
    EXPECT_EQ(EncodeProductsPreferredRequest({ 1001, false }), text("1001\t0"));
    EXPECT_EQ(EncodeProductsPreferredRequest({ 1001, true }), text("1001\t1"));
    EXPECT_EQ(DecodeProductsPreferredRequest(text("1001\t1")),
              (ProductsPreferredRequest { 1001, true }));
    for (const char *bad : { "1001", "1001\t2", "x\t0", "1001\t0\t" })
        EXPECT_EQ(DecodeProductsPreferredRequest(text(bad)), std::nullopt) << bad;

    // The tracking request is the supplier number alone; a letter anywhere in it refuses it.
    EXPECT_EQ(EncodeOrderTrackingRequest(1002), text("1002"));
    EXPECT_EQ(DecodeOrderTrackingRequest(text("1002")), 1002);
    EXPECT_EQ(DecodeOrderTrackingRequest(text("10x")), std::nullopt);
}

TEST(SupplierInfoCodec, NoteHasSixFieldsWithoutTrailingTab)
{
    // Six fields have only five tabs between them, since nothing follows the flag. The line break
    // in the message is sent as it is.
    const SupplierNote note { 1001, "Acme & Sons", "sales@acme.example", "Samples",
                              "Please send\r\nsamples", true };
    EXPECT_EQ(EncodeSupplierNote(note),
              text("1001\tAcme & Sons\tsales@acme.example\tSamples\tPlease send\r\nsamples\t1"));
    EXPECT_EQ(DecodeSupplierNote(EncodeSupplierNote(note)), note);

    SupplierNote tabbed = note;
    tabbed.subject = "Sam\tples";
    tabbed.message = "a\tb";
    // Clearing the flag as well covers its other value, written as 0 in the last field.
    tabbed.notOnIM = false;
    EXPECT_EQ(EncodeSupplierNote(tabbed),
              text("1001\tAcme & Sons\tsales@acme.example\tSamples\tab\t0"));
    // Five fields are refused even though only the flag is missing, and a flag other than 0 or 1
    // is not taken as true.
    EXPECT_EQ(DecodeSupplierNote(text("1001\ta\tb\tc\td")), std::nullopt);
    EXPECT_EQ(DecodeSupplierNote(text("1001\ta\tb\tc\td\t2")), std::nullopt);
}

// Subject and message share one field: "Re: ", the subject, an empty line, then the message.
// Without a subject the prefix and the empty line are left out too. The decoder does not take them
// apart again, so its text still starts with "Re: ".
TEST(SupplierInfoCodec, CorrectionWritesTheSubjectLineOnlyWhenThereIsOne)
{
    EXPECT_EQ(EncodeSupplierCorrection(1001, "Supplier Information Update", "New phone"),
              text("1001\tRe: Supplier Information Update\r\n\r\nNew phone"));
    EXPECT_EQ(EncodeSupplierCorrection(1001, "", "New\tphone"), text("1001\tNewphone"));
    EXPECT_EQ(DecodeSupplierCorrection(text("1001\tRe: x\r\n\r\nmsg")),
              (SupplierCorrection { 1001, "Re: x\r\n\r\nmsg" }));
    // The text field must be there, and the supplier number must be readable.
    EXPECT_EQ(DecodeSupplierCorrection(text("1001")), std::nullopt);
    EXPECT_EQ(DecodeSupplierCorrection(text("abc\tmsg")), std::nullopt);
}

} // namespace
