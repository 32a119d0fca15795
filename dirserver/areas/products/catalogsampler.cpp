// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/catalogsampler.h"

#include "dirserver/areas/products/productrecordsampler.h"
#include "dirserver/areas/products/productsampler.h"
#include "dirserver/areas/products/productstore.h"
#include "dirserver/areas/products/zipplaces.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/productsearchrequest.h"

#include <QSet>

#include <cmath>

namespace {

using namespace SampleWords;

// Fills the catalog's tables in a set order: the search lists, the suppliers' traits and exhibits,
// the details of the products passed in, then extra products for the generated suppliers. Traits,
// details, production ranges and growth each have a stream from the run's seed, so an added draw
// in one leaves the other sequences alone, while the order of draws within a stream shapes the
// data. The first insert that fails ends the work with false. The assertion matters because one
// index picks both a category and its keywords.
static_assert(std::size(kCategoryKeywords) == std::size(kCategories));

// A region with fewer than six states leaves null pointers at the end, which addLists skips.
struct Region
{
    const char *name;
    const char *states[6];
};
const Region kRegions[] = {
    { "Midwest", { "IL", "OH", "MN", "MO", "MI", "WI" } },
    { "Northeast", { "MA", "NY" } },
    { "Southeast", { "GA", "FL" } },
    { "Southwest", { "TX", "AZ" } },
    { "West", { "CO", "WA", "CA" } },
    { "Canada", { "ON", "BC", "QC" } },
};

using namespace SearchOption;

// The fixed sample products' details, which tests and the demo name.
struct FixedDetails
{
    int productId;
    const char *keywords;
    const char *themes;
    const char *colors;
    // A 0 in the third place means two price breaks; the first two must be filled.
    int quantities[3];
    double prices[3];
    char priceCode;
    int popularity;
    int stdDays;
    int rushDays;
    // The upper end of a range of days that starts at stdDays, or 0 for no range: 500001 takes 5
    // to 7 days.
    int upperDays;
    const char *decoration;
    const char *origin;
    const char *compliance;
    const char *catalogPage;
    // Stored as written, with nothing derived from the other fields, so bits such as MadeInUsa and
    // Popular must be kept in step with origin and popularity by hand.
    int options;
};
const FixedDetails kFixedDetails[] = {
    { 500001,
      "coffee ceramic mug tumbler",
      "Corporate",
      "White Red",
      { 100, 250, 500 },
      { 2.50, 2.10, 1.85 },
      'C',
      900,
      5,
      2,
      7,
      "Screen printed",
      "US",
      "FDA|Prop 65",
      "12",
      SpecialsOnly | MadeInUsa | Verified | Popular | AllAudiences | Blank | Decorated | CodedPrices
          | Pictures | CurrentCatalogs },
    { 500002,
      "ballpoint pen metal",
      "Corporate",
      "Black Silver",
      { 250, 500, 1000 },
      { 1.20, 0.95, 0.80 },
      'C',
      700,
      7,
      3,
      0,
      "Laser engraved",
      "CN",
      "Prop 65",
      "24",
      Verified | AllAudiences | Decorated | CodedPrices | Pictures | CurrentCatalogs },
    { 500003,
      "cap hat baseball cotton",
      "Sports",
      "Navy Red Assorted",
      { 144, 288, 0 },
      { 6.50, 5.75, 0 },
      'D',
      500,
      10,
      0,
      14,
      "Embroidery",
      "CN",
      "",
      "30",
      AllAudiences | Decorated | CodedPrices | CurrentCatalogs },
    { 500004,
      "bottle water sport flask recycled",
      "Eco Sports",
      "Green Blue",
      { 100, 500, 0 },
      { 4.25, 3.60, 0 },
      'C',
      800,
      5,
      2,
      0,
      "Pad printed",
      "CA",
      "BPA Free|FDA",
      "8",
      EnvironmentallyFriendly | Recyclable | Verified | Popular | AllAudiences | Blank | Decorated
          | CodedPrices | Pictures | CurrentCatalogs },
};

// The zip is looked up among the ZipPlaces; one not listed there would leave the supplier at 0, 0,
// which stands for no location.
struct FixedTraits
{
    int supplierId;
    const char *zip;
    int options;
};
const FixedTraits kFixedTraits[] = {
    { SampleRun::kAcmeSupplier, "60601", UnionMade | CreditCards },
    { SampleRun::kNorthwindSupplier, "02108", MinorityOwned },
    { SampleRun::kMapleLeafSupplier, "M5V 2T6", NaftaProficient | CreditCards },
};

// The discount of a price code: A 50% down to G 20%.
double netFactor(char priceCode)
{
    // The result is the share of the catalog price that remains: C gives 0.5 + 0.05 * 2 = 0.6. A
    // code outside A to G, or none, leaves the price whole.
    return priceCode >= 'A' && priceCode <= 'G' ? 0.5 + 0.05 * (priceCode - 'A') : 1.0;
}

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

class Writer
{
public:
    explicit Writer(const DirStore &store)
        : m_store(store)
    { }

    // Writes the product's row and then its search text, whose rowid is the product id so that the
    // two can be matched. The text is tried only if the row went in, and a failure there does not
    // take the row back.
    bool details(const ProductDetailsRow &d) const
    {
        QVariantList values { d.productId,
                              d.categoryId,
                              d.minQuantity,
                              DirStore::textValue(d.priceCode),
                              d.popularity,
                              d.stdDays,
                              d.rushDays,
                              d.upperDays,
                              DirStore::textValue(d.decoration),
                              DirStore::textValue(d.origin),
                              DirStore::textValue(d.compliance),
                              DirStore::textValue(d.catalogPage),
                              d.options };
        // The order q, c, n for each break must match the column list. The 13 values above and 3
        // for each of the four breaks make the 25 placeholders.
        for (int n = 0; n < ProductDetailsRow::kBreaks; ++n) {
            values.append(d.quantities[n]);
            values.append(d.catalogPrices[n]);
            values.append(d.netPrices[n]);
        }
        return m_store.execPrepared(
                   QStringLiteral(
                       "INSERT INTO product_details (product_id, category_id, min_quantity,"
                       " price_code, popularity, std_days, rush_days, upper_days, decoration,"
                       " origin, compliance, catalog_page, options, q1, c1, n1, q2, c2, n2, q3,"
                       " c3, n3, q4, c4, n4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values)
            && m_store.execPrepared(QStringLiteral("INSERT INTO product_text (rowid, keywords,"
                                                   " themes, colors) VALUES (?, ?, ?, ?)"),
                                    { d.productId, DirStore::textValue(d.keywords),
                                      DirStore::textValue(d.themes),
                                      DirStore::textValue(d.colors) });
    }

    bool exec(const QString &statement, const QVariantList &values) const
    {
        return m_store.execPrepared(statement, values);
    }

private:
    const DirStore &m_store;
};

// The price code must be set before this call, since the net prices come from it: code C turns
// 2.50 into 1.50. Breaks past count keep what the row held, and count must be at least 1 because
// the first quantity becomes the minimum.
void setPrices(ProductDetailsRow &d, const int *quantities, const double *prices, int count)
{
    for (int n = 0; n < count && n < ProductDetailsRow::kBreaks; ++n) {
        d.quantities[n] = quantities[n];
        d.catalogPrices[n] = prices[n];
        d.netPrices[n] = cents(
            prices[n] * netFactor(d.priceCode.isEmpty() ? ' ' : d.priceCode.at(0).toLatin1()));
    }
    d.minQuantity = quantities[0];
}

// The details of a generated product, drawn from rng.
ProductDetailsRow drawDetails(QRandomGenerator &rng, const ProductRow &p, int categoryIndex,
                              int categoryId)
{
    ProductDetailsRow d;
    d.productId = p.productId;
    d.categoryId = categoryId;
    QStringList words { p.name };
    const auto &own = kCategoryKeywords[categoryIndex];
    const quint32 first = rng.bounded(4u);
    words.append(QLatin1String(own[first]));
    // The step from the first word is 1 to 3 around a row of four, so the second word is never the
    // same entry: first 3 with a draw of 1 gives (3 + 1 + 1) % 4 = 1.
    words.append(QLatin1String(own[(first + 1 + rng.bounded(3u)) % 4]));
    words.append(QLatin1String(pick(rng, kMaterials)));
    d.keywords = words.join(u' ');
    const QList<const char *> themes = pickDistinct(rng, kThemes, 1 + int(rng.bounded(2u)));
    for (const char *theme : themes)
        d.themes += (d.themes.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1String(theme);
    const QList<const char *> colors = pickDistinct(rng, kColors, 1 + int(rng.bounded(3u)));
    for (const char *color : colors)
        d.colors += (d.colors.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1String(color);
    const bool coded = rng.bounded(5u) != 0;
    // The letter is drawn only for a coded product, A to G. The others keep an empty code, so
    // setPrices makes their net price equal to the catalog price.
    d.priceCode = coded ? QString(QChar(u'A' + int(rng.bounded(7u)))) : QString();
    static const int kMinimums[] = { 25, 50, 100, 144, 250, 500 };
    const int minimum = pick(rng, kMinimums);
    // From 0.25 to 40.24 in steps of a cent.
    const double base = 0.25 + double(rng.bounded(4000u)) / 100.0;
    const int breaks = 1 + int(rng.bounded(4u));
    int quantities[ProductDetailsRow::kBreaks];
    double prices[ProductDetailsRow::kBreaks];
    // Each break doubles the quantity and takes a further 8% of the base off the price: a minimum
    // of 100 at 10.00 goes on to 200 at 9.20, 400 at 8.40 and 800 at 7.60.
    for (int n = 0; n < breaks; ++n) {
        quantities[n] = minimum << n;
        prices[n] = cents(base * (1.0 - 0.08 * n));
    }
    // One product in thirty has no price ("call for price").
    if (rng.bounded(30u) != 0)
        setPrices(d, quantities, prices, breaks);
    else
        d.minQuantity = minimum;
    d.popularity = int(rng.bounded(1000u));
    d.stdDays = 3 + int(rng.bounded(18u));
    // One product in three has a rush time, of 1 to 3 days; 0 means none.
    d.rushDays = rng.bounded(3u) == 0 ? 1 + int(rng.bounded(3u)) : 0;
    const bool decorated = rng.bounded(8u) != 0;
    d.decoration = decorated ? QLatin1String(pick(rng, kDecorationMethods)) : QString();
    // The first origin is favoured: a third of the products take it outright, and it also has its
    // even share of the rest.
    d.origin = QLatin1String(
        kOrigins[rng.bounded(3u) == 0 ? 0 : rng.bounded(quint32(std::size(kOrigins)))].code);
    if (rng.bounded(3u) == 0) {
        const QList<const char *> standards
            = pickDistinct(rng, kComplianceStandards, 1 + int(rng.bounded(2u)));
        QStringList names;
        for (const char *name : standards)
            names.append(QLatin1String(name));
        // The separator is a bar because a standard's name can hold spaces, as "Prop 65" does.
        d.compliance = names.join(u'|');
    }
    d.catalogPage = QString::number(1 + rng.bounded(200u));
    int options = 0;
    // Draws once on each call, whether or not the bit gets set, so the calls below use the same
    // number of draws for each product. Reordering them would change which products get which
    // bits.
    const auto maybe = [&rng, &options](int bit, quint32 oneIn) {
        if (rng.bounded(oneIn) == 0)
            options |= bit;
    };
    maybe(SpecialsOnly, 8);
    maybe(EnvironmentallyFriendly, 5);
    maybe(Recyclable, 5);
    maybe(Verified, 2);
    maybe(NewProducts, 10);
    if (rng.bounded(4u) != 0)
        options |= AllAudiences;
    if (rng.bounded(10u) != 0)
        options |= CurrentCatalogs;
    // From here on the bits follow from values already settled and draw nothing, so that a search
    // by option agrees with the product's own data.
    if (d.origin == QLatin1String("US"))
        options |= MadeInUsa;
    // Popularity runs from 0 to 999, so about one product in five passes.
    if (d.popularity >= 800)
        options |= Popular;
    if (p.hasBlankPicture)
        options |= Blank;
    if (decorated)
        options |= Decorated;
    if (coded)
        options |= CodedPrices;
    if (p.hasPicture)
        options |= Pictures;
    d.options = options;
    return d;
}

// One product in three quotes a range of production days ("5-9 days"); drawn from a stream of
// its own, after the product's other details.
void drawUpperDays(QRandomGenerator &rng, ProductDetailsRow &d)
{
    // Both draws are made even when there is no range, so each product takes the same number from
    // the stream. With 5 standard days and an extra of 4 the upper end is 9.
    const bool range = rng.bounded(3u) == 0;
    const int extra = 1 + int(rng.bounded(5u));
    d.upperDays = range ? d.stdDays + extra : 0;
}

// Every this many generated suppliers, one has no location on file.
constexpr qsizetype kUnplacedSupplierEvery = 12;

// Needs an exact match. An unknown name falls back to index 0, so such a product takes the first
// category's keywords.
int categoryIndexOf(const QString &name)
{
    for (int n = 0; n < int(std::size(kCategories)); ++n) {
        if (name == QLatin1String(kCategories[n]))
            return n;
    }
    return 0;
}

// Loads lists that depend on neither the run nor a stream, so they come out the same for any seed.
bool addLists(const Writer &w)
{
    for (const ZipPlace &z : ZipPlaces::all()) {
        if (!w.exec(QStringLiteral("INSERT INTO zip_places (zip, latitude, longitude, country)"
                                   " VALUES (?, ?, ?, ?)"),
                    { QLatin1String(z.zip), z.latitude, z.longitude, QLatin1String(z.country) }))
            return false;
    }
    for (const Region &r : kRegions) {
        for (const char *state : r.states) {
            if (state
                && !w.exec(QStringLiteral("INSERT INTO regions (region, state) VALUES (?, ?)"),
                           { QLatin1String(r.name), QLatin1String(state) }))
                return false;
        }
    }
    for (const Country &c : kOrigins) {
        if (!w.exec(QStringLiteral("INSERT INTO origins (code, name) VALUES (?, ?)"),
                    { QLatin1String(c.code), QLatin1String(c.name) }))
            return false;
    }
    for (const char *standard : kComplianceStandards) {
        if (!w.exec(QStringLiteral("INSERT INTO compliance_standards (name) VALUES (?)"),
                    { QLatin1String(standard) }))
            return false;
    }
    // The word lists the search form offers: keywords upper case, as the client sends them.
    QSet<QString> keywords;
    for (const auto &row : kCategoryKeywords) {
        for (const char *word : row)
            keywords.insert(QString::fromLatin1(word).toUpper());
    }
    for (const char *word : kMaterials)
        keywords.insert(QString::fromLatin1(word).toUpper());
    for (const char *word : kProductWords)
        keywords.insert(QString::fromLatin1(word).toUpper());
    // The set drops words that occur in more than one list but has no dependable order, so the
    // words are sorted to be inserted alike in each run.
    QStringList sorted(keywords.cbegin(), keywords.cend());
    sorted.sort();
    const QString insertWord = QStringLiteral("INSERT INTO pick_words (kind, word) VALUES (?, ?)");
    for (const QString &word : sorted) {
        if (!w.exec(insertWord, { 1, word }))
            return false;
    }
    // Themes (kind 5) and colors (kind 6) keep their own spelling and table order, unlike the
    // keywords (kind 1).
    for (const char *theme : kThemes) {
        if (!w.exec(insertWord, { 5, QLatin1String(theme) }))
            return false;
    }
    for (const char *color : kColors) {
        if (!w.exec(insertWord, { 6, QLatin1String(color) }))
            return false;
    }
    return true;
}

// Who exhibits where is also recorded in run, for the trade shows' exhibitors.
bool addSupplierTraits(const DirStore &store, const Writer &w, SampleRun &run)
{
    // The map points into the list of places rather than copying it, so that list must stay alive
    // while the map is in use.
    QHash<QString, const ZipPlace *> places;
    for (const ZipPlace &z : ZipPlaces::all())
        places.insert(QLatin1String(z.zip), &z);
    const QString insert = QStringLiteral(
        "INSERT INTO supplier_traits (supplier_id, options, excluded, latitude, longitude)"
        " VALUES (?, ?, ?, ?, ?)");
    // An unknown zip finds a null pointer and gives 0, 0, the same values as a supplier left
    // without a location on purpose.
    const auto placeOf = [&places](const QString &zip) {
        const ZipPlace *place = places.value(zip);
        return place ? QVariantList { place->latitude, place->longitude }
                     : QVariantList { 0.0, 0.0 };
    };
    for (const FixedTraits &t : kFixedTraits) {
        if (!w.exec(insert,
                    QVariantList { t.supplierId, t.options, 0 } + placeOf(QLatin1String(t.zip))))
            return false;
    }
    QRandomGenerator rng = stream(run.seed, Section::SupplierTraits);
    QList<int> shows;
    // A show listed more than once is kept once, at its first place. The order matters, since the
    // first and last shows are singled out below.
    for (const HomeListItem &item : store.homeList(HomeList::TradeShows)) {
        if (!shows.contains(item.ref.toInt()))
            shows.append(item.ref.toInt());
    }
    const QString exhibit
        = QStringLiteral("INSERT INTO show_exhibitors (show_id, supplier_id) VALUES (?, ?)");
    // Keeps run.exhibits and the table in step; add exhibitors through here rather than by a
    // separate insert.
    const auto exhibitAt = [&](int show, int supplierId) {
        run.exhibits.append({ show, supplierId });
        return w.exec(exhibit, { show, supplierId });
    };
    // Acme exhibits at the first show of the list and at the last.
    if (!shows.isEmpty() && !exhibitAt(shows.first(), SampleRun::kAcmeSupplier))
        return false;
    // With a single show the first is also the last, and the size check keeps Acme from being
    // entered there twice.
    if (shows.size() > 1 && !exhibitAt(shows.last(), SampleRun::kAcmeSupplier))
        return false;
    for (qsizetype n = 0; n < run.suppliers.size(); ++n) {
        const SampleRun::Supplier &s = run.suppliers.at(n);
        int options = 0;
        const auto maybe = [&rng, &options](int bit, quint32 oneIn) {
            if (rng.bounded(oneIn) == 0)
                options |= bit;
        };
        maybe(UnionMade, 6);
        maybe(NaftaProficient, 4);
        maybe(MinorityOwned, 8);
        // Two suppliers in three take credit cards.
        if (rng.bounded(3u) != 0)
            options |= CreditCards;
        const bool excluded = rng.bounded(25u) == 0;
        // A few suppliers have no location on file (as if their address could not be
        // placed): the proximity sort puts them last and a radius search leaves them out.
        const bool placed = n % kUnplacedSupplierEvery != kUnplacedSupplierEvery - 1;
        if (!w.exec(insert,
                    QVariantList { s.supplierId, options, excluded ? 1 : 0 }
                        + (placed ? placeOf(s.zip) : QVariantList { 0.0, 0.0 })))
            return false;
        // An empty show list skips the draws as well, which also keeps bounded() from being asked
        // for a range of 0.
        if (!shows.isEmpty() && rng.bounded(3u) == 0) {
            const int show = shows.at(int(rng.bounded(quint32(shows.size()))));
            if (!exhibitAt(show, s.supplierId))
                return false;
        }
    }
    return true;
}

} // namespace

// The trade shows' home list must already be in the store and run.suppliers filled, as both are
// read here. Exhibits are added to run along the way. The categories map gives the id for a
// category's name, and a name it lacks gets 0.
bool CatalogSampler::populate(DirStore &store, SampleRun &run, const QList<ProductRow> &products,
                              const QHash<QString, int> &categories)
{
    const Writer w(store);
    if (!addLists(w) || !addSupplierTraits(store, w, run))
        return false;
    QHash<int, const FixedDetails *> fixed;
    for (const FixedDetails &f : kFixedDetails)
        fixed.insert(f.productId, &f);
    QRandomGenerator rng = stream(run.seed, Section::ProductDetails);
    // This stream carries on into the growth loop, so the ranges of the extra products depend on
    // how many products came before them.
    QRandomGenerator ranges = stream(run.seed, Section::ProductionRanges);
    ProductRecordSampler records(store, run.seed);
    if (!records.addPreferredMarks())
        return false;
    for (const ProductRow &p : products) {
        const int categoryIndex = categoryIndexOf(p.category);
        const int categoryId = categories.value(p.category);
        // Every product draws, the fixed ones too, so that a change to one fixed product's
        // details leaves the others' draws alone.
        ProductDetailsRow d = drawDetails(rng, p, categoryIndex, categoryId);
        drawUpperDays(ranges, d);
        if (const FixedDetails *f = fixed.value(p.productId)) {
            // Starts from a blank row so that nothing drawn stays behind: 500003 sets two breaks
            // and would otherwise keep a drawn third or fourth.
            d = ProductDetailsRow {};
            d.productId = p.productId;
            d.categoryId = categoryId;
            d.keywords = p.name + u' ' + QLatin1String(f->keywords);
            d.themes = QLatin1String(f->themes);
            d.colors = QLatin1String(f->colors);
            d.priceCode = QString(QChar::fromLatin1(f->priceCode));
            // 500003 has 0 as its third quantity and so gets two breaks, 144 and 288. The price
            // code is set just above because setPrices reads it.
            setPrices(d, f->quantities, f->prices, f->quantities[2] > 0 ? 3 : 2);
            d.popularity = f->popularity;
            d.stdDays = f->stdDays;
            d.rushDays = f->rushDays;
            d.upperDays = f->upperDays;
            d.decoration = QLatin1String(f->decoration);
            d.origin = QLatin1String(f->origin);
            d.compliance = QLatin1String(f->compliance);
            d.catalogPage = QLatin1String(f->catalogPage);
            d.options = f->options;
        }
        // The records are made from the final row, after a fixed product's values have replaced
        // the drawn ones.
        if (!w.details(d) || !records.add(p, d))
            return false;
    }
    // The catalog grows with the scale, on the generated suppliers.
    if (run.suppliers.isEmpty())
        return true;
    const ProductStore store2(store);
    QRandomGenerator growth = stream(run.seed, Section::CatalogGrowth);
    // The number grows in step with the scale up to kGrowthScaleLimit and then stays level.
    const int count = kGrowthPerScale * qMin(run.scale, kGrowthScaleLimit);
    for (int n = 0; n < count; ++n) {
        const SampleRun::Supplier &s
            = run.suppliers.at(int(growth.bounded(quint32(run.suppliers.size()))));
        ProductRow p;
        // Ids run on without gaps from kFirstGrowthProduct, so the products passed in must not use
        // that range.
        p.productId = kFirstGrowthProduct + n;
        p.supplierId = s.supplierId;
        const int categoryIndex = int(growth.bounded(quint32(std::size(kCategories))));
        p.category = QLatin1String(kCategories[categoryIndex]);
        const QLatin1String word(pick(growth, kProductWords));
        p.name = word + u' ' + p.category;
        // The number has five digits, 10000 to 99999, and is not checked against those already
        // given out.
        p.itemNumber = ProductSampler::itemPrefix(s.lineName) + u'-'
            + QString::number(10000 + growth.bounded(90000u));
        p.tpc = QString::number(10000000 + growth.bounded(90000000u));
        p.hasPicture = growth.bounded(10u) != 0;
        // Drawn even for a product without a picture, to keep the draws even. A blank picture
        // needs a picture too, so about 0.9 * 0.7 = 63% have one.
        const bool blank = growth.bounded(10u) < 7;
        p.hasBlankPicture = p.hasPicture && blank;
        p.pictureSeed = growth.generate();
        // The details come from the growth stream, not the one used above, so the scale does not
        // affect the products passed in.
        ProductDetailsRow d = drawDetails(growth, p, categoryIndex, categories.value(p.category));
        drawUpperDays(ranges, d);
        if (!store2.insertProduct(p) || !w.details(d) || !records.add(p, d))
            return false;
    }
    return true;
}
