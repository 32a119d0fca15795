// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/productsort.h"

#include "client/base/settings.h"
#include "client/search/sort/productsortrun.h"
#include "client/search/sort/sortkeys.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/testdata.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// The order the ordering must give, written out plainly over a vector: Hoare's partition with
// the element at lo as pivot, compared by position (after an exchange moves another element
// to lo, the scans compare with that one), recursing on both halves in turn.
template<class T, class Compare>
void ReferenceQuickSort(std::vector<T> &a, int lo, int hi, const Compare &cmp)
{
    // An empty range ends here as well as a single entry: the callers pass lo 0 and hi -1 when
    // there is nothing to sort.
    if (hi <= lo)
        return;
    // Both indexes start one place outside the range because the scans step before they compare.
    int i = lo - 1;
    int j = hi + 1;
    int p;
    for (;;) {
        // The scan cannot run below lo, because there the entry is compared with itself and gives
        // 0. Equal entries stop both scans, so ties are exchanged too, and that is what decides
        // their final places.
        do
            j = j - 1;
        while (cmp(a[j], a[lo]) > 0);
        do
            i = i + 1;
        while (cmp(a[i], a[lo]) < 0);
        if (i < j) {
            std::swap(a[i], a[j]);
        } else {
            // The lower half includes place j, so the recursion takes lo to p and p + 1 to hi. On
            // the first pass i stops at lo, so a j still at hi leads to an exchange and another
            // step down. That keeps p below hi, makes both halves shorter than the range and lets
            // the recursion end.
            p = j;
            break;
        }
    }
    ReferenceQuickSort(a, lo, p, cmp);
    ReferenceQuickSort(a, p + 1, hi, cmp);
}

// Three-way comparison by sign alone, so a result can be multiplied by a direction of 1 or -1 to
// turn the order round. Equal values give 0 either way.
int Sign(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// One entry of the reference: where it came from, its record and its texts.
struct Item
{
    // A copy of the whole record, so a later comparison shows whether any field was left behind
    // when the engine moved its entries.
    ProductListEntry entry;
    QString keyText;
    QString subKeyText;
};

// How a case builds its entries and how the reference compares two of them.
struct KeyCase
{
    const char *name;
    int key;
    int direction;
    // A subKey of -1 goes with a null compareSubKey; ties on the key then stay ties for the
    // reference.
    int subKey;
    int subDirection;
    // Fills only the fields its key reads, from a few values, so that ties are frequent. The
    // caller sets ProductId and the texts.
    std::function<void(ProductListEntry &, QRandomGenerator &)> fill;
    // -1, 0 or 1 before the direction is applied.
    std::function<int(const Item &, const Item &)> compareKey;
    std::function<int(const Item &, const Item &)> compareSubKey;
};

int Pick(QRandomGenerator &random, std::initializer_list<int> values)
{
    // bounded() leaves out its upper limit, so the index stays inside the list. The list needs at
    // least one value.
    return *(values.begin() + random.bounded(int(values.size())));
}

double PriceValue(const ProductListEntry &e, int direction)
{
    // 9999999 marks a product without a price. It stays the largest value going up and becomes 0
    // going down, so it lands at the end both ways. This test comes before the 'K' one, so the
    // marker is not scaled.
    if (e.CatalogPrice == 9999999)
        return direction == 1 ? 9999999 : 0;
    return e.PriceCode == 'K' ? e.CatalogPrice * 10 / 6 : e.CatalogPrice;
}

// A lower factor means a larger share in (1 - factor) * 100000000: 'A' adds 50,000,000, 'B'
// 45,000,000, 'C' 40,000,000 and other codes nothing. Profits of a few units then only decide
// within one code.
double Factor(char code)
{
    switch (code) {
    case 'A':
        return 0.5;
    case 'B':
        return 0.55;
    case 'C':
        return 0.6;
    default:
        return 1;
    }
}

double DaysValue(int days, int direction)
{
    // Zero days means unknown: 99999 puts it after the real values going up, 0 puts it after them
    // going down.
    return days == 0 ? (direction == 1 ? 99999 : 0) : days;
}

// The spellings of one word count as equal without regard to case but remain different strings, so
// the test can tell which of the tied texts went where.
const QStringList kNames { "alpha", "Alpha", "ALPHA", "beta", "Beta", "gamma", "" };

// Eight cases for each direction and two without a working main key. A new case needs a fill that
// makes ties and a comparison written independently of the engine.
QList<KeyCase> KeyCases()
{
    // Turns a function that yields a number into a three-way comparison. The value function is
    // captured by copy, since the comparison is stored in the case and called after this function
    // has returned.
    const auto byDouble = [](auto value) {
        return [value](const Item &a, const Item &b) { return Sign(value(a), value(b)); };
    };
    QList<KeyCase> cases;
    for (int direction : { 1, -1 }) {
        cases.append(
            { "catalog price", SortKey::CatalogPrice, direction, -1, 1,
              [](ProductListEntry &e, QRandomGenerator &r) {
                  // With prices 0, 1.25, 2.5 and 3.75, scaling by 10 / 6 changes the order: 2.5
                  // with 'K' counts as about 4.17 and goes after 3.75 with 'A'.
                  e.CatalogPrice = Pick(r, { 0, 1, 2, 3 }) * 1.25;
                  if (r.bounded(4) == 0)
                      e.CatalogPrice = 9999999;
                  // Indexes the literal, so 'K' comes up two times in three.
                  e.PriceCode = "AKK"[r.bounded(3)];
              },
              byDouble([direction](const Item &i) { return PriceValue(i.entry, direction); }),
              nullptr });
        cases.append({ "profit by price code", SortKey::ProfitPriceCode, direction, -1, 1,
                       [](ProductListEntry &e, QRandomGenerator &r) {
                           e.CatalogPrice = Pick(r, { 4, 6 }) + 0.5;
                           e.NetPrice = Pick(r, { 2, 3 }) + 0.25;
                           // The fourth pick is the zero byte written in the literal, which stands
                           // for no code and gets factor 1.
                           e.PriceCode = "ABC\0"[r.bounded(4)];
                       },
                       byDouble([](const Item &i) {
                           return i.entry.CatalogPrice - i.entry.NetPrice
                               + (1 - Factor(i.entry.PriceCode)) * 100000000;
                       }),
                       nullptr });
        cases.append({ "rush production days", SortKey::RushProductionTime, direction, -1, 1,
                       [](ProductListEntry &e, QRandomGenerator &r) {
                           e.StdProductionDays = qint16(Pick(r, { 0, 5, 10 }));
                           // Together with the standard days this covers no rush time, a shorter,
                           // an equal and a longer one. Rush 3 beside standard 0 is not below the
                           // standard, so the product counts as unknown.
                           e.RushProductionDays = qint16(Pick(r, { 0, 3, 5, 12 }));
                       },
                       byDouble([direction](const Item &i) {
                           const auto &e = i.entry;
                           const int days = e.RushProductionDays > 0
                                   && e.RushProductionDays < e.StdProductionDays
                               ? e.RushProductionDays
                               : e.StdProductionDays;
                           return DaysValue(days, direction);
                       }),
                       nullptr });
        // The only key of proximity and ratings breaks ties by supplier.
        cases.append({ "proximity alone", SortKey::Proximity, direction, -1, 1,
                       [](ProductListEntry &e, QRandomGenerator &r) {
                           // Supplier 200000 is larger than 100000 on purpose of the check: in
                           // distance * 100000 + supplier, distance 1 would give 300000 and fall
                           // behind distance 2 with supplier 3, which gives 200003. Only a
                           // comparison in two steps orders these correctly.
                           e.SupplierId = Pick(r, { 3, 200000, 7 });
                           e.Distance = r.bounded(3) == 0 ? ProductSortRun::unknownDistance()
                                                          : float(Pick(r, { 1, 2 }));
                       },
                       [](const Item &a, const Item &b) {
                           // The caller applies the direction to the combined result, so going
                           // down reverses the suppliers within one distance as well.
                           const int c = Sign(a.entry.Distance, b.entry.Distance);
                           return c != 0 ? c : Sign(a.entry.SupplierId, b.entry.SupplierId);
                       },
                       nullptr });
        cases.append({ "own rating alone", SortKey::OwnRating, direction, -1, 1,
                       [](ProductListEntry &e, QRandomGenerator &r) {
                           e.SupplierId = Pick(r, { 1, 2, 3 });
                           // 3250 and 4250 share the remainder 250, so they tie on the own rating
                           // although their thousands differ, and the supplier decides.
                           e.RatingValue = Pick(r, { 3250, 4250, 1100, 0 });
                       },
                       [](const Item &a, const Item &b) {
                           const int c
                               = Sign(a.entry.RatingValue % 1000, b.entry.RatingValue % 1000);
                           return c != 0 ? c : Sign(a.entry.SupplierId, b.entry.SupplierId);
                       },
                       nullptr });
        // With a sub-key the supplier does not break the ties.
        cases.append({ "average rating then minimum quantity", SortKey::AverageRating, direction,
                       SortKey::MinQuantity, -direction,
                       [](ProductListEntry &e, QRandomGenerator &r) {
                           e.SupplierId = Pick(r, { 1, 2, 3 });
                           // 3250 and 3900 both give 3 after the integer division. Their tie must
                           // go to the minimum quantity, which runs against the main direction
                           // here.
                           e.RatingValue = Pick(r, { 3250, 3900, 1100 });
                           e.MinQuantity = Pick(r, { 10, 50 });
                       },
                       byDouble([](const Item &i) { return i.entry.RatingValue / 1000; }),
                       byDouble([](const Item &i) { return double(i.entry.MinQuantity); }) });
        cases.append({ "preference then popularity", SortKey::Preference, direction,
                       SortKey::Popularity, 1,
                       [](ProductListEntry &e, QRandomGenerator &r) {
                           // Three preferences and two popularities make only six pairs, so arrays
                           // of more than six entries are bound to hold complete ties.
                           e.Preference = qint8(Pick(r, { 0, 1, 2 }));
                           e.Popularity = Pick(r, { 5, 9 });
                       },
                       byDouble([](const Item &i) { return double(i.entry.Preference); }),
                       byDouble([](const Item &i) { return double(i.entry.Popularity); }) });
        // The fill does nothing because both keys live in the text lists, not in the record. The
        // entries differ by ProductId alone.
        cases.append(
            { "line name then item number", SortKey::LineName, direction, SortKey::ItemNumber,
              -direction, [](ProductListEntry &, QRandomGenerator &) {},
              [](const Item &a, const Item &b) {
                  // Only the sign of QString::compare has a meaning, so it is brought to the -1, 0
                  // or 1 that compareKey promises.
                  const int c = QString::compare(a.keyText, b.keyText, Qt::CaseInsensitive);
                  return c < 0 ? -1 : (c > 0 ? 1 : 0);
              },
              [](const Item &a, const Item &b) {
                  const int c = QString::compare(a.subKeyText, b.subKeyText, Qt::CaseInsensitive);
                  return c < 0 ? -1 : (c > 0 ? 1 : 0);
              } });
    }
    // No key: every comparison is equal, and the exchanges still move entries.
    cases.append({ "default", SortKey::None, 1, -1, 1,
                   [](ProductListEntry &e, QRandomGenerator &r) { e.MinQuantity = r.bounded(5); },
                   [](const Item &, const Item &) { return 0; }, nullptr });
    // A heading sorts like an unknown key.
    cases.append({ "heading", 6, 1, SortKey::SupplierId, -1,
                   [](ProductListEntry &e, QRandomGenerator &r) {
                       // With the main key equal throughout, the order comes from the sub-key
                       // alone, largest supplier first.
                       e.SupplierId = Pick(r, { 4, 8 });
                   },
                   [](const Item &, const Item &) { return 0; },
                   byDouble([](const Item &i) { return double(i.entry.SupplierId); }) });
    return cases;
}

class ProductSortTest : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so globals already exists when Settings is
    // overwritten with default values.
    ProductSortTest() { Settings = userrec(); }

    ClientGlobalsGuard globals;
};

// Random small arrays full of ties, each sorted by the engine and by the reference: the same
// records in the same places, and the texts moved with them.
TEST_F(ProductSortTest, OrdersAsTheReferencePartitionDoes)
{
    // The fixed seed makes each run draw the same arrays. One sequence feeds all the cases in
    // turn, so adding a case or a draw changes the data of the cases after it.
    QRandomGenerator random(1508);
    for (const KeyCase &c : KeyCases()) {
        for (int round = 0; round < 400; ++round) {
            // Counts run from 0 to 12 again and again, so the empty array and the single entry are
            // covered in each case.
            const int count = round % 13;
            // The engine's entries are numbered from 1. Place 0 is an extra slot that must come
            // through untouched, hence the recognisable text at place 0 of both lists.
            QList<ProductListEntry> results(count + 1);
            QStringList keyTexts { QStringLiteral("ZeroString") };
            QStringList subKeyTexts { QStringLiteral("ZeroString") };
            std::vector<Item> items;
            for (int i = 1; i <= count; ++i) {
                ProductListEntry &e = results[i];
                e.ProductId = i;
                c.fill(e, random);
                keyTexts << kNames[random.bounded(int(kNames.size()))];
                subKeyTexts << kNames[random.bounded(int(kNames.size()))];
                // The copy has to be taken after the fill and the texts, and before the engine
                // rearranges the originals.
                items.push_back({ e, keyTexts.last(), subKeyTexts.last() });
            }
            const auto compare = [&c](const Item &a, const Item &b) {
                // The direction applies to the key alone; the sub-key has its own. An empty
                // compareSubKey leaves the tie as it is.
                const int k = c.compareKey(a, b) * c.direction;
                if (k != 0 || !c.compareSubKey)
                    return k;
                return c.compareSubKey(a, b) * c.subDirection;
            };
            ReferenceQuickSort(items, 0, count - 1, compare);

            ProductSort sort(results, count);
            // The texts are handed over for numeric keys too, so their moving along with the
            // entries is checked for each case.
            sort.setKeyTexts(&keyTexts, &subKeyTexts);
            sort.SortEntries(c.key, c.direction, c.subKey, c.subDirection);

            // This must hold for an empty array too, which round 0 already tries.
            ASSERT_TRUE(sort.Sorted());
            QList<qint32> expectedIds, actualIds;
            for (int i = 1; i <= count; ++i) {
                // The reference counts from 0 and the results from 1. ProductId is unique, so this
                // list shows the exact permutation, including the order among ties.
                expectedIds << items[size_t(i - 1)].entry.ProductId;
                actualIds << results[i].ProductId;
            }
            ASSERT_EQ(actualIds, expectedIds)
                << c.name << " direction " << c.direction << " round " << round;
            for (int i = 1; i <= count; ++i) {
                const Item &expected = items[size_t(i - 1)];
                // Matching ids alone would not show a record moved only in part, so the whole
                // entry and both texts are compared.
                ASSERT_EQ(results[i], expected.entry) << c.name << " entry " << i;
                ASSERT_EQ(keyTexts[i], expected.keyText) << c.name << " entry " << i;
                ASSERT_EQ(subKeyTexts[i], expected.subKeyText) << c.name << " entry " << i;
            }
            ASSERT_EQ(results[0], ProductListEntry {});
            ASSERT_EQ(keyTexts[0], QStringLiteral("ZeroString"));
        }
    }
}

// Hand-checked permutations, so the reference itself is held to the partition: equal keys
// are exchanged from the ends inwards, and the pivot at the low end changes after the first
// exchange.
TEST_F(ProductSortTest, GoldenPermutations)
{
    struct Golden
    {
        QList<int> quantities;
        int direction;
        QList<int> expectedIds;
    };
    // The last row in full: exchanging the outer entries turns ids 1, 2, 3, 4 into 4, 2, 3, 1. The
    // pivot is now a 1, so the scans meet at the second place. Each half then exchanges its two
    // equal entries, giving 2, 4 and 1, 3.
    const QList<Golden> goldens {
        // All equal: 1<->4, 2<->3, then each half again.
        { { 5, 5, 5, 5 }, 1, { 3, 4, 1, 2 } },
        { { 2, 1 }, 1, { 2, 1 } },
        { { 1, 2, 3 }, 1, { 1, 2, 3 } },
        { { 1, 2, 3 }, -1, { 3, 2, 1 } },
        // The first exchange brings a 1 to the low end, which the scans then compare with.
        { { 3, 1, 3, 1 }, 1, { 2, 4, 1, 3 } },
    };
    for (const Golden &g : goldens) {
        QList<ProductListEntry> results(g.quantities.size() + 1);
        std::vector<Item> items;
        for (int i = 1; i <= g.quantities.size(); ++i) {
            results[i].ProductId = i;
            results[i].MinQuantity = g.quantities[i - 1];
            items.push_back({ results[i], {}, {} });
        }
        // The size is made an int before 1 is taken off, because hi is signed and may be -1 for an
        // empty range.
        ReferenceQuickSort(items, 0, int(items.size()) - 1, [&g](const Item &a, const Item &b) {
            return Sign(a.entry.MinQuantity, b.entry.MinQuantity) * g.direction;
        });
        ProductSort sort(results, int(g.quantities.size()));
        sort.SortEntries(SortKey::MinQuantity, g.direction, -1, 1);
        QList<int> ids, referenceIds;
        for (int i = 1; i < results.size(); ++i) {
            ids << results[i].ProductId;
            referenceIds << items[size_t(i - 1)].entry.ProductId;
        }
        // Engine and reference are each held to the written list, so an error common to both would
        // still show.
        EXPECT_EQ(ids, g.expectedIds) << "quantities " << ::testing::PrintToString(g.quantities);
        EXPECT_EQ(referenceIds, g.expectedIds);
    }
}

// The default code 'C' leaves the catalog price unscaled, unlike 'K'.
ProductListEntry Priced(double catalog, double net = 0, char code = 'C')
{
    ProductListEntry e;
    e.CatalogPrice = catalog;
    e.NetPrice = net;
    e.PriceCode = code;
    return e;
}

// Calls KeyValue directly, without sorting, so a wrong number shows up by itself and not only as a
// wrong order.
TEST_F(ProductSortTest, KeyValues)
{
    ProductListEntry days;
    days.StdProductionDays = 10;
    ProductListEntry rushShorter = days;
    rushShorter.RushProductionDays = 3;
    ProductListEntry rushLonger = days;
    rushLonger.RushProductionDays = 12;
    ProductListEntry unknownDays;
    ProductListEntry rated;
    rated.RatingValue = 3250;
    struct Case
    {
        const char *name;
        ProductListEntry entry;
        int key;
        int direction;
        double expected;
    };
    // A missing price also rules the profit: 9999999 with net price 5 gives 0 going down, not
    // 9999994. Headings and numbers beyond the keys give 0 for an entry with data in it, so such
    // keys make all entries equal.
    const QList<Case> cases {
        { "no price ascending is last", Priced(9999999), SortKey::CatalogPrice, 1, 9999999 },
        { "no price descending is last", Priced(9999999), SortKey::CatalogPrice, -1, 0 },
        { "no profit descending is last", Priced(9999999, 5), SortKey::ProfitAmount, -1, 0 },
        { "catalog price", Priced(12.5), SortKey::CatalogPrice, 1, 12.5 },
        { "'K' price x 10 / 6", Priced(12, 0, 'K'), SortKey::CatalogPrice, 1, 12 * 10 * (1.0 / 6) },
        { "net price", Priced(12.5, 7.25), SortKey::NetPrice, 1, 7.25 },
        { "profit amount", Priced(12.5, 7.25), SortKey::ProfitAmount, -1, 5.25 },
        { "profit by price code 'A'", Priced(12.5, 7.25, 'A'), SortKey::ProfitPriceCode, -1,
          5.25 + 0.5 * 100000000 },
        { "std days", days, SortKey::StdProductionTime, 1, 10 },
        { "std days unknown ascending", unknownDays, SortKey::StdProductionTime, 1, 99999 },
        { "std days unknown descending", unknownDays, SortKey::StdProductionTime, -1, 0 },
        { "rush days below standard", rushShorter, SortKey::RushProductionTime, 1, 3 },
        { "rush days not below standard", rushLonger, SortKey::RushProductionTime, 1, 10 },
        { "rush days none", days, SortKey::RushProductionTime, 1, 10 },
        { "rush days unknown", unknownDays, SortKey::RushProductionTime, 1, 99999 },
        { "average rating", rated, SortKey::AverageRating, -1, 3 },
        { "own rating", rated, SortKey::OwnRating, -1, 250 },
        { "heading", rated, 14, 1, 0 },
        { "beyond the keys", rated, 26, 1, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProductSort::KeyValue(c.entry, c.key, c.direction), c.expected) << c.name;
}

// Takes the results by value, so a test can sort one list in several ways from the same starting
// order. Place 0 must be the unused slot, as Numbered() leaves it; the count passed on excludes
// it.
QList<qint32> SortedIds(QList<ProductListEntry> results, int key, int direction, int subKey = -1,
                        int subDirection = 1)
{
    ProductSort sort(results, int(results.size() - 1));
    sort.SortEntries(key, direction, subKey, subDirection);
    QList<qint32> ids;
    for (int i = 1; i < results.size(); ++i)
        ids << results[i].ProductId;
    return ids;
}

// Entries of the products 1..n in that order.
QList<ProductListEntry> Numbered(QList<ProductListEntry> entries)
{
    // The empty entry goes in first, so that each id equals the entry's place and also its
    // position, counted from 1, in the caller's list.
    entries.prepend(ProductListEntry {});
    for (int i = 1; i < entries.size(); ++i)
        entries[i].ProductId = i;
    return entries;
}

TEST_F(ProductSortTest, ProductsWithoutAPriceComeLastEitherWay)
{
    const auto results
        = Numbered({ Priced(9999999), Priced(5), Priced(2.5), Priced(9999999), Priced(7) });
    const QList<qint32> ascending = SortedIds(results, SortKey::CatalogPrice, 1);
    EXPECT_EQ(ascending.mid(0, 3), QList<qint32>({ 3, 2, 5 }));
    // The two products without a price compare equal, so their order follows from the exchanges.
    // Comparing them as a set keeps this test to the rule that they come last.
    EXPECT_EQ(QSet<qint32>(ascending.begin() + 3, ascending.end()), QSet<qint32>({ 1, 4 }));
    const QList<qint32> descending = SortedIds(results, SortKey::CatalogPrice, -1);
    EXPECT_EQ(descending.mid(0, 3), QList<qint32>({ 5, 2, 3 }));
    EXPECT_EQ(QSet<qint32>(descending.begin() + 3, descending.end()), QSet<qint32>({ 1, 4 }));
}

TEST_F(ProductSortTest, ProfitByPriceCodeGroupsTheLowestFactorFirst)
{
    // 'A' (0.50) before 'C' (0.60) before no code (1), by profit within each.
    const auto results = Numbered({ Priced(10, 9, 'C'), Priced(10, 2, 0), Priced(10, 8, 'A'),
                                    Priced(10, 5, 'C'), Priced(10, 1, 'A') });
    // The sort values are about 40,000,001, 8, 50,000,002, 40,000,005 and 50,000,009 for products
    // 1 to 5. Going down that reads 5, 3, 4, 1, 2, with the product without a code last despite
    // its profit of 8.
    EXPECT_EQ(SortedIds(results, SortKey::ProfitPriceCode, -1), QList<qint32>({ 5, 3, 4, 1, 2 }));
}

TEST_F(ProductSortTest, UnknownProductionDaysComeLast)
{
    QList<ProductListEntry> entries(4);
    entries[0].StdProductionDays = 0;
    entries[1].StdProductionDays = 7;
    entries[2].StdProductionDays = 3;
    entries[3].StdProductionDays = 0;
    const auto results = Numbered(entries);
    const QList<qint32> ascending = SortedIds(results, SortKey::StdProductionTime, 1);
    // Only the known days are checked, 3 before 7 and then 7 before 3. The two unknown ones fill
    // the remaining places in either order.
    EXPECT_EQ(ascending.mid(0, 2), QList<qint32>({ 3, 2 }));
    const QList<qint32> descending = SortedIds(results, SortKey::StdProductionTime, -1);
    EXPECT_EQ(descending.mid(0, 2), QList<qint32>({ 2, 3 }));
}

// Proximity alone orders by distance and then by supplier; a number made of the two (distance
// x 100000 + supplier) puts a far supplier with a small number before a near one with a large
// number, and loses the supplier beside the unknown-location value.
TEST_F(ProductSortTest, ProximityAloneComparesDistanceThenSupplier)
{
    const auto at = [](qint32 supplier, float distance) {
        ProductListEntry e;
        e.SupplierId = supplier;
        e.Distance = distance;
        return e;
    };
    const float unknown = ProductSortRun::unknownDistance();
    const auto results = Numbered({ at(900000, 1.0f), at(1, 2.0f), at(7, unknown), at(3, unknown),
                                    at(7, unknown), at(3, unknown), at(2, 1.0f) });
    // Ids can be looked up in results because SortedIds worked on a copy, so each id is still its
    // own place. Suppliers are compared instead of ids since two products of one supplier at one
    // distance tie completely.
    const auto suppliers = [&results](const QList<qint32> &ids) {
        QList<qint32> out;
        for (qint32 id : ids)
            out << results[id].SupplierId;
        return out;
    };
    // The combined number would be 1,000,000 for supplier 900000 at distance 1 but 200,001 for
    // supplier 1 at distance 2, the wrong way round.
    EXPECT_EQ(suppliers(SortedIds(results, SortKey::Proximity, 1)),
              QList<qint32>({ 2, 900000, 1, 3, 3, 7, 7 }));
    // Descending turns the pair round as a whole.
    EXPECT_EQ(suppliers(SortedIds(results, SortKey::Proximity, -1)),
              QList<qint32>({ 7, 7, 3, 3, 1, 900000, 2 }));
}

TEST_F(ProductSortTest, RatingsSortByTheirThousandsAndTheirRemainder)
{
    const auto rated = [](qint32 supplier, qint32 rating) {
        ProductListEntry e;
        e.SupplierId = supplier;
        e.RatingValue = rating;
        return e;
    };
    const auto results = Numbered({ rated(1, 3250), rated(2, 4100), rated(3, 3900) });
    // The thousands are 3, 4 and 3. Suppliers 1 and 3 tie, and going down puts the larger supplier
    // first.
    EXPECT_EQ(SortedIds(results, SortKey::AverageRating, -1), QList<qint32>({ 2, 3, 1 }));
    // The remainders are 250, 100 and 900, so the product with the highest thousands comes last.
    EXPECT_EQ(SortedIds(results, SortKey::OwnRating, -1), QList<qint32>({ 3, 1, 2 }));
}

// Already ordered data makes the partition peel one entry at a time; the stack stays at the
// depth of a balanced split.
TEST_F(ProductSortTest, OrderedDataKeepsTheStackShallow)
{
    QList<ProductListEntry> entries(3000);
    for (int i = 0; i < entries.size(); ++i)
        entries[i].MinQuantity = i;
    QList<ProductListEntry> results = Numbered(entries);
    ProductSort sort(results, int(entries.size()));
    sort.SortEntries(SortKey::MinQuantity, -1, -1, 1);
    EXPECT_EQ(results[1].MinQuantity, 2999);
    EXPECT_EQ(results[3000].MinQuantity, 0);
    // A balanced split of 3000 entries needs about log2 3000 = 11.6 levels, rounded up to 12.
    EXPECT_LE(sort.MaxDepth(), 12);
    // The first call met the data in reverse; this one meets it already in the order asked for, on
    // the same object.
    sort.SortEntries(SortKey::MinQuantity, -1, -1, 1);
    EXPECT_LE(sort.MaxDepth(), 12);
}

// Entries 1..count with MinQuantity shape(i).
QList<ProductListEntry> Shaped(int count, const std::function<int(int)> &shape)
{
    QList<ProductListEntry> results(count + 1);
    for (int i = 1; i <= count; ++i) {
        // The id records the starting place, which is the only way to tell entries of equal
        // quantity apart after the sort.
        results[i].ProductId = i;
        results[i].MinQuantity = shape(i);
    }
    return results;
}

struct Shape
{
    const char *name;
    std::function<int(int)> quantity;
};

// The inputs on which most partitions split off one entry or a few, and those full of ties.
QList<Shape> Shapes()
{
    // The functions receive places from 1 and may be called for any count. Organ pipes climb to
    // 1000 at place 1000, fall back to 0 at place 2000 and start again; runs of five rely on
    // integer division.
    return {
        { "ordered", [](int i) { return i; } },
        { "reversed", [](int i) { return -i; } },
        { "all equal", [](int) { return 7; } },
        { "runs of five", [](int i) { return i / 5; } },
        { "reversed runs of five", [](int i) { return -(i / 5); } },
        { "saw teeth", [](int i) { return i % 100; } },
        { "organ pipes", [](int i) { return std::min(i % 2000, 2000 - i % 2000); } },
        { "two values alternating", [](int i) { return i % 2; } },
        { "ordered but the last", [](int i) { return i == 1999 ? 0 : i; } },
    };
}

// Larger inputs than the random rounds, shaped as a second sort or a grouping pass meets them:
// the very order of the plain partition, ties included, both ways round.
TEST_F(ProductSortTest, ShapedInputsOrderAsTheReferencePartitionDoes)
{
    QRandomGenerator random(2108);
    QList<Shape> shapes = Shapes();
    // The function holds random by reference, so random must outlive the list. It ignores the
    // place and draws anew at each call, so the two directions get different data.
    shapes.append({ "few values at random", [&random](int) { return int(random.bounded(6)); } });
    for (const Shape &shape : shapes) {
        for (int direction : { 1, -1 }) {
            // Place 1999 is where one of the shapes puts its 0, so this count makes it the last
            // entry. The reference recurses almost once per entry on ordered input, which is a
            // reason to keep the count moderate.
            const int count = 1999;
            QList<ProductListEntry> results = Shaped(count, shape.quantity);
            std::vector<Item> items;
            // The copies must be made before SortEntries, which rearranges results in place.
            for (int i = 1; i <= count; ++i)
                items.push_back({ results[i], {}, {} });
            ReferenceQuickSort(items, 0, count - 1, [direction](const Item &a, const Item &b) {
                return Sign(a.entry.MinQuantity, b.entry.MinQuantity) * direction;
            });
            ProductSort sort(results, count);
            sort.SortEntries(SortKey::MinQuantity, direction, -1, 1);
            QList<qint32> ids, expected;
            for (int i = 1; i <= count; ++i) {
                ids << results[i].ProductId;
                expected << items[size_t(i - 1)].entry.ProductId;
            }
            ASSERT_EQ(ids, expected) << shape.name << " direction " << direction;
        }
    }
}

// The partition's bad inputs cost what a balanced sort costs: probes (ranks and block bounds
// looked at) within a small multiple of n log2 n, where scanning every range is about n * n / 2.
TEST_F(ProductSortTest, ShapedInputsTakeLinearithmicWork)
{
    const int count = 20000;
    // For 20000 entries log2 is about 14.3, so the bound is about 4.6 million probes, against some
    // 200 million for n * n / 2.
    const double bound = 16.0 * count * std::log2(count);
    for (const Shape &shape : Shapes()) {
        for (int direction : { 1, -1 }) {
            QList<ProductListEntry> results = Shaped(count, shape.quantity);
            ProductSort sort(results, count);
            sort.SortEntries(SortKey::MinQuantity, direction, -1, 1);
            EXPECT_LE(double(sort.Probes()), bound) << shape.name << " direction " << direction;
            for (int i = 2; i <= count; ++i) {
                // The order is checked between neighbours, without the reference, whose own work
                // would be quadratic on these shapes. A product of 0 or less means the pair is in
                // order or tied.
                ASSERT_LE(Sign(results[i - 1].MinQuantity, results[i].MinQuantity) * direction, 0)
                    << shape.name << " direction " << direction << " at " << i;
            }
        }
    }
}

TEST_F(ProductSortTest, ProgressIsCalledAfterEveryPartition)
{
    QList<ProductListEntry> results = Numbered(QList<ProductListEntry>(5));
    int calls = 0;
    ProductSort sort(results, 5);
    sort.setProgress([&calls] { ++calls; });
    // A partition splits one range into two that are not empty, so getting from five entries to
    // five single ones takes four partitions wherever the splits fall.
    sort.SortEntries(SortKey::None, 1, -1, 1);
    // Five equal entries: 1-5 splits at 3, 1-3 at 2, 1-2 at 1, 4-5 at 4.
    EXPECT_EQ(calls, 4);
}

TEST(SortKeyNames, NamesDescriptionsAndDirections)
{
    struct Case
    {
        int key;
        const char *name;
        int direction;
    };
    // Headings 0, 6 and 14 get the same name and direction as 23, a number past the last key,
    // while -1 has a name of its own.
    const QList<Case> cases {
        { -1, "Default", 1 },
        { 0, "* Unknown *", 1 },
        { 1, "Catalog Prices", 1 },
        { 3, "Profit (Amount)", -1 },
        { 4, "Profit (Price Code)", -1 },
        { 6, "* Unknown *", 1 },
        { 10, "Product Popularity", -1 },
        { 11, "Verified", -1 },
        { 12, "Std. Prod. Time", 1 },
        { 13, "Rush Prod. Time", 1 },
        { 14, "* Unknown *", 1 },
        { 17, "TAVO ID", 1 },
        { 19, "Supplier Proximity", 1 },
        { 20, "Supplier Ratings", -1 },
        { 21, "My Supplier Ratings", -1 },
        { 22, "Supplier Matches", -1 },
        { 23, "* Unknown *", 1 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SortKeyName(c.key), QString::fromLatin1(c.name)) << c.key;
        EXPECT_EQ(DefaultDirection(c.key), c.direction) << c.key;
    }
    // Keys -1 to 22 make 24 items. This has to stop the test on failure, since the loop below
    // indexes the list up to 23.
    ASSERT_EQ(SortKeyItems().size(), 24);
    for (int key = -1; key <= 22; ++key) {
        // The list starts with key -1, so each key is found one place further on.
        const QString item = SortKeyItems()[key + 1];
        const bool heading = key == 0 || key == 6 || key == 14;
        // Items of real keys begin with a dash and headings do not, so the text alone tells them
        // apart.
        EXPECT_EQ(!item.startsWith(u'-'), heading) << qPrintable(item);
    }
}

} // namespace
