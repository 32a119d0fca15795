// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presitemsupplier.h"

#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presutils.h"
#include "common/protocol/supplierrecordfields.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

// Joins the values with tabs and adds one more, so each of the 139 fields ends in a tab, the last
// one too. Fields not named stay empty but still hold their place, which keeps the later ones at
// their numbers. A field number must lie in 0 to 138, as the list is indexed directly.
QByteArray SupplierRecordWith(const QList<QPair<int, QByteArray>> &fields)
{
    QList<QByteArray> values(139);
    for (const auto &[field, value] : fields)
        values[field] = value;
    return values.join('\t') + '\t';
}

} // namespace

TEST(PresItemSupplier, FillsTheBlockFromTheRecordAndSaysWhenNoneCame)
{
    PresentationItem item;
    // A leftover value that the record does not carry: its field is empty there, so the fill must
    // overwrite it rather than skip it.
    item.SuppRatings = "old";
    // The e-mail and web addresses go in with capitals and are expected in lower case, while the
    // other fields keep their case.
    FillSupplierBlock(item,
                      SupplierRecordWith({ { 0, "50001" }, { 1, "Acme Promotions" },
                                           { 2, "Acme Line" }, { 8, "Dayton" }, { 9, "OH" },
                                           { 10, "45402" }, { 17, "937-555-0100" },
                                           { 19, "937-555-0101" }, { 40, "Sales@Acme.example" },
                                           { 41, "WWW.Acme.example" } }),
                      true);
    EXPECT_EQ(item.CoName, "Acme Promotions");
    EXPECT_EQ(item.LineName, "Acme Line");
    EXPECT_EQ(item.SuppCity, "Dayton");
    EXPECT_EQ(item.SuppState, "OH");
    EXPECT_EQ(item.SuppZip, "45402");
    EXPECT_EQ(item.SuppPhn, "937-555-0100");
    EXPECT_EQ(item.SuppFax, "937-555-0101");
    EXPECT_EQ(item.SuppEmail, "sales@acme.example");
    EXPECT_EQ(item.SuppWeb, "www.acme.example");
    EXPECT_EQ(item.SuppRatings, "");

    // With no record, the flag decides what the name shows: true puts the notice there, false
    // leaves it blank. Running false second also proves that the notice itself is cleared.
    FillSupplierBlock(item, {}, true);
    EXPECT_EQ(item.CoName, "*** No supplier exists for the specified TAVO ID ***");
    EXPECT_EQ(item.SuppCity, "");
    FillSupplierBlock(item, {}, false);
    EXPECT_EQ(item.CoName, "");
}

// A server's fields are kept as far as the printout shows them: oversized printed fields are
// cut there, in storage of their own, and fields up to that length stay whole.
TEST(PresItemSupplier, PrintedFieldsAreKeptOnlyAsFarAsThePrintoutShowsThem)
{
    const qsizetype shown = kMaxLaidOutChars;
    // Five times the shown length: the part to keep, then a tail of '~', so a cut made too late
    // shows up as a '~' in the result.
    const auto oversized
        = [&](char c) -> QByteArray { return QByteArray(shown, c) + QByteArray(4 * shown, '~'); };
    const struct
    {
        // The record field to fill and the block member it must arrive in, so one loop can check
        // them all.
        int field;
        QByteArray value;
        QByteArray SupplierBlock::*member;
        QByteArray expected;
    } cases[] = {
        { SupplierField::CompanyName, oversized('c'), &SupplierBlock::CoName,
          QByteArray(shown, 'c') },
        { SupplierField::LineName, oversized('l'), &SupplierBlock::LineName,
          QByteArray(shown, 'l') },
        { SupplierField::MailCity, oversized('t'), &SupplierBlock::SuppCity,
          QByteArray(shown, 't') },
        { SupplierField::Phone, oversized('9'), &SupplierBlock::SuppPhn, QByteArray(shown, '9') },
        // Lowered after the cut, as a short address is.
        { SupplierField::Email, oversized('E'), &SupplierBlock::SuppEmail, QByteArray(shown, 'e') },
        // Exactly what the printout shows: whole.
        { SupplierField::Web, QByteArray(shown, 'W'), &SupplierBlock::SuppWeb,
          QByteArray(shown, 'w') },
        { SupplierField::MailState, "OH", &SupplierBlock::SuppState, "OH" },
        { SupplierField::MailZip, "45402", &SupplierBlock::SuppZip, "45402" },
        { SupplierField::Fax, "937-555-0101", &SupplierBlock::SuppFax, "937-555-0101" },
    };
    // All the cases travel in one record, so cutting one field must not disturb its neighbours.
    QList<QPair<int, QByteArray>> fields;
    for (const auto &c : cases)
        fields.append({ c.field, c.value });

    // Six values of the shown length and three short ones remain, which fits in seven times that
    // length. Keeping the five oversized values whole would take 25 lengths for them alone.
    const SupplierBlock block = SupplierBlockOf(SupplierRecordWith(fields), true);
    // Compared inside EXPECT_TRUE so that a failure prints the field and its size, not the long
    // bytes themselves.
    for (const auto &c : cases)
        EXPECT_TRUE(block.*c.member == c.expected)
            << "field " << c.field << ": " << (block.*c.member).size() << " bytes";
    // The cut parts hold no storage of the whole fields behind them.
    EXPECT_LE(block.heldBytes(), 7 * shown);
}

TEST(PresItemSupplier, NumbersBelowTheFirstSupplierCountAsNone)
{
    // 50000 is the lowest number accepted and 49999 already gives 0. Blanks around the digits are
    // ignored, and empty, non-numeric or negative text gives 0 as well.
    const QList<QPair<QByteArray, int>> cases = {
        { "50000", 50000 }, { " 50003 ", 50003 }, { "49999", 0 }, { "1001", 0 },
        { "", 0 },          { "abc", 0 },         { "-50001", 0 },
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(ItemSupplierNumber(text), number) << text.constData();
}
