// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presaddressblock.h"

#include "client/base/settings.h"
#include "client/presentations/document/presentationdocument.h"
#include "common/protocol/clientrecord.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

// A client record of 35 tab fields with the given ones filled.
ClientRecord ClientRecordWith(const QList<QPair<int, QByteArray>> &fields)
{
    // Indexes run from 0 to 34, and 34 is the field the tax rate comes from. A field number of 35
    // or more in the list would write past the end of values.
    QList<QByteArray> values(35);
    for (const auto &[field, value] : fields)
        values[field] = value;
    // join() puts tabs only between the values, so the last one is added here to close field 34:
    // with "7.25" in it the record ends in "7.25\t" and holds 35 tabs.
    return ClientRecord(values.join('\t') + '\t');
}

// Keyed by the field's index in the record. Fields 29 to 33, which carry a client's price
// adjustment, are left out, so this table alone describes a client without one. Some fields are
// filled although no test expects their text, such as 3 beside the name in 4 or 13 beside the fax
// in 12: reading a neighbouring index then gives a visibly wrong value instead of an empty one.
const QList<QPair<int, QByteArray>> kAddressFields = {
    { 0, "17" },        { 3, "Doe, Jane" },  { 4, "Jane Doe" },  { 5, "Buyer" },
    { 6, "Acme Inc." }, { 7, "jane@acme" },  { 11, "555-0100" }, { 12, "555-0101" },
    { 13, "555-0199" }, { 15, "1 Main St" }, { 16, "Suite 2" },  { 17, "Dayton" },
    { 18, "OH" },       { 19, "45402" },     { 20, "USA" },      { 21, "9 Dock Rd" },
    { 34, "7.25" },
};

} // namespace

// The default adjustment is set first and differs from that of a new document, so a fill that
// cleared it for want of fields 29 to 33 would be noticed. The false result means that the record
// brought no adjustment, not that nothing was filled.
TEST(PresAddressBlock, AClientWithoutAnAdjustmentFillsTheBlockAndLeavesTheDefaultAlone)
{
    PresentationDocument doc;
    doc.DefPriceAdjustType = "1";
    doc.DefPriceAdjustPercent = "10";
    doc.DefPriceAdjustCols = "123";
    const PresentationDocument before = doc;

    EXPECT_FALSE(FillFromClientRecord(doc, ClientRecordWith(kAddressFields)));

    EXPECT_EQ(doc.ToName, "Jane Doe");
    EXPECT_EQ(doc.ToCo, "Acme Inc.");
    EXPECT_EQ(doc.ToEmail, "jane@acme");
    EXPECT_EQ(doc.ToPhone, "555-0100");
    EXPECT_EQ(doc.ToFax, "555-0101");
    EXPECT_EQ(doc.ToAddr1, "1 Main St");
    EXPECT_EQ(doc.ToAddr2, "Suite 2");
    EXPECT_EQ(doc.ToCity, "Dayton");
    EXPECT_EQ(doc.ToState, "OH");
    EXPECT_EQ(doc.ToZip, "45402");
    EXPECT_EQ(doc.TaxRate, "7.25");
    EXPECT_EQ(doc.DefPriceAdjustType, before.DefPriceAdjustType);
    EXPECT_EQ(doc.DefPriceAdjustPercent, before.DefPriceAdjustPercent);
    EXPECT_EQ(doc.DefPriceAdjustFixed, before.DefPriceAdjustFixed);
    EXPECT_EQ(doc.DefPriceAdjustCols, before.DefPriceAdjustCols);
}

// Fields 30 to 33 go into the default as the texts they are: type, percent, fixed amount and
// columns. Field 29 is a description in words, and nothing here expects it in the document.
TEST(PresAddressBlock, AClientWithAnAdjustmentMakesItTheDefault)
{
    QList<QPair<int, QByteArray>> fields = kAddressFields;
    fields << QPair<int, QByteArray>(29, "Catalog prices plus 5% and $1.50")
           << QPair<int, QByteArray>(30, "2") << QPair<int, QByteArray>(31, "5")
           << QPair<int, QByteArray>(32, "1.50") << QPair<int, QByteArray>(33, "12S");
    PresentationDocument doc;

    EXPECT_TRUE(FillFromClientRecord(doc, ClientRecordWith(fields)));

    EXPECT_EQ(doc.DefPriceAdjustType, "2");
    EXPECT_EQ(doc.DefPriceAdjustPercent, "5");
    EXPECT_EQ(doc.DefPriceAdjustFixed, "1.50");
    EXPECT_EQ(doc.DefPriceAdjustCols, "12S");
    // Numbers are made from the texts only at this point: "1.50" is kept as typed in the document
    // and becomes 1.5 in the adjustment.
    const PriceAdjustment adjustment = DefaultPriceAdjustment(doc);
    EXPECT_EQ(adjustment.kind, 2);
    EXPECT_DOUBLE_EQ(adjustment.percent, 5);
    EXPECT_DOUBLE_EQ(adjustment.fixed, 1.5);
    EXPECT_EQ(adjustment.columns, "12S");
}

// The record stops after the name: four tabs lead to field 4, and the zip (19) and tax rate (34)
// are not there. They must come out empty, since keeping "old" would put one client's zip under
// another client's name.
TEST(PresAddressBlock, ARecordCutShortEmptiesTheFieldsItLacks)
{
    PresentationDocument doc;
    doc.ToZip = "old";
    doc.TaxRate = "6";
    EXPECT_FALSE(FillFromClientRecord(doc, ClientRecord("17\t\t\t\tJane Doe\t")));
    EXPECT_EQ(doc.ToName, "Jane Doe");
    EXPECT_EQ(doc.ToZip, "");
    EXPECT_EQ(doc.TaxRate, "");
}

// DefaultPriceAdjustment turns type, percent and fixed amount into numbers, with 0 for "x", "ten"
// and an empty text. ClientAddressOf converts the type alone and hands on the percent as the text
// "ten".
TEST(PresAddressBlock, NumbersThatAreNotNumbersCountAsZero)
{
    PresentationDocument doc;
    doc.DefPriceAdjustType = "x";
    doc.DefPriceAdjustPercent = "ten";
    doc.DefPriceAdjustFixed = "";
    doc.DefPriceAdjustCols = "ALL";
    const PriceAdjustment adjustment = DefaultPriceAdjustment(doc);
    EXPECT_EQ(adjustment.kind, 0);
    EXPECT_EQ(adjustment.percent, 0);
    EXPECT_EQ(adjustment.fixed, 0);

    const ClientAddress address = ClientAddressOf(doc);
    EXPECT_EQ(address.adjustType, 0);
    EXPECT_EQ(address.adjustPercent, "ten");
    EXPECT_EQ(address.adjustColumns, "ALL");
}

// The record brings no adjustment, so the values set after the fill are the ones that must reach
// the entry. The type "3" arrives as a number, while percent, fixed amount and columns stay texts.
TEST(PresAddressBlock, TheAddressBookEntryTakesTheBlockAndTheDefaultAdjustment)
{
    PresentationDocument doc;
    FillFromClientRecord(doc, ClientRecordWith(kAddressFields));
    doc.DefPriceAdjustType = "3";
    doc.DefPriceAdjustPercent = "20";
    doc.DefPriceAdjustFixed = "2.00";
    doc.DefPriceAdjustCols = "123456";

    const ClientAddress address = ClientAddressOf(doc);
    EXPECT_EQ(address.name, "Jane Doe");
    EXPECT_EQ(address.company, "Acme Inc.");
    EXPECT_EQ(address.address1, "1 Main St");
    EXPECT_EQ(address.address2, "Suite 2");
    EXPECT_EQ(address.city, "Dayton");
    EXPECT_EQ(address.state, "OH");
    EXPECT_EQ(address.zip, "45402");
    EXPECT_EQ(address.email, "jane@acme");
    EXPECT_EQ(address.phone, "555-0100");
    EXPECT_EQ(address.fax, "555-0101");
    EXPECT_EQ(address.adjustType, 3);
    EXPECT_EQ(address.adjustPercent, "20");
    EXPECT_EQ(address.adjustFixed, "2.00");
    EXPECT_EQ(address.adjustColumns, "123456");
}

TEST(PresAddressBlock, ContactInformationJoinsTheUsersAddressLines)
{
    userrec user;
    user.CompanyName = QStringLiteral("Caf\u00e9 Promo");
    user.MailAddress = QStringLiteral("1 Main St");
    user.MailCity = QStringLiteral("Dayton");
    user.MailState = QStringLiteral("OH");
    user.MailZip = QStringLiteral("45402");
    user.Phone = QStringLiteral("555-0100");
    user.Fax = QStringLiteral("555-0101");
    // The header text is in Windows-1252 bytes with CR LF between its lines, so the accented
    // letter is the single byte 0xE9 and not its two UTF-8 bytes.
    EXPECT_EQ(ContactInfoHeaderText(user),
              "Caf\xe9 Promo\r\n1 Main St\r\nDayton, OH 45402\r\nPhone: 555-0100\r\nFax: 555-0101");

    // The result says whether the header changed. It is false with the option off, true when the
    // typed text is replaced, false again when a second run finds the same text, and false without
    // a user even though the option is on.
    PresentationDocument doc;
    doc.HeaderFirst = "typed";
    EXPECT_FALSE(RefreshContactInfoHeader(doc, &user));
    EXPECT_EQ(doc.HeaderFirst, "typed");
    doc.UseContactInfoAsHeader = true;
    EXPECT_TRUE(RefreshContactInfoHeader(doc, &user));
    EXPECT_EQ(doc.HeaderFirst, ContactInfoHeaderText(user));
    EXPECT_FALSE(RefreshContactInfoHeader(doc, &user));
    EXPECT_FALSE(RefreshContactInfoHeader(doc, nullptr));
}
