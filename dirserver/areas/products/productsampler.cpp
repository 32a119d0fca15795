// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productsampler.h"

#include "dirserver/areas/products/catalogsampler.h"
#include "dirserver/areas/products/productstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include <QHash>
#include <QSet>

namespace {

using namespace SampleWords;

// Fills the store with the sample catalog's categories and products. populate() first gives each
// category a number, then inserts the fixed products below and after them the generated ones,
// supplier by supplier. The numbers and rows made on the way are collected and handed to
// CatalogSampler, which is why it comes last. Categories and products draw from separate streams
// of the run's seed, so a change in the draws of one does not disturb the other. The first failed
// insert ends the work with false.
struct FixedProduct
{
    int productId;
    int supplierId;
    const char *itemNumber;
    const char *name;
    const char *tpc;
    const char *category;
    bool hasPicture;
    bool hasBlankPicture;
    quint32 pictureSeed;
};

// These numbers lie below kFirstGeneratedProduct, so the counted-up ones cannot meet them.
const FixedProduct kFixedProducts[] = {
    { 500001, SampleRun::kAcmeSupplier, "AC-1001", "Classic Mugs", "5000011", "Mugs", true, true,
      11 },
    { 500002, SampleRun::kAcmeSupplier, "AC-1002", "Executive Pens", "5000022", "Pens", true, false,
      22 },
    { 500003, SampleRun::kAcmeSupplier, "AC-1003", "Sport Caps", "5000033", "Caps", false, false,
      33 },
    { 500004, SampleRun::kMapleLeafSupplier, "ML-2001", "Eco Water Bottles", "5000044",
      "Water Bottles", true, true, 44 },
};

} // namespace

// Takes the first two capitals A to Z, wherever they stand: "Sunrise Umbrellas" gives "SU". A name
// with one capital gives that letter alone, and one without gives "XX".
QString ProductSampler::itemPrefix(const QString &lineName)
{
    QString letters;
    for (const QChar c : lineName) {
        if (c >= u'A' && c <= u'Z')
            letters.append(c);
        if (letters.size() == 2)
            break;
    }
    return letters.isEmpty() ? QStringLiteral("XX") : letters;
}

bool ProductSampler::populate(DirStore &store, SampleRun &run)
{
    QHash<QString, int> categories;
    QList<ProductRow> products;
    // The order matters, and && stops at the first step that fails, so CatalogSampler does not run
    // on half-filled lists.
    return addCategories(store, run, categories) && addProducts(store, run, products)
        && CatalogSampler::populate(store, run, products, categories);
}

bool ProductSampler::addCategories(DirStore &store, const SampleRun &run,
                                   QHash<QString, int> &numbers)
{
    const ProductStore products(store);
    // The top categories keep their numbers (the first of two that share one); the others
    // draw numbers that no category has.
    QHash<QString, int> topNumbers;
    // reserved holds the numbers of the top list, assigned those given out so far. A drawn number
    // must avoid both, or it could take one that a top category further down still needs.
    QSet<int> reserved;
    for (const HomeListItem &item : store.homeList(HomeList::TopCategories)) {
        topNumbers.insert(item.name, item.ref.toInt());
        reserved.insert(item.ref.toInt());
    }
    QSet<int> assigned;
    QRandomGenerator rng = stream(run.seed, Section::Categories);
    for (const char *category : kCategories) {
        const QString name = QLatin1String(category);
        int number = topNumbers.value(name);
        // value() gives 0 for a category that is not on the top list, and a reference that is no
        // number gives 0 too; both lead to a draw.
        if (number <= 0 || assigned.contains(number)) {
            do {
                // 100 to 999. The loop ends only while a free number is left in that range, so the
                // categories must stay well below 900.
                number = 100 + int(rng.bounded(900));
            } while (reserved.contains(number) || assigned.contains(number));
        }
        assigned.insert(number);
        numbers.insert(name, number);
        if (!products.insertCategory({ number, name }))
            return false;
    }
    return true;
}

bool ProductSampler::addProducts(DirStore &store, const SampleRun &run, QList<ProductRow> &made)
{
    const ProductStore products(store);
    for (const FixedProduct &f : kFixedProducts) {
        const ProductRow p {
            f.productId,           f.supplierId,         QLatin1String(f.itemNumber),
            QLatin1String(f.name), QLatin1String(f.tpc), QLatin1String(f.category),
            f.hasPicture,          f.hasBlankPicture,    f.pictureSeed
        };
        if (!products.insertProduct(p))
            return false;
        made.append(p);
    }
    const QList<HomeListItem> topProducts = store.homeList(HomeList::TopProducts);
    QRandomGenerator rng = stream(run.seed, Section::Products);
    int productId = kFirstGeneratedProduct;
    for (const SampleRun::Supplier &supplier : run.suppliers) {
        const int supplierId = supplier.supplierId;
        const QString prefix = itemPrefix(supplier.lineName);
        // 0 to 6, so a supplier may end up without products.
        const int count = int(rng.bounded(kMaxProductsPerSupplier + 1));
        for (int n = 0; n < count; ++n) {
            ProductRow p;
            p.productId = productId;
            p.supplierId = supplierId;
            p.category = QLatin1String(pick(rng, kCategories));
            const QLatin1String word(pick(rng, kProductWords));
            p.name = word + u' ' + p.category;
            p.itemNumber = prefix + u'-' + QString::number(100 + rng.bounded(9900));
            p.tpc = QString::number(1000000 + rng.bounded(9000000));
            p.hasPicture = rng.bounded(10) != 0;
            // Drawn before the picture is looked at, so a product without one takes the same
            // draws.
            const bool blank = rng.bounded(10) < 7;
            p.hasBlankPicture = p.hasPicture && blank;
            p.pictureSeed = rng.generate();
            // The top products are real products; their names are "<word> <category>".
            const qsizetype top = productId - kFirstGeneratedProduct;
            // The listed name and code replace the drawn ones only after the draws are done, so
            // the length of the top list does not shift the stream.
            if (top < topProducts.size()) {
                p.name = topProducts.at(top).name;
                p.tpc = topProducts.at(top).ref;
                // Drops the first word: "Classic Water Bottles" belongs to "Water Bottles".
                p.category = p.name.section(u' ', 1);
            }
            if (!products.insertProduct(p))
                return false;
            made.append(p);
            // Counts on across the suppliers, which keeps the numbers unique and without gaps; the
            // match with the top list relies on that.
            ++productId;
        }
    }
    return true;
}
