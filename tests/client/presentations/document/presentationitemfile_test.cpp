// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationitemfile.h"

#include "tests/client/presentations/document/olditemwriter.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using Columns = PresentationItem::Columns;

// The value expected for price columns that a layout did not hold, such as the costs of layouts
// 1001 and 1005.
const Columns kNoColumns {};

// The bytes of an item whose texts are all empty: value 4 is the flags integer, value 106 the
// picture, every other value a 5-byte empty text or flag; flagsOn lists the flags that are on.
QByteArray blankItemBytes(qint32 flags, const std::set<int> &flagsOn)
{
    // Each value is a four-byte little-endian length followed by that many bytes. A text counts
    // its closing zero byte, so an empty text has length 1 and the same bytes as a flag that is
    // off.
    QByteArray out;
    // Of the 106 values, 104 take 5 bytes, the flags integer takes 8 and the empty picture takes
    // 4: 520 + 8 + 4 = 532, the size the test below expects.
    for (int value = 1; value <= 106; ++value) {
        if (value == 4) {
            out += QByteArray::fromHex("04000000");
            char bytes[4];
            qToLittleEndian<qint32>(flags, bytes);
            out.append(bytes, 4);
        } else if (value == 106) {
            // A picture has no closing zero byte, so an empty one is a bare length of zero.
            out += QByteArray::fromHex("00000000");
        } else {
            out += QByteArray::fromHex("01000000");
            out += char(flagsOn.count(value) ? 1 : 0);
        }
    }
    return out;
}

// The expected bytes are built here without the writer, so a value that is added, dropped or moved
// fails this test even if the reader and the writer were changed together and still agree with
// each other.
TEST(PresentationItemFile, BlankItemsHaveTheirExactBytes)
{
    PresentationItem includedOnly;
    includedOnly.IncludeInPres = true;
    PresentationItem pageBreakOnly;
    pageBreakOnly.ItemPageBreak = true;
    // A default document has charges in the total switched on, which is why value 81 is expected
    // on for this item. AutoUpdateSuppInfo stays off.
    PresentationItem newItem = NewPresentationItem(PresentationDocument {}, true);

    struct Case
    {
        const char *name;
        PresentationItem item;
        // The integer stored as value 4: 1 stands for an included item and 2 for a page break
        // before any other flag is looked at. The remaining flags are values of their own and go
        // into flagsOn.
        qint32 flags;
        std::set<int> flagsOn;
    };
    const Case cases[] = {
        { "only included", includedOnly, 1, {} },
        { "page break only", pageBreakOnly, 2, {} },
        // The print boxes (30-35), costs from the price code (36), charges in the total (81).
        { "new item printing all columns", newItem, 1, { 30, 31, 32, 33, 34, 35, 36, 81 } },
    };
    for (const Case &c : cases) {
        const QByteArray bytes = WriteItemBytes(c.item);
        EXPECT_EQ(bytes.size(), 532) << c.name;
        EXPECT_EQ(bytes.toHex(), blankItemBytes(c.flags, c.flagsOn).toHex()) << c.name;
        EXPECT_EQ(ReadItemBytes(bytes, kCurrentItemLayout).item, c.item) << c.name;
    }
}

TEST(PresentationItemFile, AFilledItemRoundTripsByteForByte)
{
    // Every flag once on and once off.
    PresentationItem inverted = FilledTestItem();
    // The list holds pointers so that the flips reach the fields of inverted itself; a list of
    // plain bools would flip copies and leave the item as it was.
    for (bool *flag :
         { &inverted.IncludeInPres, &inverted.ItemPageBreak, &inverted.UsePrCodeForCost,
           &inverted.IncludeChargesInTotal, &inverted.AutoUpdateSuppInfo })
        *flag = !*flag;
    for (bool &print : inverted.PrintCol)
        print = !print;

    for (const PresentationItem &filled : { FilledTestItem(), inverted }) {
        const QByteArray bytes = WriteItemBytes(filled);
        // The test-side writer encodes on its own; both must agree on the current layout.
        EXPECT_EQ(bytes.toHex(), WriteOldItemBytes(1028, filled).toHex());

        // Every number here must be read as the current layout: 0, 1028 itself, 1000 just below
        // the oldest layout, and numbers far above or below zero. If one were treated as an older
        // layout, values would shift or be replaced by defaults and the comparison would fail.
        for (int layout : { 0, 1028, 5000, 1000, -1 }) {
            const ItemReadResult read = ReadItemBytes(bytes, layout);
            EXPECT_EQ(read.item, filled) << layout;
            // Requests for the extra rows come out of older layouts, so a current item must raise
            // none of them.
            EXPECT_FALSE(read.wantsCatPrcRow || read.wantsDiscountRow || read.wantsTotalRow);
            EXPECT_EQ(WriteItemBytes(read.item), bytes) << layout;
        }
    }
}

TEST(PresentationItemFile, EveryOlderLayoutReadsUpToItsPicture)
{
    // The picture is the last value: it comes back only when the reader took exactly the
    // values the layout holds.
    const PresentationItem filled = FilledTestItem();
    // Both ends of the range matter: 1001 is the oldest layout tested and 1028 is the current one.
    // A new layout needs the upper bound raised here.
    for (int layout = 1001; layout <= 1028; ++layout) {
        SCOPED_TRACE(layout);
        const ItemReadResult read = ReadItemBytes(WriteOldItemBytes(layout, filled), layout);
        // A reader that takes one value too many or too few would start the picture at the wrong
        // length field, so this one check covers the count of all values before it.
        EXPECT_EQ(read.item.ItemPicData, filled.ItemPicData);
        EXPECT_EQ(read.item.ItemNameFld, filled.ItemNameFld);
        EXPECT_EQ(read.item.Desc, filled.Desc);
        EXPECT_EQ(read.item.Qty, filled.Qty);
        EXPECT_EQ(read.item.ExtraCharges, filled.ExtraCharges);
        EXPECT_EQ(read.item.Additional, filled.Additional);
        EXPECT_EQ(read.item.ActualItemNum, filled.ActualItemNum);
        // Notes are held from layout 1005 on; the four layouts before it must give an empty text
        // and not some neighbouring value.
        EXPECT_EQ(read.item.Notes, layout >= 1005 ? filled.Notes : QByteArray());
    }
}

// Each case writes a filled item in an old layout and checks three things: stored values come
// back, values the layout lacks get their defaults, and values whose meaning changed are
// converted. The cases sit on either side of the layouts where something was added.
TEST(PresentationItemFile, OlderLayoutsGetWhatTheyLack)
{
    const std::array<bool, 6> printAll { true, true, true, true, true, true };

    struct Case
    {
        int layout;
        // What the old layout held and the item no longer does: the dropped text, then the
        // switches for the catalog price, discount and total rows, in that order.
        OldItemExtras extras;
        // Changes the filled item before it is written, for cases that need a particular price
        // adjustment or flag.
        std::function<void(PresentationItem &)> edit;
        // Gets the read result first and the item as written second, so a check can tell a kept
        // value from a default.
        std::function<void(const ItemReadResult &, const PresentationItem &)> check;
    };
    const auto noEdit = [](PresentationItem &) {};
    const Case cases[] = {
        { 1001,
          {},
          noEdit,
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              EXPECT_EQ(i.Desc, w.Desc); // the dropped text is not taken for anything
              EXPECT_EQ(i.Prc, w.Prc);
              // Without a stored catalog price, the item takes its own price as the catalog price.
              EXPECT_EQ(i.CatPrc, w.Prc);
              EXPECT_EQ(i.Cost, kNoColumns);
              EXPECT_EQ(i.PrCode, QByteArray());
              EXPECT_EQ(i.PrintCol, printAll);
              EXPECT_TRUE(i.IncludeInPres);
              EXPECT_FALSE(i.ItemPageBreak);
              EXPECT_TRUE(i.UsePrCodeForCost);
              // The joined text is empty only if each part is, so one comparison covers all the
              // fields; a failure shows the stray text but not the field it came from.
              EXPECT_EQ(i.PriceAdjustType + i.PriceAdjustPercent + i.PriceAdjustFixed
                            + i.PriceAdjustCols + i.QtyAdjustInfo,
                        QByteArray());
              EXPECT_EQ(i.PriceIncludes + i.SetupChg + i.RepeatChg + i.ScreenChg + i.AddClrChg
                            + i.AddClrRunChg[5] + i.SetupChgCode + i.CopyChangeChgCode,
                        QByteArray());
              EXPECT_EQ(i.ShipChg + i.CustomChg1Name + i.CustomChg2Val, QByteArray());
              EXPECT_TRUE(i.IncludeChargesInTotal);
              // The missing count becomes "1" and not an empty text, here and in each checked
              // layout before 1027.
              EXPECT_EQ(i.AdditionalColorCnt, "1");
              EXPECT_EQ(i.ProdID, w.ProdID);
              EXPECT_EQ(i.CatYear + i.CatExpires, QByteArray());
              EXPECT_EQ(i.CoName + i.LineName + i.SuppCity + i.SuppRatings + i.SuppPhn + i.SuppEmail
                            + i.SuppWeb,
                        QByteArray());
              EXPECT_TRUE(i.AutoUpdateSuppInfo);
              EXPECT_EQ(i.Notes, QByteArray());
              EXPECT_FALSE(r.wantsCatPrcRow || r.wantsDiscountRow || r.wantsTotalRow);
          } },
        { 1003,
          { "dropped text", true, true, true },
          noEdit,
          [&](const ItemReadResult &r, const PresentationItem &w) {
              EXPECT_EQ(r.item.Prc, w.Prc);
              EXPECT_EQ(r.item.PrCode, w.PrCode);
              // The case hands all three row switches to the writer, yet a read of layout 1003
              // must report none.
              EXPECT_FALSE(r.wantsCatPrcRow || r.wantsDiscountRow || r.wantsTotalRow);
          } },
        { 1005,
          {},
          noEdit,
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              EXPECT_EQ(i.CatPrc, w.Prc);
              EXPECT_EQ(i.Cost, kNoColumns);
              EXPECT_EQ(i.PrintCol, printAll);
              EXPECT_TRUE(i.IncludeInPres);
              EXPECT_EQ(i.AdditionalColorCnt, "1");
              EXPECT_EQ(i.Notes, w.Notes);
          } },
        { 1010,
          { "", true, false, true },
          [](PresentationItem &i) {
              // This layout has one amount field for both kinds of adjustment. Type "7" with the
              // amount 12.5 must come back as type "2" with 12.5 in the fixed field and the
              // percent field empty, as checked below.
              i.PriceAdjustType = "7";
              i.PriceAdjustPercent = "12.5";
          },
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              EXPECT_TRUE(r.wantsCatPrcRow);
              EXPECT_FALSE(r.wantsDiscountRow);
              EXPECT_FALSE(r.wantsTotalRow); // no total-row flag before 1011
              EXPECT_EQ(i.CatPrc, w.CatPrc);
              EXPECT_EQ(i.Cost, w.Cost);
              EXPECT_EQ(i.PrintCol, w.PrintCol);
              EXPECT_FALSE(i.UsePrCodeForCost);
              EXPECT_EQ(i.PriceAdjustType, "2");
              EXPECT_EQ(i.PriceAdjustFixed, "12.5");
              EXPECT_EQ(i.PriceAdjustPercent, QByteArray());
              EXPECT_EQ(i.PriceAdjustCols, w.PriceAdjustCols);
              EXPECT_EQ(i.QtyAdjustInfo, QByteArray());
              EXPECT_EQ(i.SetupChg, w.SetupChg);
              EXPECT_EQ(i.RepeatChg, QByteArray());
              // The run charges for added colors are already stored here, while the repeat charge
              // next to them is not.
              EXPECT_EQ(i.AddClrRunChg, w.AddClrRunChg);
              EXPECT_EQ(i.SetupChgCode + i.ResetChg, QByteArray());
              EXPECT_EQ(i.CoName, QByteArray());
              EXPECT_TRUE(i.AutoUpdateSuppInfo);
          } },
        { 1013,
          { "", false, true, true },
          [](PresentationItem &i) {
              // The second converted type: "8" with the amount 3 becomes type "3" with 3 as the
              // fixed amount.
              i.PriceAdjustType = "8";
              i.PriceAdjustPercent = "3";
              // Switched off because the default for layouts without this flag is on, as layout
              // 1010 shows. Only a stored off can make the check below pass.
              i.AutoUpdateSuppInfo = false;
          },
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              EXPECT_FALSE(r.wantsCatPrcRow);
              EXPECT_TRUE(r.wantsDiscountRow);
              EXPECT_TRUE(r.wantsTotalRow);
              EXPECT_EQ(i.PriceAdjustType, "3");
              EXPECT_EQ(i.PriceAdjustFixed, "3");
              EXPECT_EQ(i.PriceAdjustPercent, QByteArray());
              EXPECT_EQ(i.QtyAdjustInfo, w.QtyAdjustInfo);
              EXPECT_EQ(i.SetupChgCode + i.ResetChg + i.CopyChangeChgCode, QByteArray());
              EXPECT_EQ(i.CatYear + i.CatExpires, QByteArray());
              EXPECT_EQ(i.CoName, w.CoName);
              EXPECT_EQ(i.LineName, w.LineName);
              // The supplier fields arrived in stages: names, phone and web are held by 1013, but
              // city, state, zip and ratings are not.
              EXPECT_EQ(i.SuppCity + i.SuppState + i.SuppZip + i.SuppRatings, QByteArray());
              EXPECT_EQ(i.SuppPhn, w.SuppPhn);
              EXPECT_EQ(i.SuppWeb, w.SuppWeb);
              EXPECT_FALSE(i.AutoUpdateSuppInfo);
          } },
        { 1020,
          {},
          [](PresentationItem &i) {
              // A type that is not converted: "5" keeps both its number and its percent, even
              // though this layout has no fixed amount yet.
              i.PriceAdjustType = "5";
              i.PriceAdjustPercent = "15";
          },
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              EXPECT_EQ(i.PriceAdjustType, "5");
              EXPECT_EQ(i.PriceAdjustPercent, "15");
              EXPECT_EQ(i.PriceAdjustFixed, QByteArray());
              EXPECT_EQ(i.SetupChgCode, w.SetupChgCode);
              EXPECT_EQ(i.RepeatChgCode, QByteArray());
              EXPECT_EQ(i.ScreenChgCode, w.ScreenChgCode);
              EXPECT_EQ(i.CopyChangeChgCode, w.CopyChangeChgCode);
              EXPECT_EQ(i.CatYear, w.CatYear);
              EXPECT_EQ(i.CatExpires, w.CatExpires);
              EXPECT_EQ(i.SuppCity, w.SuppCity);
              EXPECT_EQ(i.SuppRatings, w.SuppRatings);
              EXPECT_TRUE(i.IncludeChargesInTotal); // stored off, but not before 1024
          } },
        { 1023,
          {},
          [](PresentationItem &i) {
              // The same type "7" that 1010 converts must stay as it is here, since this layout
              // stores the fixed amount separately. Converting it again would move the percent 9
              // over the stored fixed amount.
              i.PriceAdjustType = "7";
              i.PriceAdjustPercent = "9";
          },
          [&](const ItemReadResult &r, const PresentationItem &w) {
              EXPECT_EQ(r.item.PriceAdjustType, "7");
              EXPECT_EQ(r.item.PriceAdjustPercent, "9");
              EXPECT_EQ(r.item.PriceAdjustFixed, w.PriceAdjustFixed);
          } },
        { 1026,
          { "", true, true, true },
          noEdit,
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              // The last layout checked that still asks for the extra rows; from 1027 on, the same
              // switches must be ignored.
              EXPECT_TRUE(r.wantsCatPrcRow && r.wantsDiscountRow && r.wantsTotalRow);
              EXPECT_TRUE(i.IncludeInPres);
              EXPECT_FALSE(i.ItemPageBreak);
              EXPECT_EQ(i.ShipChg + i.CustomChg1Name + i.CustomChg1Val + i.CustomChg2Name
                            + i.CustomChg2Val,
                        QByteArray());
              EXPECT_FALSE(i.IncludeChargesInTotal);
              EXPECT_EQ(i.AdditionalColorCnt, "1");
              EXPECT_EQ(i.RepeatChg + i.RepeatChgCode, QByteArray());
              EXPECT_EQ(i.PriceAdjustFixed, w.PriceAdjustFixed);
          } },
        { 1027,
          { "", true, true, true },
          [](PresentationItem &i) {
              // Both are the opposite of the defaults that 1026 gets, so a reader that filled in
              // defaults in place of the stored flags would fail.
              i.IncludeInPres = false;
              i.ItemPageBreak = true;
          },
          [&](const ItemReadResult &r, const PresentationItem &w) {
              const PresentationItem &i = r.item;
              EXPECT_FALSE(r.wantsCatPrcRow || r.wantsDiscountRow || r.wantsTotalRow);
              EXPECT_FALSE(i.IncludeInPres);
              EXPECT_TRUE(i.ItemPageBreak);
              EXPECT_EQ(i.ShipChg, w.ShipChg);
              EXPECT_EQ(i.CustomChg2Val, w.CustomChg2Val);
              EXPECT_EQ(i.AdditionalColorCnt, w.AdditionalColorCnt);
              // The repeat charge and its code are still missing one layout before the current
              // one.
              EXPECT_EQ(i.RepeatChg + i.RepeatChgCode, QByteArray());
          } },
    };
    // The picture is compared in every case as well, so a wrong count of values shows up even
    // where a check looks at few fields.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        PresentationItem written = FilledTestItem();
        c.edit(written);
        const ItemReadResult read
            = ReadItemBytes(WriteOldItemBytes(c.layout, written, c.extras), c.layout);
        c.check(read, written);
        EXPECT_EQ(read.item.ItemPicData, written.ItemPicData);
    }
}

TEST(PresentationItemFile, AnItemCutShortReadsTheRestEmpty)
{
    // Name, number and description only: no flags, so not even included; no picture.
    QByteArray bytes;
    // These are the three texts in front of the flags integer, so the bytes end exactly between
    // two values.
    olditem::text(bytes, "Mug");
    olditem::text(bytes, "M-1");
    olditem::text(bytes, "Blue");
    PresentationItem expected;
    expected.ItemNameFld = "Mug";
    expected.ItemNum = "M-1";
    expected.Desc = "Blue";
    EXPECT_EQ(ReadItemBytes(bytes, kCurrentItemLayout).item, expected);
    // No bytes at all must give the same item as a default-constructed one.
    EXPECT_EQ(ReadItemBytes(QByteArray(), kCurrentItemLayout).item, PresentationItem {});

    // Older layouts still get what they lack when their bytes end early.
    const PresentationItem old = ReadItemBytes(bytes, 1005).item;
    // This differs from the current layout above, where the missing flags left the item not
    // included. Defaults for an older layout follow from its number and not from how many bytes
    // were found.
    EXPECT_TRUE(old.IncludeInPres);
    EXPECT_EQ(old.AdditionalColorCnt, "1");
}

TEST(PresentationItemFile, EveryPrefixOfAnItemReadsWholeValuesOrNone)
{
    const PresentationItem filled = FilledTestItem();
    const QByteArray bytes = WriteItemBytes(filled);
    // The loop stops one byte short of the full item, so each prefix lacks at least the end of the
    // picture.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const PresentationItem read = ReadItemBytes(bytes.first(cut), 0).item;
        // The fields are spread from the first value to the last, so cuts fall before, inside and
        // after them.
        for (const QByteArray PresentationItem::*text :
             { &PresentationItem::ItemNameFld, &PresentationItem::Desc,
               &PresentationItem::PriceAdjustCols, &PresentationItem::CopyChangeChgCode,
               &PresentationItem::SuppWeb, &PresentationItem::Notes,
               &PresentationItem::ItemPicData }) {
            const QByteArray &value = read.*text;
            // A cut inside "Mug" may give an empty text but not "Mu": a value whose length reaches
            // past the end counts as missing as a whole.
            EXPECT_TRUE(value.isEmpty() || value == filled.*text) << value.constData();
        }
        EXPECT_TRUE(read.ItemPicData.isEmpty()); // the picture is the last value
    }
}

TEST(PresentationItemFile, AbsurdLengthsReadAsMissingValues)
{
    const PresentationItem filled = FilledTestItem();
    const QByteArray whole = WriteItemBytes(filled);
    // The picture ends the item and its bytes are stored bare, so stepping back over them and the
    // four bytes in front gives the position of its length field.
    const qsizetype pictureAt = whole.size() - filled.ItemPicData.size() - 4;

    struct Case
    {
        const char *name;
        QByteArray bytes;
        // The item name expected after reading; the field called name is the label of the case.
        QByteArray name_;
        QByteArray notes;
    };
    // Changes a copy, so whole stays intact for the next case. The position must leave four bytes
    // for the length.
    const auto patched = [&](qsizetype at, quint32 length) {
        QByteArray bytes = whole;
        qToLittleEndian<quint32>(length, bytes.data() + at);
        return bytes;
    };
    // As signed 32-bit numbers, the patched lengths are -1, 2147483647, 268435456, 2147483632 and
    // -2147483648. Adding 2147483632 to an offset above 15 no longer fits in 32 signed bits, so a
    // bounds check has to compare against the bytes left. Values in front of the bad length must
    // survive, as the "A" and the notes show.
    const Case cases[] = {
        { "first length all ones", QByteArray::fromHex("ffffffff41424300"), {}, {} },
        { "first length the largest positive", QByteArray::fromHex("ffffff7f414200"), {}, {} },
        { "flags of a huge length",
          QByteArray::fromHex("020000004100"
                              "020000004200"
                              "020000004300"
                              "00000010"),
          "A",
          {} },
        { "picture longer than the file", patched(pictureAt, 0x7ffffff0u), filled.ItemNameFld,
          filled.Notes },
        { "picture of a negative length", patched(pictureAt, 0x80000000u), filled.ItemNameFld,
          filled.Notes },
    };
    for (const Case &c : cases) {
        const PresentationItem read = ReadItemBytes(c.bytes, 0).item;
        EXPECT_EQ(read.ItemNameFld, c.name_) << c.name;
        EXPECT_EQ(read.Notes, c.notes) << c.name;
        EXPECT_TRUE(read.ItemPicData.isEmpty()) << c.name;
    }
}

TEST(PresentationItemFile, ArbitraryBytesReadAndWhatReadsWritesBackTheSame)
{
    const QByteArray valid = WriteOldItemBytes(1013, FilledTestItem());
    // The fixed seed gives the same bytes on each run, so a reported round can be repeated.
    QRandomGenerator random(2026);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // Odd rounds begin with a real item cut at a random place, which takes the junk deep into
        // the values; even rounds are junk from the first byte.
        if (round % 2)
            bytes = valid.first(random.bounded(valid.size()));
        const int junk = random.bounded(64);
        for (int i = 0; i < junk; ++i) {
            // Small lengths now and then, so values line up often enough to be read.
            const quint32 word = random.bounded(4) ? random.bounded(8) : random.generate();
            char four[4];
            qToLittleEndian<quint32>(word, four);
            bytes.append(four, 4);
        }
        for (int layout : { 0, 1001, 1008, 1013, 1026 }) {
            const PresentationItem read = ReadItemBytes(bytes, layout).item;
            const QByteArray written = WriteItemBytes(read);
            // Items are compared and not bytes, because junk and old layouts need not match what
            // the writer produces. The first read may drop or convert values, but once written in
            // the current layout the item must come back unchanged. ASSERT ends the test at the
            // first failure instead of reporting up to 10000 of them.
            ASSERT_EQ(ReadItemBytes(written, 0).item, read) << round << " " << layout;
        }
    }
}

TEST(PresentationItemFile, TheItemPagesDeriveTheirStateFromTheItem)
{
    struct Case
    {
        QByteArray cols, type, prodId, email, web;
        bool locked, prCodeEnabled, productLinks, emailLink, webLink;
    };
    // Columns starting with a capital "S" lock the prices, while "12s" does not. The type is read
    // as a whole number, so "6" and "06" both switch the price code box off, but "6.0" and "abc"
    // leave it on. Email and web need something other than white space, whereas a product id of
    // one space is enough for the product links.
    const Case cases[] = {
        { "S123456", "6", "P1", "a@b.com", "www.b.com", true, false, true, true, true },
        { "123456", "3", "", "  ", "\t", false, true, false, false, false },
        { "12s", "abc", " ", " a@b ", " x ", false, true, true, true, true },
        { "", "", "", "", "", false, true, false, false, false },
        { "S", "06", "", "", "", true, false, false, false, false },
        { "", "6.0", "", "", "", false, true, false, false, false },
    };
    for (const Case &c : cases) {
        PresentationItem item;
        item.PriceAdjustCols = c.cols;
        item.PriceAdjustType = c.type;
        item.ProdID = c.prodId;
        item.SuppEmail = c.email;
        item.SuppWeb = c.web;
        SCOPED_TRACE(QByteArray(c.cols + " / " + c.type).constData());
        EXPECT_EQ(PriceFieldsLocked(item), c.locked);
        EXPECT_EQ(UsePrCodeForCostEnabled(item), c.prCodeEnabled);
        EXPECT_EQ(ProductLinksEnabled(item), c.productLinks);
        EXPECT_EQ(SuppEmailLinkEnabled(item), c.emailLink);
        EXPECT_EQ(SuppWebLinkEnabled(item), c.webLink);
    }
}

TEST(PresentationItemFile, ANewItemTakesTheDocumentsDefaults)
{
    PresentationDocument document;
    document.DefPriceAdjustType = "1";
    document.DefPriceAdjustPercent = "20";
    document.DefPriceAdjustFixed = "0.10";
    document.DefPriceAdjustCols = "S12";
    document.DefQtyAdjustInfo = "qty";
    // Set against the default, which is on, so the check below shows that the new item follows the
    // document.
    document.Options.IncludeChargesInTotal_Default = false;

    for (bool printAll : { true, false }) {
        // Starts from an item with everything off and empty, so any default not listed here would
        // make the comparison fail.
        PresentationItem expected;
        expected.IncludeInPres = true;
        expected.PrintCol.fill(printAll);
        expected.UsePrCodeForCost = true;
        expected.PriceAdjustType = "1";
        expected.PriceAdjustPercent = "20";
        expected.PriceAdjustFixed = "0.10";
        expected.PriceAdjustCols = "S12";
        expected.QtyAdjustInfo = "qty";
        const PresentationItem item = NewPresentationItem(document, printAll);
        EXPECT_EQ(item, expected) << printAll;
        // A new item leaves this off, although older layouts without the flag read it as on.
        EXPECT_FALSE(item.AutoUpdateSuppInfo);
        EXPECT_FALSE(item.IncludeChargesInTotal);
        // Follows from the default columns "S12", whose leading "S" is copied into the item.
        EXPECT_TRUE(PriceFieldsLocked(item));
    }
}

} // namespace
