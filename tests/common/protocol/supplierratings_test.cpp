// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierratings.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A supplier record of 139 fields ended by a tab, empty but for the given ones.
QByteArray record(std::initializer_list<std::pair<int, QByteArray>> set)
{
    // The numbers in the set are zero-based indexes into these fields, so they have to stay below
    // 139.
    QByteArrayList fields(139);
    for (const auto &[n, value] : set)
        fields[n] = value;
    return fields.join('\t') + '\t';
}

// A record as the stand-in writes it: supplier 1001, every count written, 0 when not given.
QByteArray written(std::initializer_list<std::pair<int, QByteArray>> set)
{
    QByteArrayList fields(139);
    fields[0] = "1001";
    // The zeros are written before the given values, so that a given count replaces its zero.
    // Grades that are not given stay empty.
    for (int count : { 44, 46, 48, 50, 52, 54 })
        fields[count] = "0";
    for (const auto &[n, value] : set)
        fields[n] = value;
    return fields.join('\t') + '\t';
}

SupplierRatings ratings(SupplierRatings::Category category, const QString &grade, int count)
{
    SupplierRatings r;
    // Only this category is set; the others keep their defaults, so comparing the whole object
    // also catches a value read into the wrong category.
    r.ratings[category] = { grade, count };
    return r;
}

} // namespace

TEST(SupplierRatingsTest, EachCategoryHasItsGradeAndCountFields)
{
    using R = SupplierRatings;
    const struct
    {
        SupplierRatings ratings;
        QByteArray record;
    } cases[] = {
        { ratings(R::Overall, u"A"_s, 12), written({ { 53, "A" }, { 54, "12" } }) },
        { ratings(R::CustomerService, u"A+"_s, 5), written({ { 47, "A+" }, { 48, "5" } }) },
        { ratings(R::Delivery, u"B"_s, 3), written({ { 45, "B" }, { 46, "3" } }) },
        { ratings(R::ProductQuality, u"C"_s, 1), written({ { 43, "C" }, { 44, "1" } }) },
        { ratings(R::Decoration, u"D"_s, 7), written({ { 49, "D" }, { 50, "7" } }) },
        { ratings(R::Problems, u"\u00e9"_s, 2), written({ { 51, "\xe9" }, { 52, "2" } }) },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DecodeSupplierRatings(c.record), c.ratings) << c.record.constData();

        // Written among the other fields of a record, which stay as they are.
        QStringList fields(139);
        fields[0] = u"1001"_s;
        // The encoder writes into the caller's list in place. Comparing all 139 fields shows that
        // it sets the counts of unrated categories to 0 and leaves other fields alone.
        EncodeSupplierRatings(c.ratings, fields);
        QByteArray bytes;
        for (const QString &field : fields)
            bytes += field.toLatin1() + '\t';
        EXPECT_EQ(bytes, c.record) << c.record.constData();
    }
}

TEST(SupplierRatingsTest, ShortOrDamagedRecordsReadAsNoRating)
{
    EXPECT_EQ(DecodeSupplierRatings(""), SupplierRatings());
    EXPECT_EQ(DecodeSupplierRatings(record({}).left(200)), SupplierRatings());
    // Only the fields up to the zero byte count.
    QByteArray cut = record({ { 53, "A" }, { 54, "9" } });
    // The zero byte replaces the grade itself, so both the grade in field 53 and the count in
    // field 54 lie behind the end.
    cut[cut.indexOf("A\t9")] = '\0';
    EXPECT_EQ(DecodeSupplierRatings(cut), SupplierRatings());
    // Counts read by the integer rule.
    const SupplierRatings counts = DecodeSupplierRatings(
        record({ { 54, " 4" }, { 48, "4 " }, { 46, "x" }, { 44, "+2" }, { 50, "99999999999" } }));
    // A space in front and a plus sign are accepted. A space behind, a letter or a number too
    // large for an int gives 0, not a partial value.
    EXPECT_EQ(counts.ratings[SupplierRatings::Overall].count, 4);
    EXPECT_EQ(counts.ratings[SupplierRatings::CustomerService].count, 0);
    EXPECT_EQ(counts.ratings[SupplierRatings::Delivery].count, 0);
    EXPECT_EQ(counts.ratings[SupplierRatings::ProductQuality].count, 2);
    EXPECT_EQ(counts.ratings[SupplierRatings::Decoration].count, 0);
}

// A list of one field grows to 55, just enough for the highest index, 54. What was there stays,
// and new fields without a rating are empty, except the counts, which are "0".
TEST(SupplierRatingsTest, EncodingGrowsAShortFieldList)
{
    QStringList fields { u"1001"_s };
    EncodeSupplierRatings(ratings(SupplierRatings::Overall, u"A"_s, 3), fields);
    // The size is asserted because the checks below index into the list and would read past its
    // end if it had not grown.
    ASSERT_EQ(fields.size(), 55);
    EXPECT_EQ(fields[0], u"1001"_s);
    EXPECT_EQ(fields[53], u"A"_s);
    EXPECT_EQ(fields[54], u"3"_s);
    EXPECT_EQ(fields[44], u"0"_s);
    EXPECT_EQ(fields[43], QString());
}
