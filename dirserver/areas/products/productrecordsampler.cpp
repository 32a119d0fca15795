// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productrecordsampler.h"

#include "dirserver/areas/products/productstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/productsearchrequest.h"

#include <QDate>

#include <cmath>

namespace {

using namespace SampleWords;

// The trade's codes of SampleWords::kDecorationMethods, in its order.
const char *const kDecorationCodes[]
    = { "SP", "PP", "4CP", "DB", "EB", "EMB", "LE", "DG", "HS", "SB" };
// draw() finds a decoration's code by the index of its method, so the two lists must stay
// parallel. This check catches a missing entry, but not two entries in the wrong order.
static_assert(std::size(kDecorationCodes) == std::size(kDecorationMethods));

const char *const kImprintAreas[] = { "1\" x 2\"", "2\" x 2\"", "2.5\" x 1.5\"", "3\" x 1\"",
                                      "3\" x 3\"", "4\" x 2\"", "1.5\" diameter" };
const char *const kPriceIncludes[]
    = { "One colour imprint in one location", "Imprint in one location", "Blank, no imprint",
        "Full-colour imprint", "Individual poly bag" };
const char *const kPackaging[] = { "Bulk", "Individually poly bagged", "Gift boxed",
                                   "Shrink wrapped in 25s", "Individually boxed." };
const char *const kComments[]
    = { "Colours may vary slightly from the pictures.", "Proofs on request.",
        "Ships from two warehouses.", "Not for use by children under 3." };
// The letters charges are coded with.
const char kChargeCodes[] = { 'V', 'V', 'V', 'G', 'Z' };

// Rounds to two decimals, halves away from zero, so that a mark-up leaves no fractions of a cent:
// 1.99 * 1.2 = 2.388 becomes 2.39.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

// The store is held by reference and must outlive the sampler. The generator moves on with each
// add(), so the same seed gives the same values only when the products come in the same order.
ProductRecordSampler::ProductRecordSampler(const DirStore &store, quint32 seed)
    : m_store(store)
    , m_rng(stream(seed, Section::ProductRecords))
{ }

bool ProductRecordSampler::add(const ProductRow &product, const ProductDetailsRow &details)
{
    // The drawn row is made even where fixed() then replaces it. The stream has moved on by then,
    // so editing the fixed values leaves those of the generated products as they were.
    ProductRecordRow r = draw(m_rng, product, details);
    if (const std::optional<ProductRecordRow> f = fixed(product.productId))
        r = *f;
    return ProductStore(m_store).insertRecord(r);
}

bool ProductRecordSampler::addPreferredMarks() const
{
    // The mark belongs to an account, not to the product, so it goes to its own table and is no
    // part of the row that add() stores.
    return ProductStore(m_store).setPreferred(SampleRun::kDemoAccount, 500002, true);
}

// Turns the generator's next numbers into one row that agrees with the product and its details.
// Several values are drawn before the test of whether the product uses them, so that a change to
// that test does not shift the later draws. The order of the draws decides the result: a new one
// in the middle changes what follows it, here and in later products.
ProductRecordRow ProductRecordSampler::draw(QRandomGenerator &rng, const ProductRow &p,
                                            const ProductDetailsRow &d)
{
    ProductRecordRow r;
    r.productId = p.productId;
    // One product in ten continues on the next page: catalog page "24" gives "25". A page text
    // that is no number counts as 0 and gives "1".
    if (rng.bounded(10u) == 0)
        r.morePages = QString::number(d.catalogPage.toInt() + 1);
    const bool decorated = d.options & SearchOption::Decorated;
    // Drawn for undecorated products too, which then leave it unused.
    const QLatin1String area(pick(rng, kImprintAreas));
    if (decorated) {
        r.imprintArea = area;
        // Looks for the method's name and takes the code at the same index. A decoration that is
        // not in the list leaves the codes empty.
        for (qsizetype n = 0; n < qsizetype(std::size(kDecorationMethods)); ++n) {
            if (d.decoration == QLatin1String(kDecorationMethods[n]))
                r.decorationCodes = QLatin1String(kDecorationCodes[n]);
        }
    }
    // A product without a discount letter has no coded catalog prices: half say so with "K".
    const bool nets = rng.bounded(2u) == 0;
    if (d.priceCode.isEmpty() && nets)
        r.catalogPriceCode = QStringLiteral("K");
    // Half the list prices are the catalog's, the rest a mark-up on them.
    const double markup = rng.bounded(2u) == 0 ? 1.0 : 1.2 + 0.1 * rng.bounded(5u);
    // The factor is 1.0 or one of 1.2 to 1.6, the same for the four columns, so the list prices
    // fall from break to break as the catalog's do. Unused columns stay 0.
    for (int n = 0; n < ProductDetailsRow::kBreaks; ++n)
        r.listPrices[n] = cents(d.catalogPrices[n] * markup);
    r.listPriceCode = d.priceCode.isEmpty() ? QStringLiteral("A") : d.priceCode;
    r.piecesPerUnit = rng.bounded(25u) == 0 ? 12 : 1;
    // One in how many products has the charge, in the order of ProductRecordRow::charges: a setup
    // charge for every second product on average, a die charge for every tenth.
    const quint32 oneIn[ProductRecordRow::kCharges] = { 2, 3, 6, 6, 10, 10, 3 };
    for (int n = 0; n < ProductRecordRow::kCharges; ++n) {
        const bool charged = rng.bounded(oneIn[n]) == 0;
        // 15 to 70 in steps of 5. The amount and the letter are drawn for absent charges as well,
        // so each of the seven takes the same draws whether it applies or not.
        const double amount = 15.0 + 5.0 * rng.bounded(12u);
        const char code = pick(rng, kChargeCodes);
        if (charged) {
            r.charges[n] = amount;
            r.chargeCodes[n] = QChar::fromLatin1(code);
        }
    }
    // Run charges go with the price breaks, so a product without a first break gets none, and the
    // loop below stops at the first quantity of 0.
    if (rng.bounded(3u) == 0 && d.quantities[0] > 0) {
        // The first column gets 0.10 to 0.45, and each later one loses a tenth of that first
        // value: 0.40 gives 0.40, 0.36, 0.32 and 0.28.
        const double first = 0.10 + 0.05 * rng.bounded(8u);
        for (int n = 0; n < ProductDetailsRow::kBreaks && d.quantities[n] > 0; ++n)
            r.runCharges[n] = cents(first * (1.0 - 0.1 * n));
        r.runChargeCode = r.listPriceCode;
    }
    r.priceIncludes = QLatin1String(pick(rng, kPriceIncludes));
    r.packaging = QLatin1String(pick(rng, kPackaging));
    // 25 to 500 pieces, in steps of 25.
    r.unitsPerCarton = 25 * (1 + int(rng.bounded(20u)));
    // 5.0 to 39.5 in half pounds.
    r.cartonWeight = 5.0 + 0.5 * rng.bounded(70u);
    if (rng.bounded(3u) == 0)
        r.comment = QLatin1String(pick(rng, kComments));
    // The variants on offer follow the pictures, but a few products offer none or the blank
    // one only.
    const quint32 variants = rng.bounded(12u);
    // Of the twelve possible draws, 0 leaves the variants empty and 1 gives "B"; the other ten
    // follow the product's pictures. Without a picture the variants stay empty whatever was drawn.
    if (p.hasPicture) {
        r.pictureVariants = variants == 0 ? QString()
            : variants == 1               ? QStringLiteral("B")
            : p.hasBlankPicture           ? QStringLiteral("LB")
                                          : QStringLiteral("L");
    }
    r.advertised = rng.bounded(12u) == 0;
    // Days stop at 28, which exists in every month. The date is drawn for unverified products too.
    const QString verifiedOn = QDate(2025, 1 + int(rng.bounded(12u)), 1 + int(rng.bounded(28u)))
                                   .toString(QStringLiteral("M/d/yyyy"));
    if (d.options & SearchOption::Verified)
        r.verifiedOn = verifiedOn;
    r.endUsers = rng.bounded(2u) == 0;
    return r;
}

// Builds the row from constants and takes nothing from the generator. Fields that a case does not
// set keep the defaults of ProductRecordRow, such as one piece per unit and no charge. An empty
// result tells add() to keep the drawn row.
std::optional<ProductRecordRow> ProductRecordSampler::fixed(int productId)
{
    ProductRecordRow r;
    r.productId = productId;
    // Sets amount and letter together, so that no charge is left without its code.
    const auto charge = [&r](int n, double amount, const char *code) {
        r.charges[n] = amount;
        r.chargeCodes[n] = QLatin1String(code);
    };
    // Indexes into charges and chargeCodes. Their order must stay that of ProductRecordRow, which
    // the record and the table columns share: Setup is 0, AddColor is 6.
    enum { Setup, RepeatSetup, Screen, Plate, Die, Tooling, AddColor };
    switch (productId) {
    case 500001: // everything filled
        r.imprintArea = QStringLiteral("3\" W x 2.5\" H");
        r.decorationCodes = QStringLiteral("SP1");
        // Three columns are filled and the fourth stays 0; the columns must match the price breaks
        // the product gets in its details.
        r.listPrices[0] = 3.25;
        r.listPrices[1] = 2.75;
        r.listPrices[2] = 2.40;
        r.listPriceCode = QStringLiteral("C");
        charge(Setup, 55.0, "V");
        charge(RepeatSetup, 27.5, "V");
        charge(Plate, 18.0, "V");
        charge(AddColor, 40.0, "V");
        r.runCharges[0] = 0.20;
        r.runCharges[1] = 0.18;
        r.runCharges[2] = 0.15;
        r.runChargeCode = QStringLiteral("C");
        r.priceIncludes = QStringLiteral("One colour imprint in one location");
        r.packaging = QStringLiteral("Individually boxed");
        r.unitsPerCarton = 36;
        r.cartonWeight = 28.5;
        r.comment = QStringLiteral("Dishwasher safe on the top rack.");
        r.pictureVariants = QStringLiteral("LB");
        r.advertised = true;
        r.verifiedOn = QStringLiteral("3/2/2026");
        return r;
    case 500002: // nets only: the catalog prints no coded prices
        r.morePages = QStringLiteral("25");
        r.imprintArea = QStringLiteral("2\" x 0.25\"");
        r.decorationCodes = QStringLiteral("LE");
        r.catalogPriceCode = QStringLiteral("K");
        r.listPrices[0] = 1.95;
        r.listPrices[1] = 1.60;
        r.listPrices[2] = 1.35;
        r.listPriceCode = QStringLiteral("C");
        charge(Setup, 45.0, "V");
        r.priceIncludes = QStringLiteral("Laser engraving on the barrel");
        r.packaging = QStringLiteral("Gift boxed.");
        r.unitsPerCarton = 250;
        r.cartonWeight = 9.5;
        r.pictureVariants = QStringLiteral("L");
        r.verifiedOn = QStringLiteral("11/14/2025");
        r.endUsers = true;
        return r;
    case 500003: // priced by the dozen, list prices as the catalog's
        r.imprintArea = QStringLiteral("4\" x 2.25\"");
        r.decorationCodes = QStringLiteral("EMB");
        r.listPrices[0] = 6.50;
        r.listPrices[1] = 5.75;
        r.listPriceCode = QStringLiteral("D");
        // The default is 1; 12 makes the prices those of a dozen.
        r.piecesPerUnit = 12;
        // A net charge beside coded prices: the publisher warns about the charges alone.
        charge(Tooling, 60.0, "K");
        r.runCharges[0] = 0.75;
        r.runCharges[1] = 0.60;
        r.runChargeCode = QStringLiteral("D");
        r.priceIncludes = QStringLiteral("Embroidery up to 7,000 stitches on the front");
        r.packaging = QStringLiteral("Poly bagged");
        r.unitsPerCarton = 144;
        r.cartonWeight = 18.0;
        r.comment = QStringLiteral("Adjustable strap; one size fits most.");
        r.endUsers = true;
        return r;
    case 500004: // nets only, list prices uncoded too; the blank picture only on offer
        r.imprintArea = QStringLiteral("2\" x 3\"");
        r.decorationCodes = QStringLiteral("PP");
        r.catalogPriceCode = QStringLiteral("K");
        r.listPrices[0] = 5.95;
        r.listPrices[1] = 4.95;
        r.listPriceCode = QStringLiteral("K");
        charge(Setup, 45.0, "V");
        charge(RepeatSetup, 22.5, "V");
        charge(AddColor, 35.0, "V");
        r.runCharges[0] = 0.25;
        r.runCharges[1] = 0.20;
        r.runChargeCode = QStringLiteral("C");
        r.priceIncludes = QStringLiteral("One colour pad print");
        r.packaging = QStringLiteral("Bulk");
        r.unitsPerCarton = 100;
        r.cartonWeight = 22.0;
        r.comment = QStringLiteral("Hand wash recommended.");
        r.pictureVariants = QStringLiteral("B");
        r.verifiedOn = QStringLiteral("1/15/2026");
        r.endUsers = true;
        return r;
    default:
        return std::nullopt;
    }
}
