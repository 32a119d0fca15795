// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/catalogssampler.h"

#include "dirserver/areas/catalogs/catalogstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/productsearchrequest.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

using namespace SampleWords;

namespace {

// Fills the catalog and special-offer tables with sample data that follows from the run's seed.
// populate reads the suppliers with their products into memory, then for each supplier settles the
// catalog row, has indexOf build its index lines and stores both, and after that adds the
// supplier's specials. The suppliers, products and product_details tables have to be filled
// before. The first insert that fails ends the run with false.
const char *const kSections[] = {
    "Drinkware",     "Writing Instruments", "Headwear",          "Bags and Totes",
    "Apparel",       "Outdoor and Leisure", "Technology",        "Awards and Recognition",
    "Desk and Office", "Health and Safety", "Food and Candy",    "Calendars and Planners",
};

struct Product
{
    int productId = 0;
    QString name;
    QString category;
    int page = 0; // 0: not a page number
    // Set from the SpecialsOnly bit of the product's options; populate builds its marked list from
    // it.
    bool special = false;
};

struct Supplier
{
    int supplierId = 0;
    QString lineName;
    QList<Product> products;
};

// Every supplier with a catalog to draw: all but the directory-only listed ones.
QList<Supplier> readSuppliers(const DirStore &store, const SampleRun &run)
{
    QList<Supplier> suppliers;
    QSqlQuery s = store.prepare(
        QStringLiteral("SELECT supplier_id, line_name FROM suppliers"
                       " WHERE supplier_id NOT BETWEEN ? AND ? ORDER BY supplier_id"));
    s.addBindValue(SampleRun::kFirstListedSupplier);
    // BETWEEN includes both ends, hence the - 1. With no listed suppliers the upper end lies below
    // the lower one, nothing is in the range and every supplier is read.
    s.addBindValue(SampleRun::kFirstListedSupplier + run.listedSuppliers - 1);
    if (!DirStore::exec(s))
        return suppliers;
    // Maps a supplier's number to its place in the list, so one query over all products can share
    // them out. Places stay valid when the list grows, which pointers to its elements would not.
    QMap<int, qsizetype> at;
    while (s.next()) {
        at.insert(s.value(0).toInt(), suppliers.size());
        suppliers.append({ s.value(0).toInt(), s.value(1).toString(), {} });
    }
    QSqlQuery p = store.prepare(QStringLiteral(
        "SELECT p.product_id, p.supplier_id, p.name, p.category, d.catalog_page, d.options"
        " FROM products p JOIN product_details d ON d.product_id = p.product_id"
        " ORDER BY p.product_id"));
    if (!DirStore::exec(p))
        return suppliers;
    while (p.next()) {
        const auto it = at.constFind(p.value(1).toInt());
        // Products of the listed suppliers left out above have no entry here.
        if (it == at.constEnd())
            continue;
        bool isNumber = false;
        // "12" gives page 12, while a name such as "F01" is not a number and becomes 0, as do zero
        // and negative numbers.
        const int page = p.value(4).toString().toInt(&isNumber);
        suppliers[*it].products.append(
            { p.value(0).toInt(), p.value(2).toString(), p.value(3).toString(),
              isNumber && page > 0 ? page : 0,
              (p.value(5).toInt() & SearchOption::SpecialsOnly) != 0 });
    }
    return suppliers;
}

QString indexLine(const QString &page, const QString &title)
{
    // The name is padded or cut to exactly four characters, so the title starts at offset 10,
    // where CatalogPdf::make looks for it: "12" and "Mugs" give "Page 12   Mugs".
    return QStringLiteral("Page ") + page.leftJustified(4, u' ', true) + u' ' + title;
}

// Puts the cover and general-information lines first, then the numbered pages in order. Without
// pages the index is empty, even if there is a general-information page, and nothing is drawn from
// rng.
QStringList indexOf(const CatalogRow &c, const QList<Product> &products, QRandomGenerator &rng)
{
    if (c.pageCount <= 0)
        return {};
    QStringList head;
    if (c.hasCover)
        head.append(indexLine(QStringLiteral("F01"), QStringLiteral("Front Cover")));
    if (c.hasGeneral)
        head.append(indexLine(QStringLiteral("G01"), QStringLiteral("General Information")));
    // Page lines in page order: sections every few pages, each product on its page.
    QList<std::pair<int, QString>> pages;
    pages.append({ 1, QStringLiteral("Welcome and Ordering") });
    const int first = int(rng.bounded(quint32(std::size(kSections))));
    // Sections start on page 2 and stop before the last page: a catalog of 8 pages gets them on
    // pages 2 and 6. The modulo wraps round the table, so a start at 11 goes on with entry 0.
    for (int page = 2, n = 0; page < c.pageCount; page += CatalogsSampler::kSectionEvery, ++n)
        pages.append({ page, QLatin1String(kSections[(first + n) % std::size(kSections)]) });
    for (const Product &p : products) {
        // A product can lie past the last page where populate sets a fixed page count; it then
        // gets no index line.
        if (p.page > 0 && p.page <= c.pageCount)
            pages.append({ p.page, p.category + QStringLiteral(" - ") + p.name });
    }
    pages.append({ c.pageCount, QStringLiteral("Order Form") });
    // The sort has to be stable: lines of one page keep the order they were added in, the section
    // first, then the products, and the order form last.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList lines = head;
    for (const auto &[page, title] : pages)
        lines.append(indexLine(QString::number(page), title));
    return lines;
}

QString expiryDate(QRandomGenerator &rng)
{
    // Days stop at 28, so the date exists in every month.
    return QDate(2026, 1 + int(rng.bounded(12u)), 1 + int(rng.bounded(28u)))
        .toString(QStringLiteral("M/d/yyyy"));
}

// Most catalogs run into next year; one in five has expired.
QString catalogExpiry(QRandomGenerator &rng)
{
    const int year = rng.bounded(5u) == 0 ? 2025 : 2027;
    return QDate(year, 1 + int(rng.bounded(12u)), 1 + int(rng.bounded(28u)))
        .toString(QStringLiteral("M/d/yyyy"));
}

// Names each category once, in the order of its first product; no products give an empty text.
QString categoriesOf(const QList<Product> &products)
{
    QStringList names;
    for (const Product &p : products) {
        if (!names.contains(p.category))
            names.append(p.category);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

bool CatalogsSampler::populate(DirStore &store, SampleRun &run)
{
    const CatalogStore catalogs(store);
    // Separate streams keep the parts independent: an extra draw for the specials does not change
    // any catalog's pages or expiry.
    QRandomGenerator rng = stream(run.seed, Section::Catalogs);
    QRandomGenerator offers = stream(run.seed, Section::Specials);
    QRandomGenerator expiry = stream(run.seed, Section::CatalogExpiry);
    int nextSpecial = kFirstSpecial;
    // Replaces the 0 that callers pass as the number. Numbers rise in the order of the calls, so a
    // special added later counts as newer.
    const auto addSpecial = [&](SpecialRow s) {
        s.specialId = nextSpecial++;
        return catalogs.insertSpecial(s);
    };

    for (const Supplier &s : readSuppliers(store, run)) {
        CatalogRow c;
        c.supplierId = s.supplierId;
        // Every supplier draws, the fixed ones too, so their values leave the others alone.
        int lastPage = 0;
        for (const Product &p : s.products)
            lastPage = std::max(lastPage, p.page);
        const bool cover = rng.bounded(6u) != 0;
        const bool general = rng.bounded(6u) != 0;
        if (!s.products.isEmpty()) {
            // A last product page of 5 gives the least count of 8, one of 23 gives 23. Suppliers
            // without products keep 0 pages and no cover.
            c.pageCount = std::max(kLeastPages, lastPage);
            c.hasCover = cover;
        }
        c.hasGeneral = general;
        const QString catalogExpires = catalogExpiry(expiry);
        // The fixed suppliers replace the whole row, after the draws above. Their year is left at
        // 0 because it is set below for each catalog with pages.
        switch (s.supplierId) {
        case SampleRun::kAcmeSupplier:
            c = { s.supplierId, kAcmePages, true, true, 0, QStringLiteral("1/31/2027") };
            break;
        case SampleRun::kNorthwindSupplier: // no products, no catalog, but a general page
            c = { s.supplierId, 0, false, true, 0, {} };
            break;
        case SampleRun::kMapleLeafSupplier:
            c = { s.supplierId, kMapleLeafPages, true, true, 0, QStringLiteral("12/31/2026") };
            break;
        default:
            c.expires = catalogExpires;
            break;
        }
        // Brings year and expiry in line with the page count: the default case sets an expiry even
        // for a row without pages, and it is cleared here.
        if (c.pageCount > 0) {
            c.year = kCatalogYear;
        } else {
            c.expires.clear();
        }
        // A supplier with neither pages nor general information gets no row, so
        // CatalogStore::catalog finds nothing for it.
        if ((c.pageCount > 0 || c.hasGeneral)
            && !catalogs.insertCatalog(c, indexOf(c, s.products, rng))) {
            return false;
        }

        // The specials: the products marked as having one, then one for the whole line.
        QList<Product> marked;
        for (const Product &p : s.products) {
            if (p.special)
                marked.append(p);
        }
        // Drawn before the fixed suppliers branch off, so each supplier takes the same four kinds
        // of value from the stream.
        const bool sheet = offers.bounded(2u) == 0;
        const bool lineWide = offers.bounded(3u) == 0;
        const QString expires = expiryDate(offers);
        // Gives 10, 15, 20 or 25 percent.
        const int percent = 10 + 5 * int(offers.bounded(4u));
        const auto idsOf = [](const QList<Product> &products) {
            QList<int> ids;
            for (const Product &p : products)
                ids.append(p.productId);
            return ids;
        };
        if (s.supplierId == SampleRun::kAcmeSupplier) {
            if (!addSpecial({ 0, s.supplierId, QStringLiteral("Classic Mugs 20% Off"),
                              categoriesOf(marked), QStringLiteral("6/30/2026"),
                              QStringLiteral("Take 20% off our ceramic Classic Mugs, with a free"
                                             " one-colour imprint on orders of 250 or more."),
                              true, idsOf(marked) })) {
                return false;
            }
            if (!addSpecial({ 0, s.supplierId, QStringLiteral("Free Setup on Every Order"),
                              QStringLiteral("All Products"), QStringLiteral("9/30/2026"),
                              QStringLiteral("No setup charge on any Acme product through the"
                                             " end of September."),
                              false, {} })) {
                return false;
            }
            // The fixed suppliers get their written specials only, not the generated ones below.
            continue;
        }
        if (s.supplierId == SampleRun::kMapleLeafSupplier) {
            if (!addSpecial({ 0, s.supplierId, QStringLiteral("Canada Day Savings"),
                              QStringLiteral("Water Bottles"), QStringLiteral("7/1/2026"),
                              QStringLiteral("15% off recycled bottles shipped within Canada."),
                              true, {} })) {
                return false;
            }
            continue;
        }
        if (!marked.isEmpty()) {
            // One special covers all marked products, but its title names only the first one's
            // category: 15 percent and "Drinkware" give "15% Off Drinkware".
            SpecialRow special { 0,
                                 s.supplierId,
                                 QStringLiteral("%1% Off %2").arg(percent).arg(marked.first().category),
                                 categoriesOf(marked),
                                 expires,
                                 QStringLiteral("%1% off the listed products of %2 until %3.")
                                     .arg(percent)
                                     .arg(s.lineName, expires),
                                 sheet,
                                 idsOf(marked) };
            if (!addSpecial(special))
                return false;
        }
        // It takes the opposite of sheet, so a supplier with both generated specials has a sheet
        // for exactly one of them. The empty product list makes it count for the whole line.
        if (lineWide && !s.products.isEmpty()) {
            if (!addSpecial({ 0, s.supplierId, QStringLiteral("Free Shipping"),
                              categoriesOf(s.products), expires,
                              QStringLiteral("Free ground shipping on %1 orders over $500.")
                                  .arg(s.lineName),
                              !sheet, {} })) {
                return false;
            }
        }
    }
    return true;
}
