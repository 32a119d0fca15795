// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/suppliersampler.h"

#include "dirserver/areas/suppliers/fixedsupplierdetails.h"
#include "dirserver/areas/suppliers/ownsupplierstore.h"
#include "dirserver/areas/suppliers/supplierdetailsampler.h"
#include "dirserver/areas/suppliers/supplierratingstore.h"
#include "dirserver/areas/suppliers/suppliersearchindex.h"
#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace SampleWords;

// Fills the store with sample suppliers and what the sample accounts keep about them. populate()
// runs the steps in a fixed order and stops at the first that fails. addSuppliers() comes first
// and leaves two lists for later steps: the rows, which the histories use, and run.suppliers, from
// which the preference groups and random own ratings are drawn. The random steps here take their
// draws from streams made from the run's seed and a section, so the order of draws within a step
// decides the data it makes.
static_assert(SupplierSampler::kFirstListedSupplier
                      + SupplierSampler::kListedSuppliersPerScaleStep
                          * (SupplierSampler::kListedScaleLimit - 1)
                  <= SampleRun::kTestOnlySupplier,
              "the listed suppliers' numbers reach the test-only supplier's");
// Both checks compare the first number after a range with the start of the next, so equality is
// allowed: the last new supplier is then one below the first filler. Overlapping ranges would give
// two suppliers the same number.
static_assert(SampleRun::kFirstNewSupplier + SampleRun::kNewSupplierNumbers
                  <= SupplierSampler::kFirstFillerSupplier,
              "the home page's new suppliers' numbers reach the fillers'");

// The pricing, rights, graded reports, own ratings and history below refer to this supplier by the
// same constant, so its row must be inserted along with them.
SupplierRow acme()
{
    SupplierRow s;
    s.supplierId = SupplierSampler::kAcmeSupplier;
    s.companyName = QStringLiteral("Acme Sample Promotions");
    s.lineName = QStringLiteral("ACME PROMO");
    s.owner = QStringLiteral("Pat Acme");
    s.contact = QStringLiteral("Robin Lee");
    s.mailAddress = QStringLiteral("1200 Commerce Dr");
    s.mailCity = QStringLiteral("Chicago");
    s.mailState = QStringLiteral("IL");
    s.mailZip = QStringLiteral("60601");
    s.mailCountry = QStringLiteral("US");
    s.phone = QStringLiteral("(312) 555-0142");
    s.tollFreePhone = QStringLiteral("(800) 555-0142");
    s.fax = QStringLiteral("(312) 555-0143");
    s.tollFreeFax = QStringLiteral("(800) 555-0143");
    s.currencyCode = QStringLiteral("USD");
    s.ppaiNumber = QStringLiteral("100101");
    s.upic = QStringLiteral("ACMEPR");
    s.email = QStringLiteral("sales@acme-sample.example.com");
    s.web = QStringLiteral("www.acme-sample.example.com");
    // In the order of SupplierRow::Rating; Decoration has no grade. The overall count is the sum
    // of the others: 5 + 3 + 1 + 0 + 3 = 12.
    s.ratings = { { { QStringLiteral("A"), 12 },
                    { QStringLiteral("A+"), 5 },
                    { QStringLiteral("B"), 3 },
                    { QStringLiteral("A"), 1 },
                    { QString(), 0 },
                    { QStringLiteral("B"), 3 } } };
    return s;
}

// The sparse one of the fixed suppliers: no contact, so the owner stands in, no toll-free numbers
// and no ratings, so its grades stay empty with a count of 0.
SupplierRow northwind()
{
    SupplierRow s;
    s.supplierId = SupplierSampler::kNorthwindSupplier;
    s.companyName = QStringLiteral("Northwind Imprints");
    s.lineName = QStringLiteral("NORTHWIND");
    s.owner = QStringLiteral("Dana North");
    s.mailAddress = QStringLiteral("77 Harbor Way");
    s.mailCity = QStringLiteral("Boston");
    s.mailState = QStringLiteral("MA");
    s.mailZip = QStringLiteral("02108");
    s.mailCountry = QStringLiteral("US");
    s.phone = QStringLiteral("(617) 555-0177");
    s.fax = QStringLiteral("(617) 555-0178");
    s.currencyCode = QStringLiteral("USD");
    s.ppaiNumber = QStringLiteral("100102");
    s.upic = QStringLiteral("NORTHW");
    s.email = QStringLiteral("orders@northwind.example.com");
    s.web = QStringLiteral("www.northwind.example.com");
    return s;
}

// The Canadian case among the fixed suppliers: country CANADA, prices in CAD and a PPPC number,
// which the other two lack.
SupplierRow mapleLeaf()
{
    SupplierRow s;
    s.supplierId = SupplierSampler::kMapleLeafSupplier;
    s.companyName = QStringLiteral("Maple Leaf Specialties");
    s.lineName = QStringLiteral("MAPLE LEAF");
    s.owner = QStringLiteral("Jean Tremblay");
    s.contact = QStringLiteral("Marie Roy");
    s.mailAddress = QStringLiteral("450 King St W");
    s.mailCity = QStringLiteral("Toronto");
    s.mailState = QStringLiteral("ON");
    s.mailZip = QStringLiteral("M5V 2T6");
    s.mailCountry = QStringLiteral("CANADA");
    s.phone = QStringLiteral("(416) 555-0110");
    s.tollFreePhone = QStringLiteral("(888) 555-0110");
    s.fax = QStringLiteral("(416) 555-0111");
    s.currencyCode = QStringLiteral("CAD");
    s.ppaiNumber = QStringLiteral("100103");
    s.upic = QStringLiteral("MAPLEL");
    s.pppcNumber = QStringLiteral("2003");
    s.email = QStringLiteral("info@maple-leaf.example.com");
    s.web = QStringLiteral("www.maple-leaf.example.com");
    // Set by name, which leaves the other four categories empty. The two reports for Delivery are
    // also the two of the overall count.
    s.ratings[SupplierRow::Overall] = { QStringLiteral("B"), 2 };
    s.ratings[SupplierRow::Delivery] = { QStringLiteral("B"), 2 };
    return s;
}

// For tests of the client's refusals: its media are hostile, and it has no e-mail address
// (docs/protocol.md).
SupplierRow testOnly()
{
    SupplierRow s;
    s.supplierId = SampleRun::kTestOnlySupplier;
    s.companyName = QStringLiteral("Hostile Media Test Supplier");
    s.lineName = QStringLiteral("TEST ONLY");
    s.owner = QStringLiteral("Tess Tonly");
    s.mailAddress = QStringLiteral("1 Test Way");
    s.mailCity = QStringLiteral("Columbus");
    s.mailState = QStringLiteral("OH");
    s.mailZip = QStringLiteral("43215");
    s.mailCountry = QStringLiteral("US");
    s.phone = QStringLiteral("(614) 555-0199");
    s.currencyCode = QStringLiteral("USD");
    // No e-mail address on file: a note to it is refused (command 1033).
    s.web = QStringLiteral("www.hostile-media.example.com");
    return s;
}

// The sample accounts' own pricing (demo 10001, demo9 10009).
const SupplierPricing kSamplePricing[] = {
    { 10001, SupplierSampler::kAcmeSupplier, "P", 10, "X", 0, false, {}, {} },
    { 10001,
      SupplierSampler::kMapleLeafSupplier,
      {},
      0,
      {},
      0,
      true,
      "Net 30 terms",
      "Net 30 days from the invoice date; 2% off when paid within 10 days.\n"
      "Freight prepaid on orders over $1,000." },
    { 10009, SupplierSampler::kAcmeSupplier, "L", 5, "Q", 15, false, {}, {} },
};

QString personName(QRandomGenerator &rng)
{
    // Two statements, because the order in which the operands of one expression are evaluated is
    // not fixed, and the first name must take the first draw.
    const QLatin1String first(pick(rng, kFirstNames));
    const QLatin1String last(pick(rng, kLastNames));
    return first + u' ' + last;
}

QString tollFree(QRandomGenerator &rng)
{
    return phoneNumber(rng, "800");
}

// Each draw moves the shared stream on, so adding, removing or reordering one changes the rest of
// this supplier and those generated after it. The line name drops the last word of the company
// name, so "Blue Ridge Inc." gives "BLUE RIDGE", and a name of one word gives an empty one.
SupplierRow generatedSupplier(QRandomGenerator &rng, int supplierId, const QString &companyName)
{
    SupplierRow s;
    s.supplierId = supplierId;
    s.companyName = companyName;
    // The company name without its "Inc.", "LLC" ...
    s.lineName = companyName.section(u' ', 0, -2).toUpper();
    s.owner = personName(rng);
    // About one supplier in four has no contact, which means that the owner is the contact.
    if (rng.bounded(4) != 0)
        s.contact = personName(rng);
    // This one draw settles the country, the currency, the choice of places and whether there is a
    // PPPC number, so that they agree with each other.
    const bool canadian = rng.bounded(8) == 0;
    const Place &place = canadian ? pick(rng, kCanadianPlaces) : pick(rng, kPlaces);
    // From 100 to 9999. Drawn in a statement of its own so that it comes before the street's draw.
    const quint32 houseNumber = 100 + rng.bounded(9900);
    s.mailAddress = QString::number(houseNumber) + u' ' + QLatin1String(pick(rng, kStreets));
    s.mailCity = QLatin1String(place.city);
    s.mailState = QLatin1String(place.state);
    s.mailZip = QLatin1String(place.zip);
    s.mailCountry = canadian ? QStringLiteral("CANADA") : QStringLiteral("US");
    s.currencyCode = canadian ? QStringLiteral("CAD") : QStringLiteral("USD");
    s.phone = phoneNumber(rng, place.areaCode);
    if (rng.bounded(2) != 0)
        s.tollFreePhone = tollFree(rng);
    s.fax = phoneNumber(rng, place.areaCode);
    if (rng.bounded(4) == 0)
        s.tollFreeFax = tollFree(rng);
    s.ppaiNumber = QString::number(100000 + rng.bounded(900000));
    // "BLUE RIDGE" with a draw of 7 gives "BLUE07": the spaces go first, then up to four letters
    // and two digits with a leading zero. Nothing here makes the code unique.
    QString letters = s.lineName;
    letters.remove(u' ');
    s.upic = letters.left(4) + QStringLiteral("%1").arg(rng.bounded(100), 2, 10, QLatin1Char('0'));
    if (canadian)
        s.pppcNumber = QString::number(1000 + rng.bounded(9000));
    const QString domain = domainOf(companyName);
    s.email = QStringLiteral("sales@") + domain;
    s.web = QStringLiteral("www.") + domain;
    // The overall rating counts the reports of every category.
    int reports = 0;
    // Starts after Overall, which is filled below from the sum. About one category in four is left
    // without a grade; the others get 1 to 30 reports.
    for (int n = SupplierRow::CustomerService; n <= SupplierRow::Problems; ++n) {
        if (rng.bounded(4) == 0)
            continue;
        const int count = 1 + int(rng.bounded(30));
        s.ratings[n] = { QLatin1String(pick(rng, kGrades)), count };
        reports += count;
    }
    // The count is the sum, but the grade is a draw of its own, not an average of the categories.
    // Without reports the overall grade stays empty, and addRatingHistories() skips the supplier.
    if (reports > 0)
        s.ratings[SupplierRow::Overall] = { QLatin1String(pick(rng, kGrades)), reports };
    return s;
}

} // namespace

// The && chain keeps the order and skips the remaining steps after a failure; rows already
// inserted are not taken back here. The search index is built last, when the steps before it have
// inserted their rows.
bool SupplierSampler::populate(DirStore &store, SampleRun &run)
{
    QList<SupplierRow> made;
    return addSuppliers(store, run, made) && addListedSuppliers(store, run)
        && addPrefGroups(store, run) && addOwnRatings(store, run)
        && SupplierDetailSampler::populate(store, run, made) && addRatingsAndRights(store)
        && addRatingHistories(store, run, made) && SupplierSearchIndex::build(store);
}

// These suppliers go into neither run.suppliers nor the list of rows, so the groups, own ratings
// and histories made in the other steps do not cover them.
bool SupplierSampler::addListedSuppliers(DirStore &store, SampleRun &run)
{
    const SupplierStore suppliers(store);
    QRandomGenerator rng = stream(run.seed, Section::ListedSuppliers);
    // Scale 1 gives none, scale 3 two steps' worth, and a scale above the limit counts as the
    // limit. That cap is what the first static_assert relies on to keep the numbers below the
    // test-only supplier's.
    const int listed = kListedSuppliersPerScaleStep * (std::min(run.scale, kListedScaleLimit) - 1);
    run.listedSuppliers = listed;
    for (int n = 0; n < listed; ++n) {
        const QString name = companyName(rng);
        if (!suppliers.insertSupplier(generatedSupplier(rng, kFirstListedSupplier + n, name)))
            return false;
    }
    return true;
}

bool SupplierSampler::addRatingsAndRights(DirStore &store)
{
    const OwnSupplierStore own(store);
    // demo may change everything at Acme and only the catalog pricing at Maple Leaf; Northwind
    // has no rights of its own, so the account's kind decides alone.
    if (!own.insertRights(SampleRun::kDemoAccount, kAcmeSupplier, { true, true, true, true })
        || !own.insertRights(SampleRun::kDemoAccount, kMapleLeafSupplier,
                             { false, false, true, false }))
        return false;

    // The sample accounts' graded ratings, which the published grades already count (their
    // own ratings for the product list's sort say they rated these suppliers). Acme's are of
    // the month before this one, so they are current and fall on its last history value.
    const QDate today = QDate::currentDate();
    // The dates hang on today, so the data looks equally recent whenever it is made. On 20 March
    // this is 1 March and lastMonth is 1 February, which dates the two Acme reports below 5 and 10
    // February.
    const QDate firstOfMonth(today.year(), today.month(), 1);
    const QDate lastMonth = firstOfMonth.addMonths(-1);
    struct Seeded
    {
        int companyId;
        int supplierId;
        RatingReport report;
    };
    // Grades are indexes from 0 for A+ to 5 for F, with 6 for N/A, so { 1, 2, 0, 6, 2 } reads A,
    // B, A+, N/A, B. They fit the published grades of the fixed suppliers above, which count these
    // reports.
    const Seeded seeded[] = {
        { SampleRun::kDemoAccount,
          kAcmeSupplier,
          { { 1, 2, 0, 6, 2 },
            true,
            QStringLiteral("Great rush service on the spring mugs."),
            lastMonth.addDays(4) } },
        { SampleRun::kDemoAccount,
          kMapleLeafSupplier,
          { { 6, 2, 6, 6, 6 }, false, {}, today.addMonths(-kMapleLeafRatedMonthsAgo) } },
        { kDemo9Account, kAcmeSupplier, { { 6, 3, 0, 6, 2 }, false, {}, lastMonth.addDays(9) } },
    };
    const SupplierRatingStore ratings(store);
    // The last argument marks the report as already counted. Without it the report would be added
    // to published grades that include it.
    for (const Seeded &s : seeded) {
        if (!ratings.saveReport(s.companyId, s.supplierId, s.report, true))
            return false;
    }
    // The C locale keeps the digits plain whatever the system's language, as the "yyyy-MM" month
    // of insertHistory() needs.
    const auto monthOf
        = [](const QDate &day) { return QLocale::c().toString(day, QStringLiteral("yyyy-MM")); };
    // Acme rises over the year and jumps in the last month: its trend is up.
    const int acme[kAcmeHistoryMonths] = { 52, 55, 54, 58, 61, 60, 64, 66, 68, 70, 72, 88 };
    // Oldest first: index 0 is kAcmeHistoryMonths months back and the last index is the month
    // before this one. trendOf() sets the final 88 against the mean of 68, 70 and 72, which is 70,
    // hence up.
    for (int n = 0; n < kAcmeHistoryMonths; ++n) {
        if (!ratings.insertHistory(
                kAcmeSupplier, monthOf(firstOfMonth.addMonths(n - kAcmeHistoryMonths)), acme[n]))
            return false;
    }
    // A single value, in the month of demo's report and equal to the 60 points of its B. One value
    // is too few for a trend.
    return ratings.insertHistory(kMapleLeafSupplier,
                                 monthOf(today.addMonths(-kMapleLeafRatedMonthsAgo)), 60);
}

bool SupplierSampler::addRatingHistories(DirStore &store, const SampleRun &run,
                                         const QList<SupplierRow> &suppliers)
{
    const SupplierRatingStore ratings(store);
    QRandomGenerator rng = stream(run.seed, Section::RatingHistories);
    const QDate today = QDate::currentDate();
    const QDate firstOfMonth(today.year(), today.month(), 1);
    for (const SupplierRow &s : suppliers) {
        const SupplierRating &overall = s.ratings[SupplierRow::Overall];
        // An empty grade gives -1 and is skipped below, as are suppliers with fewer than two
        // reports. A skipped supplier takes no draws from the stream.
        const int grade = SupplierRatingStore::letterPoints(overall.grade);
        // The fixed suppliers' histories are fixed (above).
        if (FixedSupplierDetails::profile(s.supplierId) || overall.count < 2 || grade < 0)
            continue;
        // Monthly values that wander about the grade the reports average, up to last month.
        const int months = kMinHistoryMonths
            + int(rng.bounded(quint32(kMaxHistoryMonths - kMinHistoryMonths + 1)));
        // Starts within 10 points of the grade. It may lie outside the scale, such as 110 for an
        // A+, but it is not stored before the clamp in the loop.
        int value = grade + int(rng.bounded(21u)) - 10;
        for (int n = 0; n < months; ++n) {
            // Each month moves by -6 to 6 and is pulled back by a quarter of the distance to the
            // grade. With grade 80, value 60 and step 3 the next value is 60 + 3 + 5 = 68. The
            // division drops the fraction, so less than 4 points away there is no pull.
            const int step = int(rng.bounded(13u)) - 6;
            value = std::clamp(value + step + (grade - value) / 4, 0, 100);
            if (!ratings.insertHistory(s.supplierId,
                                       QLocale::c().toString(firstOfMonth.addMonths(n - months),
                                                             QStringLiteral("yyyy-MM")),
                                       value))
                return false;
        }
    }
    return true;
}

bool SupplierSampler::addOwnRatings(DirStore &store, const SampleRun &run)
{
    struct Fixed
    {
        int companyId;
        int supplierId;
        int rating;
    };
    // The fixed suppliers are not added to run.suppliers, so their ratings are set here and the
    // random loop below does not repeat them.
    const Fixed fixed[] = {
        { SampleRun::kDemoAccount, kAcmeSupplier, 850 },
        { SampleRun::kDemoAccount, kMapleLeafSupplier, 420 },
        { kDemo9Account, kAcmeSupplier, 300 },
        { kDemo9Account, kMapleLeafSupplier, 900 },
    };
    const SupplierStore suppliers(store);
    for (const Fixed &f : fixed) {
        // demo rated Maple Leaf long ago: its record says the rating is outdated.
        const bool outdated
            = f.companyId == SampleRun::kDemoAccount && f.supplierId == kMapleLeafSupplier;
        if (!suppliers.insertOwnRating(f.companyId, f.supplierId, f.rating, outdated))
            return false;
    }
    // The ages have their own stream, so drawing them does not shift which suppliers are rated or
    // how high.
    QRandomGenerator rng = stream(run.seed, Section::OwnRatings);
    QRandomGenerator ages = stream(run.seed, Section::OwnRatingAges);
    for (const int account : { SampleRun::kDemoAccount, kDemo9Account }) {
        for (const SampleRun::Supplier &supplier : run.suppliers) {
            // Both values are drawn before the test, so every supplier uses two draws, rated or
            // not. About one in three is rated, from 1 to 999.
            const bool rated = rng.bounded(3) == 0;
            const int rating = 1 + int(rng.bounded(999));
            if (!rated)
                continue;
            // Drawn for rated suppliers only; about one rating in four is outdated.
            const bool outdated = ages.bounded(4) == 0;
            if (!suppliers.insertOwnRating(account, supplier.supplierId, rating, outdated))
                return false;
        }
    }
    return true;
}

// Every supplier inserted here goes into rows, but only the home list's and the fillers go into
// run.suppliers. Later steps choose between the two lists, so a new kind of supplier has to be
// added to the right ones.
bool SupplierSampler::addSuppliers(DirStore &store, SampleRun &run, QList<SupplierRow> &rows)
{
    // Only the numbers already taken from the home list; not the list of rows that populate()
    // calls by the same name.
    QList<int> made;
    const SupplierStore suppliers(store);
    for (const SupplierRow &fixed : { acme(), northwind(), mapleLeaf() }) {
        if (!suppliers.insertSupplier(fixed))
            return false;
        rows.append(fixed);
    }
    QRandomGenerator rng = stream(run.seed, Section::Suppliers);
    // The home list must be in the store before this runs, since its entries supply the numbers
    // and names. An entry whose reference is not a number would give supplier 0.
    for (const HomeListItem &item : store.homeList(HomeList::NewSuppliers)) {
        // Generated before the check for duplicates, so a repeated entry still uses up its draws.
        // Moving the check ahead of this would change the suppliers after it.
        SupplierRow s = generatedSupplier(rng, item.ref.toInt(), item.name);
        s.newSupplier = true;
        // The list may name one number twice: the first entry makes the supplier.
        if (made.contains(s.supplierId))
            continue;
        if (!suppliers.insertSupplier(s))
            return false;
        made.append(s.supplierId);
        rows.append(s);
        run.suppliers.append({ s.supplierId, s.lineName, s.mailState, s.mailZip });
    }
    // Grows in step with the scale, without the cap the listed suppliers have. The numbers run on
    // without gaps from kFirstFillerSupplier.
    const int fillers = kFillerSuppliersPerScale * run.scale;
    for (int n = 0; n < fillers; ++n) {
        const QString name = companyName(rng);
        const SupplierRow s = generatedSupplier(rng, kFirstFillerSupplier + n, name);
        if (!suppliers.insertSupplier(s))
            return false;
        rows.append(s);
        run.suppliers.append({ s.supplierId, s.lineName, s.mailState, s.mailZip });
    }
    // Not in run.suppliers: no products, traits, groups or ratings of its own.
    if (!suppliers.insertSupplier(testOnly()))
        return false;
    // Kept in rows all the same, so the detail sampler receives it with the others.
    // addRatingHistories() passes over it because it has no reports.
    rows.append(testOnly());
    for (const SupplierPricing &pricing : kSamplePricing) {
        if (!suppliers.insertPricing(pricing))
            return false;
    }
    return true;
}

bool SupplierSampler::addPrefGroups(DirStore &store, const SampleRun &run)
{
    const SupplierStore suppliers(store);
    QRandomGenerator rng = stream(run.seed, Section::PrefGroups);
    // The three fixed suppliers are named here because run.suppliers does not hold them.
    std::vector<int> pool = { kAcmeSupplier, kNorthwindSupplier, kMapleLeafSupplier };
    for (const SampleRun::Supplier &supplier : run.suppliers)
        pool.push_back(supplier.supplierId);
    // An account keeps a supplier in one group: each takes distinct suppliers from the front
    // of a shuffled pool. Fisher-Yates from the back, j = rng.bounded(i + 1) for each i; the
    // pool grows with the scale and so does the shuffle of every filler, so the draws are
    // taken in one call and bounded as bounded() does (the same stream gives the same order).
    std::vector<int> ids;
    // Declared outside the lambda so that the memory is reused from one shuffle to the next.
    std::vector<quint32> draws;
    // Returns a reference to ids, which the next call overwrites. The result must be copied, or
    // used up before shuffling again.
    auto shuffled = [&rng, &pool, &ids, &draws]() -> const std::vector<int> & {
        ids = pool;
        if (ids.size() < 2)
            return ids;
        // One draw for each i from the last index down to 1. The return above also keeps size() -
        // 1 from wrapping round on an empty pool.
        draws.resize(ids.size() - 1);
        rng.fillRange(draws.data(), qsizetype(draws.size()));
        auto draw = draws.cbegin();
        // Maps a 32-bit draw to an index from 0 to i: for i = 3 a draw of 2^31 gives 2^31 * 4 /
        // 2^32 = 2, and the largest draw gives 3. The product needs 64 bits.
        for (size_t i = ids.size() - 1; i > 0; --i, ++draw)
            std::swap(ids[i], ids[size_t((quint64(*draw) * (i + 1)) >> 32)]);
        return ids;
    };
    // The supplier name is left empty because it is filled in when a member is read.
    auto add = [&suppliers](int companyId, int group, int supplierId) {
        return suppliers.insertPrefGroupMember({ companyId, group, supplierId, {} });
    };

    // A copy, unlike the reference in the loop below, so later shuffles cannot change it.
    const std::vector<int> demoIds = shuffled();
    // Runs on across the groups, so no supplier lands in two of them. If group 1 takes three,
    // group 2 starts at the fourth. Each group gets 2 to 4 members while the pool lasts.
    size_t next = 0;
    for (int group = 1; group <= kDemoPrefGroups; ++group) {
        const int count = 2 + int(rng.bounded(3));
        for (int n = 0; n < count && next < demoIds.size(); ++n) {
            if (!add(SampleRun::kDemoAccount, group, demoIds.at(next++)))
                return false;
        }
    }
    // Each account gets a fresh shuffle and finishes with it in its own round, so the reference is
    // enough here.
    for (const int account : run.fillerAccounts) {
        const std::vector<int> &fillerIds = shuffled();
        // From none up to kMaxFillerPrefGroupMembers. Each position in the shuffled pool is used
        // once, so the group can be drawn freely from 1 to 5 without putting a supplier in two.
        const size_t count = rng.bounded(kMaxFillerPrefGroupMembers + 1);
        for (size_t n = 0; n < count && n < fillerIds.size(); ++n) {
            const int group = 1 + int(rng.bounded(5));
            if (!add(account, group, fillerIds.at(n)))
                return false;
        }
    }
    return true;
}
