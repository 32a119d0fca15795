// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productrecord.h"

#include "tests/client/catalog/samplerecords.h"

#include <QSet>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
namespace F = ProductField;

namespace {

// Every field the windows read, each with a value no other field holds.
QByteArray sampleProduct()
{
    // Fields with six price columns get one or two columns filled, mostly at different offsets:
    // quantity 0 and 5, catalog price 1, pieces per unit 2, list price 3, net price 4, run charge
    // 5. An accessor that starts from the wrong base or drops its column number then reads a blank
    // or a foreign value.
    return WireRecord(F::Count,
                      {
                          { F::Id, u"500001"_s },
                          { F::ProductNumber, u"77"_s },
                          { F::SpecialsKey, u"9"_s },
                          { F::Category, u"Pens"_s },
                          { F::SupplierNumber, u"2417"_s },
                          { F::CatalogPage, u"12"_s },
                          { F::MoreCatalogPages, u"14"_s },
                          { F::ItemNumber, u"P-100"_s },
                          { F::Name, u"Caf\u00e9 Pen"_s },
                          { F::Tpc, u"TPC1"_s },
                          { F::Description, u"A pen"_s },
                          { F::Keywords, u"pen ink"_s },
                          { F::Colors, u"Blue"_s },
                          { F::Themes, u"Office"_s },
                          { F::ImprintArea, u"1 x 2"_s },
                          { F::DecorationMethod, u"Screen"_s },
                          { F::NotDecorated, u"1"_s },
                          { F::DecorationCodes, u"SC"_s },
                          { F::Quantity, u"250"_s },
                          { F::Quantity + 5, u"5000"_s },
                          { F::CatalogPrice + 1, u"1.25"_s },
                          { F::PriceCode, u"3C2B"_s },
                          { F::PiecesPerUnit + 2, u"12"_s },
                          { F::ListPrice + 3, u"2.5"_s },
                          { F::ListPriceCode, u"K"_s },
                          { F::NetPrice + 4, u"0.75"_s },
                          { F::SetupCharge, u"45"_s },
                          { F::SetupChargeCode, u"C"_s },
                          { F::DieCharge, u"30.5"_s },
                          { F::DieChargeCode, u"V"_s },
                          { F::AddColorCharge, u"20"_s },
                          { F::AddColorChargeCode, u"X"_s },
                          { F::AddColorRunCharge + 5, u"0.1"_s },
                          { F::RunChargeCode, u"R"_s },
                          { F::PriceIncludes, u"One colour"_s },
                          { F::MadeIn, u"USA"_s },
                          { F::EnvironmentFriendly, u"1"_s },
                          { F::Recyclable, u"01"_s },
                          { F::NotForAllAudiences, u"1"_s },
                          { F::CatalogYear, u"2025"_s },
                          { F::CatalogYearText, u"2025-26"_s },
                          { F::CatalogExpiry, u"12/31/2026"_s },
                          { F::Packaging, u"Bulk"_s },
                          { F::UnitsPerCarton, u"500"_s },
                          { F::WeightPerCarton, u"12.5"_s },
                          { F::ProductionTimeLow, u"5"_s },
                          { F::ProductionTimeHigh, u"10"_s },
                          { F::RushTimeLow, u"2"_s },
                          { F::RushTimeHigh, u"3"_s },
                          { F::ComplianceNote, u"Prop 65"_s },
                          { F::MoreComplianceNote, u"CPSIA"_s },
                          { F::Comment, u"Nice"_s },
                          { F::New, u"1"_s },
                          { F::Popular, u"1"_s },
                          { F::PictureVariants, u"LB"_s },
                          { F::NotPictured, u"1"_s },
                          { F::SpecialAvailable, u"1"_s },
                          { F::AdPictureId, u"321"_s },
                          { F::Preferred, u"1"_s },
                          { F::Verified, u"1"_s },
                          { F::VerifiedOn, u"1/2/2025"_s },
                          { F::EndUserVisible, u"1"_s },
                      });
}

// One row of the accessor table: how to call an accessor and what it must return for a full and
// for a blank record. Holding both answers side by side lets the same rows drive the whole, empty
// and short record tests.
struct Accessor
{
    // Printed when a check fails, and also the key that the short record test looks up in its own
    // list of names, so a renamed row must be renamed there as well.
    const char *name;
    // Returns a QVariant so that accessors of type int, double, bool, QString and QByteArray fit
    // in one table.
    std::function<QVariant(const ProductRecord &)> read;
    QVariant whole; // read from the sample record
    QVariant empty; // read from an empty record
};

// Wraps an accessor call in a lambda without captures. The expression must call its record r, the
// lambda's parameter. fromValue keeps the type the accessor returns, so the expected value in the
// row has to be written in a matching type, such as QByteArray("K") for bytes and u"K"_s for text.
#define READ(expr) [](const ProductRecord &r) { return QVariant::fromValue(expr); }

// Built on the first call and then shared by the tests that walk it. A new accessor needs one row
// here, and also an entry in the short record test's list if its field lies at or before the item
// number.
const QList<Accessor> &accessors()
{
    // Rows worth knowing: catalogPages joins two fields, "12" and "14", into "12,14"; recyclable
    // is true for "01"; charge(Screen) is 0.0 in both columns because the sample record sets no
    // such charge. Numbers are given as int or double to match what the accessor returns.
    static const QList<Accessor> table = {
        { "id", READ(r.id()), 500001, 0 },
        { "idBytes", READ(r.idBytes()), QByteArray("500001"), QByteArray() },
        { "productNumber", READ(r.productNumber()), 77, 0 },
        { "specialsKey", READ(r.specialsKey()), 9, 0 },
        { "category", READ(r.category()), u"Pens"_s, QString() },
        { "supplierNumber", READ(r.supplierNumber()), 2417, 0 },
        { "supplierNumberText", READ(r.supplierNumberText()), u"2417"_s, QString() },
        { "catalogPage", READ(r.catalogPage()), u"12"_s, QString() },
        { "moreCatalogPages", READ(r.moreCatalogPages()), u"14"_s, QString() },
        { "catalogPages", READ(r.catalogPages()), u"12,14"_s, QString() },
        { "itemNumber", READ(r.itemNumber()), u"P-100"_s, QString() },
        { "name", READ(r.name()), u"Caf\u00e9 Pen"_s, QString() },
        { "tpc", READ(r.tpc()), u"TPC1"_s, QString() },
        { "description", READ(r.description()), u"A pen"_s, QString() },
        { "keywords", READ(r.keywords()), u"pen ink"_s, QString() },
        { "colors", READ(r.colors()), u"Blue"_s, QString() },
        { "themes", READ(r.themes()), u"Office"_s, QString() },
        { "imprintArea", READ(r.imprintArea()), u"1 x 2"_s, QString() },
        { "decorationMethod", READ(r.decorationMethod()), u"Screen"_s, QString() },
        { "notDecorated", READ(r.notDecorated()), true, false },
        { "decorationCodes", READ(r.decorationCodes()), u"SC"_s, QString() },
        { "quantity(0)", READ(r.quantity(0)), 250, 0 },
        { "quantity(5)", READ(r.quantity(5)), 5000, 0 },
        { "quantityText(0)", READ(r.quantityText(0)), u"250"_s, QString() },
        { "catalogPrice(1)", READ(r.catalogPrice(1)), 1.25, 0.0 },
        { "piecesPerUnit(2)", READ(r.piecesPerUnit(2)), 12, 0 },
        { "listPrice(3)", READ(r.listPrice(3)), 2.5, 0.0 },
        { "netPrice(4)", READ(r.netPrice(4)), 0.75, 0.0 },
        { "addColorRunCharge(5)", READ(r.addColorRunCharge(5)), 0.1, 0.0 },
        { "priceCode", READ(r.priceCode()), u"3C2B"_s, QString() },
        { "priceCodeBytes", READ(r.priceCodeBytes()), QByteArray("3C2B"), QByteArray() },
        { "listPriceCode", READ(r.listPriceCode()), u"K"_s, QString() },
        { "listPriceCodeBytes", READ(r.listPriceCodeBytes()), QByteArray("K"), QByteArray() },
        { "runChargeCode", READ(r.runChargeCode()), u"R"_s, QString() },
        { "charge(Setup)", READ(r.charge(ProductCharge::Setup)), 45.0, 0.0 },
        { "chargeCode(Setup)", READ(r.chargeCode(ProductCharge::Setup)), u"C"_s, QString() },
        { "charge(Die)", READ(r.charge(ProductCharge::Die)), 30.5, 0.0 },
        { "chargeCode(Die)", READ(r.chargeCode(ProductCharge::Die)), u"V"_s, QString() },
        { "charge(AddColor)", READ(r.charge(ProductCharge::AddColor)), 20.0, 0.0 },
        { "chargeCode(AddColor)", READ(r.chargeCode(ProductCharge::AddColor)), u"X"_s, QString() },
        { "charge(Screen)", READ(r.charge(ProductCharge::Screen)), 0.0, 0.0 },
        { "priceIncludes", READ(r.priceIncludes()), u"One colour"_s, QString() },
        { "madeIn", READ(r.madeIn()), u"USA"_s, QString() },
        { "environmentFriendly", READ(r.environmentFriendly()), true, false },
        { "recyclable", READ(r.recyclable()), true, false },
        { "notForAllAudiences", READ(r.notForAllAudiences()), true, false },
        { "catalogYear", READ(r.catalogYear()), 2025, 0 },
        { "catalogYearAsWritten", READ(r.catalogYearAsWritten()), u"2025"_s, QString() },
        { "hasCurrentCatalog", READ(r.hasCurrentCatalog()), true, false },
        { "catalogYearText", READ(r.catalogYearText()), u"2025-26"_s, QString() },
        { "catalogExpiry", READ(r.catalogExpiry()), u"12/31/2026"_s, QString() },
        { "packaging", READ(r.packaging()), u"Bulk"_s, QString() },
        { "unitsPerCarton", READ(r.unitsPerCarton()), 500, 0 },
        { "unitsPerCartonText", READ(r.unitsPerCartonText()), u"500"_s, QString() },
        { "weightPerCarton", READ(r.weightPerCarton()), 12.5, 0.0 },
        { "weightPerCartonText", READ(r.weightPerCartonText()), u"12.5"_s, QString() },
        { "productionTime.lowText", READ(r.productionTime().lowText), u"5"_s, QString() },
        { "productionTime.high", READ(r.productionTime().high), 10, 0 },
        { "rushTime.low", READ(r.rushTime().low), 2, 0 },
        { "rushTime.highText", READ(r.rushTime().highText), u"3"_s, QString() },
        { "complianceNote", READ(r.complianceNote()), u"Prop 65"_s, QString() },
        { "moreComplianceNote", READ(r.moreComplianceNote()), u"CPSIA"_s, QString() },
        { "comment", READ(r.comment()), u"Nice"_s, QString() },
        { "isNew", READ(r.isNew()), true, false },
        { "isPopular", READ(r.isPopular()), true, false },
        { "pictureVariants", READ(r.pictureVariants()), QByteArray("LB"), QByteArray() },
        { "hasImprintedPicture", READ(r.hasImprintedPicture()), true, false },
        { "notPictured", READ(r.notPictured()), true, false },
        { "specialAvailable", READ(r.specialAvailable()), true, false },
        { "adPictureId", READ(r.adPictureId()), 321, 0 },
        { "isPreferred", READ(r.isPreferred()), true, false },
        { "verified", READ(r.verified()), true, false },
        { "verifiedOn", READ(r.verifiedOn()), u"1/2/2025"_s, QString() },
        { "endUserVisible", READ(r.endUserVisible()), true, false },
    };
    return table;
}

#undef READ

// All rows read the same record object, so this also shows that reading one field does not disturb
// the reading of another.
TEST(ProductRecord, EveryAccessorReadsItsOwnFieldOfAWholeRecord)
{
    const ProductRecord record(sampleProduct());
    for (const Accessor &a : accessors())
        EXPECT_EQ(a.read(record), a.whole) << a.name;
}

// Three kinds of missing data must look alike to the caller: no record at all, a record with blank
// fields, and a record that ends too early. In each case a text reads as empty, a number as 0 and
// a flag as false.
TEST(ProductRecord, AnEmptyOrShortRecordReadsAsEmptyFields)
{
    // Cut after the item number: every later field is missing.
    const QByteArray whole = sampleProduct();
    // Becomes the length of the part to keep, closing tab of the item number included.
    qsizetype cut = 0;
    // Each round moves just past the next tab, so ItemNumber + 1 rounds pass that many fields.
    // With the item number at index 2, "a\tb\tc\td\t" gives cuts 2, 4 and 6, and the first 6 bytes
    // are "a\tb\tc\t". The search relies on WireRecord ending every field with a tab; without one,
    // indexOf would return -1 and the cut would fall back to 0.
    for (int n = 0; n <= F::ItemNumber; ++n)
        cut = whole.indexOf('\t', cut) + 1;
    // These two direct checks prove that the cut fell in the right place before the table is used
    // to judge the rest.
    const ProductRecord shortRecord(whole.left(cut));
    EXPECT_EQ(shortRecord.itemNumber(), u"P-100"_s);
    EXPECT_EQ(shortRecord.supplierNumber(), 2417);

    for (const Accessor &a : accessors()) {
        // A default-constructed record holds no bytes, so no field has a start.
        EXPECT_EQ(a.read(ProductRecord()), a.empty) << a.name;
        // Here the first fields exist but are blank, and the later ones lie past the end of the
        // data. Both must give the same answer as no record at all.
        EXPECT_EQ(a.read(ProductRecord(QByteArray("\t\t\t"))), a.empty) << a.name;
        // The fields up to the item number read whole.
        static const QSet<QByteArray> early = { "id",
                                                "idBytes",
                                                "productNumber",
                                                "specialsKey",
                                                "category",
                                                "supplierNumber",
                                                "supplierNumberText",
                                                "catalogPage",
                                                "moreCatalogPages",
                                                "catalogPages",
                                                "itemNumber" };
        // Each row is judged by its name: listed accessors must still give the full value, the
        // others the blank one. A reader that ran past the cut would show up as a wrong value in
        // the second group.
        const QVariant expected = early.contains(a.name) ? a.whole : a.empty;
        EXPECT_EQ(a.read(shortRecord), expected) << "short: " << a.name;
    }
}

TEST(ProductRecord, AMissingFieldLeavesItsNeighboursInPlace)
{
    // The name left empty: the fields on both sides keep their values, and the last field is
    // read though the record ends without its closing tab.
    QByteArray text = WireRecord(
        F::Count,
        { { F::ItemNumber, u"P-1"_s }, { F::Tpc, u"T"_s }, { F::EndUserVisible, u"1"_s } });
    // Drops the closing tab of the last field, so that field now ends where the data ends.
    text.chop(1);
    const ProductRecord record(text);
    // The blank name still takes up its place between two tabs. If blanks were skipped, the "T" of
    // the next field would be read as the name.
    EXPECT_EQ(record.itemNumber(), u"P-1"_s);
    EXPECT_EQ(record.name(), QString());
    EXPECT_EQ(record.tpc(), u"T"_s);
    EXPECT_TRUE(record.endUserVisible());
}

// Guards the range check on the column number. Valid columns are 0 to 5; anything else must give 0
// or an empty text and must not reach into the fields stored next to the six.
TEST(ProductRecord, ColumnsOutsideTheSixAndBytesPastTheEndReadAsEmpty)
{
    // The added bytes follow the closing tab of the last field, as if the record carried more
    // fields than the client knows. They must not change what the known fields read.
    const ProductRecord record(sampleProduct() + "extra\tfields\t");
    // -1 and 6 are the first values outside the range on either side, and 100 is far beyond it.
    for (const int column : { -1, 6, 100 }) {
        EXPECT_EQ(record.quantity(column), 0) << column;
        EXPECT_EQ(record.quantityText(column), QString()) << column;
        EXPECT_EQ(record.catalogPrice(column), 0) << column;
        EXPECT_EQ(record.piecesPerUnit(column), 0) << column;
        EXPECT_EQ(record.listPrice(column), 0) << column;
        EXPECT_EQ(record.netPrice(column), 0) << column;
        EXPECT_EQ(record.addColorRunCharge(column), 0) << column;
    }
    // Column 5's neighbours are other fields, not further columns: quantity 5 is 5000, and
    // column -1 of the catalog prices would be quantity 5.
    EXPECT_EQ(record.quantity(5), 5000);
    // The last known field still stops at its own tab: it reads "1" and not "1extra".
    EXPECT_EQ(record.endUserVisible(), true);
}

// A flag is decided by the number in the field, not by its text. That is why " 1" and "01" count
// as set while "1.0", which is no integer, does not, and why "2" is not set although it is not
// zero.
TEST(ProductRecord, OnlyTheIntegerOneMarksAFlagOrThePreferredProduct)
{
    for (const auto &[value, set] :
         { std::pair { u"1"_s, true }, std::pair { u" 1"_s, true }, std::pair { u"01"_s, true },
           std::pair { u"2"_s, false }, std::pair { u"Y"_s, false }, std::pair { u"1.0"_s, false },
           std::pair { QString(), false } }) {
        // The same value goes into both fields, so the preferred mark and an ordinary flag are
        // held to one rule.
        const ProductRecord record(
            WireRecord(F::Count, { { F::Preferred, value }, { F::New, value } }));
        EXPECT_EQ(record.isPreferred(), set) << value.toStdString();
        EXPECT_EQ(record.isNew(), set) << value.toStdString();
    }
}

// Ties the writer to the reader: whatever SetProductPreferred puts into the record must be what
// isPreferred recognises. The text is changed in place, so each step works on the result of the
// one before.
TEST(ProductRecord, SetProductPreferredWritesTheMarkTheReaderReads)
{
    QByteArray text = sampleProduct();
    // The sample starts out as preferred, so this has to remove a mark that is there.
    SetProductPreferred(text, false);
    EXPECT_FALSE(ProductRecord(text).isPreferred());
    // The last field is read again because a write that added or lost a tab would shift the fields
    // behind the mark.
    EXPECT_EQ(ProductRecord(text).endUserVisible(), true);
    SetProductPreferred(text, true);
    EXPECT_TRUE(ProductRecord(text).isPreferred());

    // With no bytes to start from, the write has to create the fields in front of the mark as
    // well, or the reader would look for it in the wrong place.
    QByteArray empty;
    SetProductPreferred(empty, true);
    EXPECT_TRUE(ProductRecord(empty).isPreferred());
}

} // namespace
