// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productrecords.h"

#include "dirserver/areas/products/productstore.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/tabreply.h"
#include "dirserver/store/dirrecords.h"
#include "dirserver/store/dirstore.h"
#include "dirserver/store/priceconversion.h"

#include "common/protocol/listpagecodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/productsearchrequest.h"
#include "common/win1252codec.h"

#include <QLocale>
#include <QVariant>

namespace {

// The product record's fields 1 and 2, which the specials list takes as its numbers a and b.
constexpr int kSpecialsProductField = 1;
constexpr int kSpecialsCategoryField = 2;

// listing() reads these columns by position, so a column added in the middle shifts every index
// after it. The LEFT JOINs keep a product that has no details, text or supplier: its row still
// comes back, with NULLs that read as 0 or empty text. The text row is found by rowid, which must
// equal the product id.
const char kListingQuery[]
    = "SELECT p.product_id, p.supplier_id, p.item_number, p.name, p.tpc, p.category,"
      " p.has_picture, p.has_blank_picture, p.picture_seed,"
      " d.category_id, d.min_quantity, d.price_code, d.popularity, d.std_days, d.rush_days,"
      " d.upper_days, d.decoration, d.origin, d.compliance, d.catalog_page, d.options,"
      " d.q1, d.c1, d.n1, d.q2, d.c2, d.n2, d.q3, d.c3, d.n3, d.q4, d.c4, d.n4,"
      " t.keywords, t.themes, t.colors, s.line_name, s.company_name, s.currency_code"
      " FROM products p"
      " LEFT JOIN product_details d ON d.product_id = p.product_id"
      " LEFT JOIN product_text t ON t.rowid = p.product_id"
      " LEFT JOIN suppliers s ON s.supplier_id = p.supplier_id"
      " WHERE p.product_id = ?";

// The record's view of the tables other areas fill: the supplier's catalog (catalogs area),
// the advertisement a product names (the last slot's first ad, ads area) and the mark on all
// the supplier's products (1065, suppliers area), read by SQL only. The product's own mark
// outranks its supplier's.
QString factsQuery()
{
    // Bind order is reader, reader, product. The record columns put in for %1 start at index 5,
    // where facts() begins reading them; index 4 tells whether a product_records row exists at
    // all. COALESCE takes the first mark that is not NULL, so a product mark of 0 beats a supplier
    // mark of 1, and with neither the result is 0. The advertisement subquery does not depend on
    // the product; record() decides whether its id is sent.
    return QStringLiteral(
               "SELECT COALESCE(c.year, 0), COALESCE(c.expires, ''),"
               " (SELECT ad_id FROM advertisements ORDER BY slot DESC, slot_order LIMIT 1),"
               " COALESCE(m.preferred, s.preferred, 0), r.product_id IS NOT NULL, %1"
               " FROM products p"
               " LEFT JOIN product_records r ON r.product_id = p.product_id"
               " LEFT JOIN catalogs c ON c.supplier_id = p.supplier_id"
               " LEFT JOIN preferred_products m"
               " ON m.company_id = ? AND m.product_id = p.product_id"
               " LEFT JOIN own_preferred_suppliers s"
               " ON s.company_id = ? AND s.supplier_id = p.supplier_id"
               " WHERE p.product_id = ?")
        .arg(ProductStore::recordColumns(QStringLiteral("r.")));
}

// A price code's letter for each of columns columns: "3C" is "CCC".
QString columnCode(const QString &letter, int columns)
{
    // No letter or no column gives an empty code. A single column gives the bare letter, "C" and
    // not "1C".
    if (letter.isEmpty() || columns < 1)
        return {};
    return (columns > 1 ? QString::number(columns) : QString()) + letter;
}

// Blank-separated words as a list for reading: "White Red" is "White, Red".
QString listed(const QString &words)
{
    return words.split(u' ', Qt::SkipEmptyParts).join(QStringLiteral(", "));
}

// A code missing from the table is shown as it is, so an unknown origin still reads as something.
QString originName(const QString &code)
{
    for (const SampleWords::Country &country : SampleWords::kOrigins) {
        if (code == QLatin1String(country.code))
            return QLatin1String(country.name);
    }
    return code;
}

// The record's prices, kept in the supplier's catalog currency, in the session's.
void convertPrices(ProductListing &l, ProductRecordFacts &f, const PriceConversion &conversion)
{
    // Prices are changed in place, so this must run just once on a freshly read listing and its
    // facts; a second run would convert converted amounts. The currency comes from the listing
    // even for the prices held in the facts.
    const auto convert
        = [&](double &price) { price = conversion.convert(price, l.catalogCurrency); };
    for (int n = 0; n < ProductDetailsRow::kBreaks; ++n) {
        convert(l.details.catalogPrices[n]);
        convert(l.details.netPrices[n]);
        convert(f.record.listPrices[n]);
        convert(f.record.runCharges[n]);
    }
    for (double &charge : f.record.charges)
        convert(charge);
}

// The C locale keeps the form the same on any server: a point, two decimals and no grouping, so
// 1234.5 is "1234.50".
QByteArray price(double value)
{
    return QLocale::c().toString(value, 'f', 2).toLatin1();
}

// Fields by number; the ones never set stay empty.
class Fields
{
public:
    // Field numbers index the list directly, so count must be at least the highest number set plus
    // one.
    explicit Fields(int count)
        : m_fields(count)
    { }
    void set(int n, const QString &text)
    {
        m_fields[n] = TabReply::fieldBytes(Win1252Codec::fromUnicode(text));
    }
    void set(int n, QByteArray bytes) { m_fields[n] = TabReply::fieldBytes(bytes); }
    // Numbers and flags are plain digits and cannot hold a tab, so they skip the
    // TabReply::fieldBytes step that text takes.
    void setNumber(int n, qint64 value) { m_fields[n] = QByteArray::number(value); }
    void setFlag(int n, bool value) { m_fields[n] = value ? "1" : "0"; }
    // Empty fields keep their tabs, because a field is known by its position alone: with three
    // fields and only number 1 set to "7" the text is a tab, "7" and a tab.
    QByteArray joined() const { return m_fields.join('\t'); }

private:
    QList<QByteArray> m_fields;
};

} // namespace

// Drops the product's name from the front of the stored keywords. The blank added to the name
// makes it match whole words only: for "Mug", "Mug coffee travel" gives "coffee travel", while
// "Mugs coffee" stays whole. Keywords that are just the name give an empty text.
QString ProductListing::keywords() const
{
    const QString &words = details.keywords;
    const QString name = product.name + u' ';
    if (words.startsWith(name, Qt::CaseInsensitive))
        return words.mid(name.size());
    return words == product.name ? QString() : words;
}

// Builds the sentences from whatever details are filled and leaves out the rest. Name "Mug",
// colours "White Red" and decoration "Laser" give "Mug in White, Red. Laser with your logo."; a
// product without details gives just "Mug."
QString ProductListing::description() const
{
    QStringList sentences;
    QString first = product.name;
    if (!details.colors.isEmpty()) {
        QStringList colors = details.colors.split(u' ', Qt::SkipEmptyParts);
        first += QStringLiteral(" in ") + colors.join(QStringLiteral(", "));
    }
    sentences.append(first);
    if (!details.decoration.isEmpty())
        sentences.append(details.decoration + QStringLiteral(" with your logo"));
    if (!details.origin.isEmpty())
        sentences.append(QStringLiteral("Made in ") + originName(details.origin));
    // The standards are stored with "|" between them, so "A|B" reads "Meets A, B".
    if (!details.compliance.isEmpty()) {
        sentences.append(QStringLiteral("Meets ")
                         + details.compliance.split(u'|').join(QStringLiteral(", ")));
    }
    return sentences.join(QStringLiteral(". ")) + u'.';
}

// A record is made in steps: listing() reads the product, facts() adds what depends on the reader,
// the prices are converted, and the static record() lays out the fields. List pages need listing()
// only. Both queries are prepared on first use and kept in the object, so two calls to the same
// method must not overlap.
ProductRecords::ProductRecords(const DirStore &store)
    : m_store(store)
{ }

std::optional<ProductListing> ProductRecords::listing(int productId) const
{
    // Prepared once and then bound anew for each id, which saves a prepare per product when a
    // whole page is read.
    if (!m_query)
        m_query = m_store.prepare(QLatin1String(kListingQuery));
    QSqlQuery &q = *m_query;
    q.bindValue(0, productId);
    // A failed query and an unknown product look the same to the caller. finish() is called on
    // this path as well as after a row is read, so the kept statement never stays active between
    // calls.
    if (!DirStore::exec(q) || !q.next()) {
        q.finish();
        return std::nullopt;
    }
    ProductListing l;
    ProductRow &p = l.product;
    p.productId = q.value(0).toInt();
    p.supplierId = q.value(1).toInt();
    p.itemNumber = q.value(2).toString();
    p.name = q.value(3).toString();
    p.tpc = q.value(4).toString();
    p.category = q.value(5).toString();
    p.hasPicture = q.value(6).toInt() != 0;
    p.hasBlankPicture = q.value(7).toInt() != 0;
    // Read as a 64-bit value first, because a seed above 2147483647 does not fit the int of
    // toInt().
    p.pictureSeed = quint32(q.value(8).toLongLong());
    ProductDetailsRow &d = l.details;
    d.productId = p.productId;
    d.categoryId = q.value(9).toInt();
    d.minQuantity = q.value(10).toInt();
    d.priceCode = q.value(11).toString();
    d.popularity = q.value(12).toInt();
    d.stdDays = q.value(13).toInt();
    d.rushDays = q.value(14).toInt();
    d.upperDays = q.value(15).toInt();
    d.decoration = q.value(16).toString();
    d.origin = q.value(17).toString();
    d.compliance = q.value(18).toString();
    d.catalogPage = q.value(19).toString();
    d.options = q.value(20).toInt();
    // Each break takes three columns, quantity, catalog price and net price. Break 0 is at 21 to
    // 23 and break 3 at 30 to 32, right before the keywords at 33, so kBreaks and the query's
    // column list must change together.
    for (int n = 0; n < ProductDetailsRow::kBreaks; ++n) {
        d.quantities[n] = q.value(21 + 3 * n).toInt();
        d.catalogPrices[n] = q.value(22 + 3 * n).toDouble();
        d.netPrices[n] = q.value(23 + 3 * n).toDouble();
    }
    d.keywords = q.value(33).toString();
    d.themes = q.value(34).toString();
    d.colors = q.value(35).toString();
    l.lineName = q.value(36).toString();
    l.companyName = q.value(37).toString();
    l.catalogCurrency = q.value(38).toString();
    q.finish();
    return l;
}

// Turns a listing into one tab-separated entry. The flags are letters put one after the other in a
// fixed order: a new, verified product without a picture has "NVQ". 'Q' comes from the product
// row, the others from the option bits.
QByteArray ProductRecords::listPageEntry(const ProductListing &l, bool companyNames)
{
    const int options = l.details.options;
    QByteArray flags;
    if (options & SearchOption::NewProducts)
        flags += 'N';
    if (options & SearchOption::SpecialsOnly)
        flags += 'S';
    if (options & SearchOption::Popular)
        flags += 'P';
    if (options & SearchOption::Verified)
        flags += 'V';
    if (!l.product.hasPicture)
        flags += 'Q';
    // Sized by UpperProductionDays, which has to remain the highest field number set here.
    Fields fields(ListPageField::UpperProductionDays + 1);
    fields.set(ListPageField::CatalogPage, l.details.catalogPage);
    fields.set(ListPageField::ItemNumber, l.product.itemNumber);
    fields.set(ListPageField::Name, l.product.name);
    fields.set(ListPageField::Keywords, l.keywords());
    // Company and line name share one field; the caller's choice decides which of them it holds.
    fields.set(ListPageField::LineName, companyNames ? l.companyName : l.lineName);
    fields.set(ListPageField::Flags, flags);
    fields.setNumber(ListPageField::ProductionDays, l.details.stdDays);
    fields.setNumber(ListPageField::UpperProductionDays, l.details.upperDays);
    return fields.joined();
}

// Reads what listing() does not: catalog, advertisement, the reader's mark and the record values.
// readerId is bound twice, once for the mark on the product and once for the mark on its supplier.
std::optional<ProductRecordFacts> ProductRecords::facts(int productId, int readerId) const
{
    if (!m_factsQuery)
        m_factsQuery = m_store.prepare(factsQuery());
    QSqlQuery &q = *m_factsQuery;
    q.bindValue(0, readerId);
    q.bindValue(1, readerId);
    q.bindValue(2, productId);
    if (!DirStore::exec(q) || !q.next()) {
        q.finish();
        return std::nullopt;
    }
    ProductRecordFacts f;
    f.catalogYear = q.value(0).toInt();
    f.catalogExpires = q.value(1).toString();
    f.adPictureId = q.value(2).toInt();
    f.preferred = q.value(3).toInt() == 1;
    // A product without record values keeps the row's defaults.
    if (q.value(4).toInt() != 0)
        f.record = ProductStore::readRecord(q, 5);
    // Set last, because readRecord() replaces the whole row and a row left at its defaults has no
    // product id from the query.
    f.record.productId = productId;
    q.finish();
    return f;
}

// Lays out the fields from its arguments alone, without touching the store. Prices must already be
// in the reader's currency. With netPrices false the net price fields stay empty, while the other
// columns are filled as usual.
QByteArray ProductRecords::record(const ProductListing &l, const ProductRecordFacts &facts,
                                  bool netPrices)
{
    using namespace SearchOption;
    const ProductRow &p = l.product;
    const ProductDetailsRow &d = l.details;
    const ProductRecordRow &r = facts.record;
    const int options = d.options;
    Fields fields(ProductField::Count);
    fields.setNumber(ProductField::Id, p.productId);
    // The client hands fields 1 and 2 back with the specials list (command 1026), which reads
    // them as the product and its category.
    fields.setNumber(kSpecialsProductField, p.productId);
    fields.setNumber(kSpecialsCategoryField, d.categoryId);
    fields.set(ProductField::Category, p.category);
    fields.setNumber(ProductField::SupplierNumber, p.supplierId);
    fields.set(ProductField::CatalogPage, d.catalogPage);
    fields.set(ProductField::MoreCatalogPages, r.morePages);
    fields.set(ProductField::ItemNumber, p.itemNumber);
    fields.set(ProductField::Name, p.name);
    fields.set(ProductField::Tpc, p.tpc);
    fields.set(ProductField::Description, l.description());
    fields.set(ProductField::Keywords, l.keywords());
    fields.set(ProductField::Colors, listed(d.colors));
    fields.set(ProductField::Themes, listed(d.themes));
    fields.set(ProductField::ImprintArea, r.imprintArea);
    fields.set(ProductField::DecorationMethod, d.decoration);
    fields.setFlag(ProductField::NotDecorated, !(options & Decorated));
    fields.set(ProductField::DecorationCodes, r.decorationCodes);
    // The price breaks fill the first columns; the rest stay empty (a column is there when
    // its quantity is at least 1).
    int columns = 0;
    // Stops at the first break without a quantity, so breaks must be stored without gaps: 50, 100,
    // 0, 500 gives two columns and the 500 is not sent.
    for (int n = 0; n < ProductDetailsRow::kBreaks && d.quantities[n] > 0; ++n) {
        fields.setNumber(ProductField::Quantity + n, d.quantities[n]);
        fields.set(ProductField::CatalogPrice + n, price(d.catalogPrices[n]));
        // A product without record values may hold 0 here, and it is sent as 1.
        fields.setNumber(ProductField::PiecesPerUnit + n, qMax(1, r.piecesPerUnit));
        fields.set(ProductField::ListPrice + n, price(r.listPrices[n]));
        if (netPrices)
            fields.set(ProductField::NetPrice + n, price(d.netPrices[n]));
        fields.set(ProductField::AddColorRunCharge + n, price(r.runCharges[n]));
        ++columns;
    }
    // The code in the record values goes before the one in the details. With the letter "C" and
    // three filled columns the field is "3C".
    const QString priceLetter = r.catalogPriceCode.isEmpty() ? d.priceCode : r.catalogPriceCode;
    fields.set(ProductField::PriceCode, columnCode(priceLetter, columns));
    fields.set(ProductField::ListPriceCode, columnCode(r.listPriceCode, columns));
    // Charges and their codes alternate in the field numbers, hence the step of 2: charge n is at
    // SetupCharge + 2n and its code at SetupChargeCode + 2n. A charge of 0 is still sent, as
    // "0.00".
    for (int n = 0; n < ProductRecordRow::kCharges; ++n) {
        fields.set(ProductField::SetupCharge + 2 * n, price(r.charges[n]));
        fields.set(ProductField::SetupChargeCode + 2 * n, r.chargeCodes[n]);
    }
    // The first break decides: without a run charge there, the code stays empty.
    if (r.runCharges[0] > 0)
        fields.set(ProductField::RunChargeCode, columnCode(r.runChargeCode, columns));
    fields.set(ProductField::PriceIncludes, r.priceIncludes);
    fields.set(ProductField::MadeIn, originName(d.origin));
    fields.setFlag(ProductField::EnvironmentFriendly, options & EnvironmentallyFriendly);
    fields.setFlag(ProductField::Recyclable, options & Recyclable);
    fields.setFlag(ProductField::NotForAllAudiences, !(options & AllAudiences));
    // A product left out of its supplier's current catalog shows no year.
    const bool current = (options & CurrentCatalogs) && facts.catalogYear > 0;
    // Without a current catalog the number is sent as 0, while the year text and expiry are left
    // empty.
    fields.setNumber(ProductField::CatalogYear, current ? facts.catalogYear : 0);
    if (current) {
        fields.setNumber(ProductField::CatalogYearText, facts.catalogYear);
        fields.set(ProductField::CatalogExpiry, facts.catalogExpires);
    }
    fields.set(ProductField::Packaging, r.packaging);
    fields.setNumber(ProductField::UnitsPerCarton, r.unitsPerCarton);
    fields.set(ProductField::WeightPerCarton, QByteArray::number(r.cartonWeight));
    fields.setNumber(ProductField::ProductionTimeLow, d.stdDays);
    // The upper time is never below the lower one: 5 days with no upper value stored gives 5 to 5.
    fields.setNumber(ProductField::ProductionTimeHigh, qMax(d.stdDays, d.upperDays));
    fields.setNumber(ProductField::RushTimeLow, d.rushDays);
    // Only one rush time is stored, so the range is made from it: 2 gives 2 to 3, and 0, no rush
    // time, gives 0 to 0.
    fields.setNumber(ProductField::RushTimeHigh, d.rushDays > 0 ? d.rushDays + 1 : 0);
    // The first standard has its own field and the rest share another: "A|B|C" gives "A" and "B,
    // C".
    const QStringList standards = d.compliance.split(u'|', Qt::SkipEmptyParts);
    if (!standards.isEmpty()) {
        fields.set(ProductField::ComplianceNote, standards.first());
        fields.set(ProductField::MoreComplianceNote, standards.mid(1).join(QStringLiteral(", ")));
    }
    fields.set(ProductField::Comment, r.comment);
    fields.setFlag(ProductField::New, options & NewProducts);
    fields.setFlag(ProductField::Popular, options & Popular);
    fields.set(ProductField::PictureVariants, r.pictureVariants);
    fields.setFlag(ProductField::NotPictured, !p.hasPicture);
    fields.setFlag(ProductField::SpecialAvailable, options & SpecialsOnly);
    // The id in the facts is the same for every product, so it is sent only when this product's
    // record is marked as advertised.
    fields.setNumber(ProductField::AdPictureId, r.advertised ? facts.adPictureId : 0);
    fields.setNumber(ProductField::Preferred, facts.preferred ? 1 : 0);
    fields.setFlag(ProductField::Verified, options & Verified);
    fields.set(ProductField::VerifiedOn, r.verifiedOn);
    // "1" or left empty, never "0".
    if (r.endUsers)
        fields.setFlag(ProductField::EndUserVisible, true);
    // The text ends with a zero byte. A lone zero byte, the reply for a product not found, is
    // therefore the same form with empty text.
    QByteArray text = fields.joined();
    text.append('\0');
    return text;
}

// facts() runs only once the listing is found, so one check of f covers both lookups.
QByteArray ProductRecords::record(int productId, const AccountRecord &reader,
                                  const QString &currency) const
{
    std::optional<ProductListing> l = listing(productId);
    std::optional<ProductRecordFacts> f = l ? facts(productId, reader.companyId) : std::nullopt;
    if (!f)
        return QByteArray(1, '\0');
    // Must come before the layout below, which turns the prices into text.
    convertPrices(*l, *f, PriceConversion(m_store, currency));
    // An account of subtype 7 gets the record without net prices and without the advertisement;
    // everything else is the same.
    const bool limited = reader.subtype == 7;
    if (limited)
        f->adPictureId = 0;
    return record(*l, *f, !limited);
}

QByteArray ProductRecords::reply(const QByteArray &payload, int readerId,
                                 const QString &currency) const
{
    // The product comes from the payload, the reader from the caller. Without an account there is
    // no subtype to tell which fields may be shown, so the reply is empty, as it is for a bad id.
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const std::optional<AccountRecord> reader = m_store.accountById(readerId);
    if (!id || !reader)
        return QByteArray(1, '\0');
    return record(*id, *reader, currency);
}
