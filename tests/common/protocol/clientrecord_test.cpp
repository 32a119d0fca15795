// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/clientrecord.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A whole record whose field n holds "f<n>", each followed by a tab.
QByteArray numberedRecord()
{
    QByteArray text;
    for (int n = 0; n < 35; ++n)
        text += "f" + QByteArray::number(n) + '\t';
    return text;
}

// Each accessor against the field number the wire gives it.
TEST(ClientRecordReader, EachAccessorReadsItsOwnField)
{
    const ClientRecord record(numberedRecord());
    const struct
    {
        const char *what;
        std::function<QString(const ClientRecord &)> read;
        // Fields 0, 1, 28 and 30 have no row. The id in field 0 and the private flag in field 28
        // are not read as text, so a marker such as f28 could not identify them; the tests below
        // check them.
        int field;
    } cases[] = {
        { "owner", &ClientRecord::owner, 2 },
        { "fileAs", &ClientRecord::fileAs, 3 },
        { "name", &ClientRecord::name, 4 },
        { "title", &ClientRecord::title, 5 },
        { "company", &ClientRecord::company, 6 },
        { "email", &ClientRecord::email, 7 },
        { "web", &ClientRecord::web, 8 },
        { "im", &ClientRecord::im, 9 },
        { "accountNumber", &ClientRecord::accountNumber, 10 },
        { "bizPhone", &ClientRecord::bizPhone, 11 },
        { "bizFax", &ClientRecord::bizFax, 12 },
        { "mobile", &ClientRecord::mobile, 13 },
        { "home", &ClientRecord::home, 14 },
        { "mail address", [](const ClientRecord &r) { return r.mailingAddress().address; }, 15 },
        { "mail address 2", [](const ClientRecord &r) { return r.mailingAddress().address2; }, 16 },
        { "mail city", [](const ClientRecord &r) { return r.mailingAddress().city; }, 17 },
        { "mail state", [](const ClientRecord &r) { return r.mailingAddress().state; }, 18 },
        { "mail zip", [](const ClientRecord &r) { return r.mailingAddress().zip; }, 19 },
        { "mail country", [](const ClientRecord &r) { return r.mailingAddress().country; }, 20 },
        { "ship address", [](const ClientRecord &r) { return r.shippingAddress().address; }, 21 },
        { "ship address 2", [](const ClientRecord &r) { return r.shippingAddress().address2; }, 22 },
        { "ship city", [](const ClientRecord &r) { return r.shippingAddress().city; }, 23 },
        { "ship state", [](const ClientRecord &r) { return r.shippingAddress().state; }, 24 },
        { "ship zip", [](const ClientRecord &r) { return r.shippingAddress().zip; }, 25 },
        { "ship country", [](const ClientRecord &r) { return r.shippingAddress().country; }, 26 },
        { "memo", &ClientRecord::memo, 27 },
        { "pricingText", &ClientRecord::pricingText, 29 },
        { "adjustPercent", &ClientRecord::adjustPercent, 31 },
        { "adjustFixed", &ClientRecord::adjustFixed, 32 },
        { "adjustColumns", &ClientRecord::adjustColumns, 33 },
        { "taxRate", &ClientRecord::taxRate, 34 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.read(record), u'f' + QString::number(c.field)) << c.what;
    const QList<QByteArray> values = record.values();
    // values() leaves out fields 0 to 2 and returns fields 3 to 34, which makes 32, so index i
    // holds field i + 3.
    ASSERT_EQ(values.size(), 32);
    EXPECT_EQ(values.first(), "f3");
    EXPECT_EQ(values.last(), "f34");
}

// Records as the wire may bring them: whole, cut short, empty, stopped by a zero byte, with
// numbers and flags that are not what they should be. Nothing read past the bytes fails.
TEST(ClientRecordReader, RecordsFromTheWire)
{
    // Every empty field still takes its tab; dropping one would shift all later fields. The blank
    // shipping address is fields 21 to 26, between USA and the memo. The memo holds a line break,
    // so records cannot be split by lines.
    const QByteArray whole = "17\t\tdemo\tSmith, Ann\tAnn Smith\tBuyer\tAcme\ta@acme.example\t\t\t"
                             "A-9\t555-0100\t555-0101\t\t\t1 Main St\t\tDayton\tOH\t45402\tUSA\t"
                             "\t\t\t\t\t\tline 1\r\nline 2\t1\tCatalog prices less 10%\t1\t10\t\t"
                             "123456\t7.25\t";
    const struct
    {
        const char *what;
        // A QByteArray, because some rows hold a zero byte and give their size explicitly; a plain
        // C string would end there. What follows the zero byte is ignored: Ann, a zero byte and
        // Smith read as the name Ann.
        QByteArray bytes;
        // True only when nothing stands before the end or the first zero byte; an id alone already
        // makes a record that is not empty.
        bool empty;
        // Text that is no number or does not fit gives 0. 4294967313 is 2^32 + 17, so merely
        // cutting it to 32 bits would give 17, the id of another record.
        int id;
        const char *name;
        // A field cut in the middle keeps what arrived, as with Day for Dayton, and fields after
        // the cut read as empty.
        const char *city;
        bool isPrivate;
        bool adjusted;
        int adjustType;
        const char *taxRate;
    } cases[] = {
        { "whole", whole, false, 17, "Ann Smith", "Dayton", true, true, 1, "7.25" },
        { "with its zero byte", whole + '\0', false, 17, "Ann Smith", "Dayton", true, true, 1,
          "7.25" },
        { "cut after the name", "17\t\tdemo\tSmith, Ann\tAnn Smith", false, 17, "Ann Smith", "",
          false, false, 0, "" },
        { "cut inside the address", whole.left(whole.indexOf("Dayton") + 3), false, 17,
          "Ann Smith", "Day", false, false, 0, "" },
        { "only an id", "17\t", false, 17, "", "", false, false, 0, "" },
        { "empty", "", true, 0, "", "", false, false, 0, "" },
        { "a zero byte first", QByteArray("\0" "17\t", 4), true, 0, "", "", false, false, 0, "" },
        { "a zero byte in the name", QByteArray("17\t\tdemo\tS\tAnn\0Smith\t", 21), false, 17,
          "Ann", "", false, false, 0, "" },
        { "an id that is no number", "x17\t\tdemo\t\tAnn\t", false, 0, "Ann", "", false, false, 0,
          "" },
        { "an id past 32 bits", "4294967313\t\tdemo\t\tAnn\t", false, 0, "Ann", "", false, false,
          0, "" },
    };
    for (const auto &c : cases) {
        const ClientRecord record(c.bytes);
        EXPECT_EQ(record.isEmpty(), c.empty) << c.what;
        EXPECT_EQ(record.id(), c.id) << c.what;
        EXPECT_EQ(record.name(), QLatin1String(c.name)) << c.what;
        EXPECT_EQ(record.mailingAddress().city, QLatin1String(c.city)) << c.what;
        EXPECT_EQ(record.isPrivate(), c.isPrivate) << c.what;
        EXPECT_EQ(record.hasPriceAdjustment(), c.adjusted) << c.what;
        EXPECT_EQ(record.adjustType(), c.adjustType) << c.what;
        EXPECT_EQ(record.taxRate(), QLatin1String(c.taxRate)) << c.what;
        // The number of values does not depend on how many fields arrived, so callers can index
        // all 32 even for an empty record.
        EXPECT_EQ(record.values().size(), 32) << c.what;
        // -1 and 35 lie just outside the field range and must read as empty.
        EXPECT_TRUE(record.raw(-1).isEmpty() && record.raw(35).isEmpty()) << c.what;
    }
    const ClientRecord read(whole);
    EXPECT_EQ(read.memo(), u"line 1\r\nline 2");
    EXPECT_EQ(read.shippingAddress(), ClientPostalAddress());
    EXPECT_EQ(read.mailingAddress(),
              (ClientPostalAddress { u"1 Main St"_qs, {}, u"Dayton"_qs, u"OH"_qs, u"45402"_qs,
                                     u"USA"_qs }));
}

// Only the integer 1 marks a client private; texts are Windows-1252.
TEST(ClientRecordReader, FlagsAndTexts)
{
    // The flag is field 28: demo is field 2, and the 26 tabs after it move on to that field.
    const auto withPrivate = [](const QByteArray &flag) {
        return ClientRecord("1\t\tdemo" + QByteArray(26, '\t') + flag + '\t');
    };
    // A blank before the number is accepted, while 11 shows that the whole number counts and not
    // just its first digit.
    for (const auto &[flag, on] : { std::pair { "1", true }, std::pair { " 1", true },
                                    std::pair { "0", false }, std::pair { "", false },
                                    std::pair { "yes", false }, std::pair { "11", false } })
        EXPECT_EQ(withPrivate(flag).isPrivate(), on) << flag;

    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two decodings apart.
    const ClientRecord record("3\t\tdemo\tCaf\xE9 \x80\t");
    EXPECT_EQ(record.fileAs(), QString::fromUtf8("Café €"));
    EXPECT_EQ(record.raw(3), "Caf\xE9 \x80");
}

// A record made from save values reads back the same values.
TEST(ClientRecordReader, FromValues)
{
    // Index i stands for field i + 3: index 1 is the name in field 4 and index 31 the tax rate in
    // field 34. The other entries stay empty.
    QList<QByteArray> values(32);
    values[1] = "Ann Smith";
    values[31] = "7.25";
    // Id and owner are passed separately because the values do not include fields 0 to 2.
    const ClientRecord record = ClientRecord::fromValues(0, "demo", values);
    EXPECT_EQ(record.id(), 0);
    EXPECT_EQ(record.owner(), u"demo");
    EXPECT_EQ(record.name(), u"Ann Smith");
    EXPECT_EQ(record.taxRate(), u"7.25");
    EXPECT_EQ(record.values(), values);
}

} // namespace
