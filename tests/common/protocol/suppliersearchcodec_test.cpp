// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/suppliersearchcodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

QByteArray text(QByteArrayView t)
{
    return WireFrame::textPayload(t);
}

SupplierSearchFilter sampleFilter()
{
    SupplierSearchFilter f;
    f.groups = "1,2,3,4,5";
    f.city = "Denver";
    f.state = "CO";
    f.zip = "80202";
    f.radius = "25";
    f.country = "US";
    f.contact = "Dana";
    f.personalNotesOnly = true;
    f.line = "Acme";
    f.company = "Acme Inc";
    f.newOnly = true;
    f.specialsOnly = true;
    f.rep = "Lee";
    return f;
}

// Five fields, each followed by a tab: key, anchor, direction, count and the filter text,
// whose sixteen fields are tab-ended too; so the text ends with two tabs, filters or none.
TEST(SupplierSearchCodec, RequestIsFiveTabEndedFieldsTheLastTheFilterText)
{
    const SupplierSearchRequest bare { 2, "1234", 0, 20, std::nullopt };
    const char bareText[] = "2\t1234\t0\t20\t\t";
    const QByteArray bareBytes(bareText, sizeof bareText); // with the zero byte
    EXPECT_EQ(EncodeSupplierSearchRequest(bare), bareBytes);
    EXPECT_EQ(DecodeSupplierSearchRequest(bareBytes), bare);

    const SupplierSearchRequest filtered { 0, "ACME", -1, 19, sampleFilter() };
    const char filteredText[] = "0\tACME\t-1\t19\t1,2,3,4,5\tDenver\tCO\t80202\t25\tUS\tDana\t1\t"
                                "Acme\tAcme Inc\t0\t0\t1\t0\t1\tLee\t\t";
    const QByteArray filteredBytes(filteredText, sizeof filteredText);
    EXPECT_EQ(EncodeSupplierSearchRequest(filtered), filteredBytes);
    EXPECT_EQ(DecodeSupplierSearchRequest(filteredBytes), filtered);

    // Without the tab that closes the fifth field the fields are not the ones sent.
    EXPECT_EQ(DecodeSupplierSearchRequest(text(bareBytes.chopped(2))), std::nullopt);
    EXPECT_EQ(DecodeSupplierSearchRequest(text(filteredBytes.chopped(2))), std::nullopt);
}

// Typed texts are pasted into the jump-to box and the filters: a tab among them would shift
// the direction into the count and the filters out of place.
TEST(SupplierSearchCodec, TypedTabsNeverShiftTheFields)
{
    SupplierSearchFilter f = sampleFilter();
    f.city = "Den\tver";
    f.rep = QByteArray("L\te\0e", 5);
    const SupplierSearchRequest tabbed { 1, "AC\tME", 1, 5, f };
    const auto decoded = DecodeSupplierSearchRequest(EncodeSupplierSearchRequest(tabbed));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->anchor, "ACME");
    EXPECT_EQ(decoded->direction, 1);
    EXPECT_EQ(decoded->count, 5);
    EXPECT_EQ(decoded->filter->city, "Denver");
    EXPECT_EQ(decoded->filter->rep, "Lee");
}

TEST(SupplierSearchCodec, MalformedRequestsGiveNothing)
{
    const QByteArray head = "0\tA\t0\t20\t";
    const QByteArray noFilters = "\t\t\t\t\t\t\t0\t\t\t0\t0\t0\t0\t0\t\t";
    const QByteArrayList malformed {
        "",
        "0\tA\t0\t\t",
        head,
        "8\tA\t0\t20\t\t",
        "-1\tA\t0\t20\t\t",
        "x\tA\t0\t20\t\t",
        "0\tA\t2\t20\t\t",
        "0\tA\t0\t0\t\t",
        "0\tA\t0\t101\t\t",
        head + "x\t\t",
        head + "\tx",
        // fifteen filter fields
        head + noFilters.sliced(1) + '\t',
        // a flag that is neither 0 nor 1
        head + QByteArray(noFilters).replace('0', '2') + '\t',
        // a seventeenth
        head + noFilters + "x\t\t",
    };
    for (const QByteArray &bad : malformed)
        EXPECT_EQ(DecodeSupplierSearchRequest(text(bad)), std::nullopt) << bad.constData();
    // The same without its faults is understood.
    EXPECT_TRUE(DecodeSupplierSearchRequest(text(QByteArray(head + noFilters + '\t'))));
}

TEST(SupplierSearchCodec, ReplyRowsEndAtTheFirstEmptyNumber)
{
    const QList<SupplierSearchRow> rows = { { 1001, "ACME PENS" }, { 1002, "BAY\tCAPS" } };
    EXPECT_EQ(EncodeSupplierSearchReply(rows), text("1001\tACME PENS\t1002\tBAYCAPS\t\t"));
    EXPECT_EQ(EncodeSupplierSearchReply({}), text("\t"));

    const struct
    {
        const char *reply;
        std::optional<QList<SupplierSearchRow>> rows;
    } cases[] = {
        { "", std::nullopt },
        { "\t", QList<SupplierSearchRow> {} },
        { "1001\tA\t\t", QList<SupplierSearchRow> { { 1001, "A" } } },
        { "1001\tA\t\tjunk\t", QList<SupplierSearchRow> { { 1001, "A" } } },
        // a pair cut short: the display text never ended
        { "1001\tA\t1002\tB", QList<SupplierSearchRow> { { 1001, "A" } } },
        { "1001\tA\t1002\t", QList<SupplierSearchRow> { { 1001, "A" } } },
        // rows stop at a number that is not a supplier number
        { "1001\tA\tx\tB\t\t", QList<SupplierSearchRow> { { 1001, "A" } } },
        { "0\tA\t\t", QList<SupplierSearchRow> {} },
        // without the closing empty number the complete pairs still count
        { "1001\tA\t", QList<SupplierSearchRow> { { 1001, "A" } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSupplierSearchReply(text(c.reply)), c.rows) << c.reply;
}

TEST(SupplierSearchCodec, ReplyIsBounded)
{
    QByteArray many;
    for (int i = 1; i <= kMaxSupplierSearchRows + 50; ++i)
        many += QByteArray::number(i) + "\tS\t";
    const auto rows = DecodeSupplierSearchReply(text(many));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), kMaxSupplierSearchRows);
}

TEST(SupplierSearchCodec, RecordLookupIsTheDecimalNumber)
{
    EXPECT_EQ(EncodeSupplierRecordLookup(1234), text("1234"));
    EXPECT_EQ(DecodeSupplierRecordLookup(text("1234")), 1234);
    EXPECT_EQ(DecodeSupplierRecordLookup(text("0")), 0);
    for (const char *bad : { "", "12a", "1234\t", "9999999999" })
        EXPECT_EQ(DecodeSupplierRecordLookup(text(bad)), std::nullopt) << bad;
}

} // namespace
