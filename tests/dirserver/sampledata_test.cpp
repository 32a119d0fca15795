// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "samplecatalog.h"

#include "tests/support/dirserverprocess.h"

#include "common/protocol/commands.h"
#include "dirserver/areas/products/catalogsampler.h"
#include "dirserver/areas/suppliers/suppliersampler.h"
#include "dirserver/areas/tradeshows/tradeshowsampler.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a client sees of the sample data: demo's session start and account information.
QByteArray sampleView(const QStringList &arguments)
{
    DirServerProcess server(arguments);
    if (!server.isReady())
        return "server failed: " + server.failure().toUtf8();
    RawClient client(server.port());
    if (client.login("demo", "demo123") != "OK\t10001")
        return "login failed";
    return client.requestText(Command::StartSession, "1\t1\t4\t\t0\t") + '\n'
        + client.requestText(Command::AccountInfo, {});
}

// The home-page and account data of the default seed, as a digest.
QByteArray earlierSectionsDigest()
{
    DirServerProcess server;
    if (!server.isReady())
        return "server failed: " + server.failure().toUtf8();
    QByteArray view;
    for (const char *login : { "demo", "demo7", "user008" }) {
        RawClient client(server.port());
        const QByteArray password = login[0] == 'u' ? "pass008" : "demo123";
        view += client.login(login, password) + '\n';
        view += client.requestText(Command::StartSession, "1\t1\t4\t\t0\t") + '\n'
            + client.requestText(Command::AccountInfo, {}) + '\n';
    }
    return QCryptographicHash::hash(view, QCryptographicHash::Sha256).toHex();
}

// The rows of the catalog tables, one line each.
QByteArray catalogTables(const DirStore &store)
{
    QByteArray dump;
    for (const char *table : { "suppliers", "supplier_pricing", "categories", "products",
                               "advertisements", "trade_shows" }) {
        QSqlQuery query
            = store.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        if (!DirStore::exec(query))
            return "cannot read " + QByteArray(table);
        dump += QByteArray(table) + ":\n";
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                values.append(query.value(column).toString());
            dump += values.join(u'|').toUtf8() + '\n';
        }
    }
    return dump;
}

// The tables the product search reads, made after the rest from streams of their own (the
// full-text table's shadow tables follow from it and are left out).
const QStringList kSearchTables = { QStringLiteral("compliance_standards"),
                                    QStringLiteral("origins"),
                                    QStringLiteral("pick_words"),
                                    QStringLiteral("product_details"),
                                    QStringLiteral("product_text"),
                                    QStringLiteral("regions"),
                                    QStringLiteral("show_exhibitors"),
                                    QStringLiteral("supplier_traits"),
                                    QStringLiteral("zip_places") };

// The tables the match list added (own ratings, keyword ads), from streams and rows of their
// own.
const QStringList kMatchListTables
    = { QStringLiteral("keyword_ads"), QStringLiteral("own_supplier_ratings") };

// The tables of the catalog pictures and specials, from streams of their own.
const QStringList kCatalogsTables
    = { QStringLiteral("catalog_index"), QStringLiteral("catalogs"),
        QStringLiteral("special_products"), QStringLiteral("specials") };

// The publications and their pages' contents, from a stream of their own.
const QStringList kPublicationsTables
    = { QStringLiteral("publication_items"), QStringLiteral("publications") };

// What the supplier information window shows beyond the supplier's row, from streams of their
// own.
const QStringList kSupplierWindowTables
    = { QStringLiteral("exhibitors"),        QStringLiteral("media_items"),
        QStringLiteral("own_supplier_info"), QStringLiteral("representatives"),
        QStringLiteral("show_visits"),       QStringLiteral("supplier_policies"),
        QStringLiteral("supplier_profiles"), QStringLiteral("supplier_representatives") };

// What accounts write about suppliers, their ratings, requests and tracked orders, and their
// Project Center: dated back from the day the data is made, so they are not compared. Their
// address books (fixed rows, no stream) came after the digests and are left out with them.
const QStringList kDatedTables
    = { QStringLiteral("clients"), QStringLiteral("order_tracking_requests"), QStringLiteral("own_preferred_suppliers"),
        QStringLiteral("own_supplier_exclusions"), QStringLiteral("pc_files"),
        QStringLiteral("pc_folders"),              QStringLiteral("pc_items"),
        QStringLiteral("rating_history"),
        QStringLiteral("rating_reports"),          QStringLiteral("seeded_rating_reports"),
        QStringLiteral("service_requests"),        QStringLiteral("supplier_corrections"),
        QStringLiteral("supplier_edit_rights"),    QStringLiteral("supplier_notes"),
        QStringLiteral("tracked_orders"),          QStringLiteral("tracked_order_details"),
        QStringLiteral("tracked_order_history") };

// The order form's ship-to defaults (fixed rows) and the orders of requests taken (none in the
// sample), added after the digests above.
const QStringList kOrderFormTables = { QStringLiteral("order_ship_defaults"),
                                       QStringLiteral("request_orders") };

// Instant messaging's contacts, preferences and call groups: fixed rows, added after the
// digests above.
const QStringList kIMTables = { QStringLiteral("im_call_groups"), QStringLiteral("im_groups"),
                                QStringLiteral("im_people"), QStringLiteral("im_prefs") };

// The supplier search's index and marks, made from the suppliers' rows without a stream.
const QStringList kSupplierSearchTables
    = { QStringLiteral("service_providers"), QStringLiteral("supplier_search_index") };

// The tables that hold the listed suppliers of a scale above 1, which came later than the
// digests; their rows are left out, so the digests show the others unchanged.
const QStringList kListedSupplierTables
    = { QStringLiteral("service_providers"), QStringLiteral("supplier_search_index"),
        QStringLiteral("suppliers") };

// What only the product record tells and the accounts' own marks on products, from a stream of
// their own.
const QStringList kProductRecordTables
    = { QStringLiteral("preferred_products"), QStringLiteral("product_records") };

enum class Rows { BeforeSearch, Search, MatchList, Catalogs, Publications, SupplierWindow, Dated,
                  SupplierSearch, ProductRecords, OrderForm, IM };

Rows rowsOf(const QString &table)
{
    if (kDatedTables.contains(table))
        return Rows::Dated;
    if (kOrderFormTables.contains(table))
        return Rows::OrderForm;
    if (kIMTables.contains(table))
        return Rows::IM;
    if (kSupplierSearchTables.contains(table))
        return Rows::SupplierSearch;
    if (kProductRecordTables.contains(table))
        return Rows::ProductRecords;
    if (kSupplierWindowTables.contains(table))
        return Rows::SupplierWindow;
    if (kSearchTables.contains(table))
        return Rows::Search;
    if (kCatalogsTables.contains(table))
        return Rows::Catalogs;
    if (kPublicationsTables.contains(table))
        return Rows::Publications;
    return kMatchListTables.contains(table) ? Rows::MatchList : Rows::BeforeSearch;
}

// Every row the generator stores, table by table, but the password hashes (salted anew each
// time), the trade shows' years and the store's own meta data, as a digest: the tables and
// products there were before the search data (the catalog's growth products and the listed
// suppliers left out), the search's tables, or the match list's.
QByteArray storedRowsDigest(const DirStore &store, Rows rows)
{
    QSqlQuery tables = store.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'meta'"
                       " AND name NOT LIKE 'product\\_text\\_%' ESCAPE '\\' ORDER BY name"));
    if (!DirStore::exec(tables))
        return "cannot list the tables";
    QByteArray dump;
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        if (rowsOf(table) != rows)
            continue;
        QString where;
        if (table == QLatin1String("products"))
            where
                = QStringLiteral(" WHERE product_id < %1").arg(CatalogSampler::kFirstGrowthProduct);
        else if (kListedSupplierTables.contains(table))
            where = QStringLiteral(" WHERE supplier_id < %1 OR supplier_id >= %2")
                        .arg(SupplierSampler::kFirstListedSupplier)
                        .arg(SampleRun::kTestOnlySupplier);
        QSqlQuery query
            = store.prepare(QStringLiteral("SELECT * FROM %1%2 ORDER BY rowid").arg(table, where));
        if (!DirStore::exec(query))
            return "cannot read " + table.toUtf8();
        dump += table.toUtf8() + ":\n";
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column) {
                const QString field = query.record().fieldName(column);
                const QString value = query.value(column).toString();
                if (field == QLatin1String("password_hash"))
                    continue;
                // A trade show falls on the next date of its month and day: the year follows
                // the day the data is made.
                if (table == QLatin1String("trade_shows") && field.endsWith(QLatin1String("_date")))
                    values.append(value.section(u'/', 0, 1));
                else
                    values.append(value);
            }
            dump += values.join(u'|').toUtf8() + '\n';
        }
    }
    return QCryptographicHash::hash(dump, QCryptographicHash::Sha256).toHex();
}

// The first product picture and ad picture of a server.
QByteArray pictures(const QStringList &arguments)
{
    DirServerProcess server(arguments);
    RawClient client(server.port());
    if (client.login("demo", "demo123") != "OK\t10001")
        return "login failed";
    const qint32 adId = int32From(client.request(Command::AdPictureId, int32Bytes(0)));
    QByteArray product
        = int32Bytes(50001) + int32Bytes(500001) + "L" + QByteArray(3, '\0') + int32Bytes(300);
    return client.request(Command::ProductPicture, product)
        + client.request(Command::PictureFile, int32Bytes(adId));
}

} // namespace

// Sections added later draw from streams of their own: what the first sections made stays
// byte for byte what tests and the demo were written against.
TEST(DirServerSampleData, LaterSectionsLeaveTheEarlierDataAsItWas)
{
    // Changed on purpose by the supplier numbering: the home page's new suppliers are numbered
    // from 50100.
    EXPECT_EQ(earlierSectionsDigest().toStdString(),
              "832c8b70940cd8c5ffc6d22dc408a3c8b345b72f94dcc5ef4270a1931f0cd7b0");
}

// What the generator stores stays as it was however it is made faster (shared password hashes,
// statements prepared once, the shuffles' draws taken together).
TEST(DirServerSampleData, StoredRowsStayAsTheyWere)
{
    SampleCatalog catalog(1, 2);
    ASSERT_TRUE(catalog.isReady());
    // The digest from before the search data: the older tables and products are untouched.
    // Changed on purpose by the Options dialog's commands: the currencies have their names and
    // the Mexican peso (the list's order), the accounts say whose labels they show, and
    // demoalert keeps none of its own (it shows demo's). Changed on purpose by the supplier
    // information window: the test-only supplier 900001 and the pricing's detailed note; by
    // the supplier notes: 900001 has no e-mail address; by the trade-show planner: the shows'
    // dates are compared without their years. Changed on purpose, this and every digest below
    // but the product records' and the publications', by the supplier numbering: suppliers
    // with products are numbered from 50000 (the fixed ones 50001 to 50003, the home page's
    // new ones from 50100, the fillers from 51001).
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::BeforeSearch).toStdString(),
              "54e3ae9b8f3c5a4bb9296227af2b6f998437dcfa3609a798b0d49f1e88429d89");
    // Changed on purpose by the match list: more zip codes with their countries, a range of
    // production days for some products, and every twelfth generated supplier without a place;
    // by the supplier information window: Acme exhibits at the last show of the list too.
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::Search).toStdString(),
              "a27928a1f3999aa6fe08c92c9c434858bcc13e51567f56cd66d16977b2fd437a");
    // Changed on purpose by the supplier information window: an own rating may be outdated.
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::MatchList).toStdString(),
              "cdf18b2043076ca821e16fa20a3e796dc1c9b38ed00014f616b2913654be505f");
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::Publications).toStdString(),
              "84686aa7922dfd3ea1eb33f494ccd74f350f72b3dadfb6aa6c027abb26180e88");
    // Changed on purpose by the sample data of the supplier window: every supplier the demo
    // reaches has its policies.
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::SupplierWindow).toStdString(),
              "470a857831d3e953da6defb4e7c777db7a2401ec7219f22d3fe91158553ee816");
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::SupplierSearch).toStdString(),
              "b363893a00921814634ac6dc8a7fce7ffcaa619773de978076be98731eeef570");
    // Added by the product detail: the record's own values of every product and demo's mark.
    // Changed on purpose for the presentation publisher: Sport Caps' tooling is coded "K".
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::ProductRecords).toStdString(),
              "92319fc8f1fb65c0f9f7dfe2c0683e1f0ca30eb790f10df59030a966b02186b5");
    // Changed on purpose by the orders kept whole: their table, empty in the sample.
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::OrderForm).toStdString(),
              "4dde5d226846ff17f85b7211f86775b28ce645970b4a20f9ce281785f16b9902");
    EXPECT_EQ(storedRowsDigest(catalog.store, Rows::IM).toStdString(),
              "6ab03ae42bc739d087f61f67d72f0f34543f05b71903037557d338557be541dc");
}

TEST(DirServerSampleData, SameSeedGivesTheSameDataAndAnotherSeedOther)
{
    const QByteArray seven = sampleView({ "--seed", "7" });
    ASSERT_EQ(seven.count('\t'), 90 + 9) << seven.constData();
    EXPECT_EQ(sampleView({ "--seed", "7" }), seven);
    EXPECT_NE(sampleView({ "--seed", "8" }), seven);
}

TEST(DirServerSampleData, CatalogAndPicturesDependOnTheSeedOnly)
{
    SampleCatalog five(5);
    SampleCatalog again(5);
    SampleCatalog six(6);
    ASSERT_TRUE(five.isReady() && again.isReady() && six.isReady());
    const QByteArray tables = catalogTables(five.store);
    EXPECT_GT(tables.count('\n'), 100) << tables.constData();
    EXPECT_EQ(catalogTables(again.store), tables);
    EXPECT_NE(catalogTables(six.store), tables);

    const QByteArray first = pictures({ "--seed", "5" });
    EXPECT_GT(first.size(), 1000);
    EXPECT_EQ(pictures({ "--seed", "5" }), first);
}

TEST(DirServerSampleData, DatabaseIsGeneratedOnFirstStartOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("catalog.sqlite");
    const QByteArray first = sampleView({ "--db", path, "--seed", "3" });
    // The second start finds the database and keeps its data, whatever the seed says.
    EXPECT_EQ(sampleView({ "--db", path, "--seed", "4" }), first);
    EXPECT_EQ(sampleView({ "--seed", "3" }), first);
}

TEST(DirServerSampleData, TradeShowsFallOnTheNextDateOfTheirMonthAndDay)
{
    struct Case
    {
        QDate today;
        int month;
        int day;
        QDate expected;
    };
    const Case cases[] = {
        { QDate(2026, 12, 14), 1, 18, QDate(2027, 1, 18) },
        { QDate(2026, 12, 14), 12, 14, QDate(2026, 12, 14) }, // today is still ahead
        { QDate(2026, 12, 14), 12, 18, QDate(2026, 12, 18) },
        { QDate(2026, 12, 14), 12, 13, QDate(2027, 12, 13) },
        { QDate(2028, 3, 1), 2, 26, QDate(2029, 2, 26) },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TradeShowSampler::nextShowDate(c.month, c.day, c.today), c.expected)
            << qPrintable(c.today.toString(Qt::ISODate)) << " " << c.month << "/" << c.day;
    }
}

// The client takes supplier numbers from 50000 (a presentation item keeps its supplier block
// only from there; a number typed into the search form runs from 50000 to 69999): every
// supplier with products is numbered so, at the default scale and above it.
TEST(DirServerSampleData, SuppliersWithProductsAreNumberedAsTheClientTakesThem)
{
    for (const int scale : { 1, 3 }) {
        SCOPED_TRACE(scale);
        SampleCatalog catalog(1, scale);
        ASSERT_TRUE(catalog.isReady());
        QSqlQuery query = catalog.store.prepare(
            QStringLiteral("SELECT MIN(supplier_id), MAX(supplier_id), COUNT(DISTINCT supplier_id)"
                           " FROM products"));
        ASSERT_TRUE(DirStore::exec(query) && query.next());
        EXPECT_EQ(query.value(0).toInt(), 50001) << "Acme";
        EXPECT_LE(query.value(1).toInt(), 69999);
        EXPECT_GT(query.value(2).toInt(), 20 * scale) << "the fillers and new suppliers too";
    }
}

TEST(DirServerSampleData, ScaleMultipliesTheFillerAccounts)
{
    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        DirServerProcess server({ "--scale", QString::number(scale) });
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        const int last = 8 * scale;
        RawClient lastFiller(server.port());
        EXPECT_EQ(lastFiller.login(
                      QStringLiteral("user%1").arg(last, 3, 10, QLatin1Char('0')).toLatin1(),
                      QStringLiteral("pass%1").arg(last, 3, 10, QLatin1Char('0')).toLatin1()),
                  "OK\t" + QByteArray::number(20000 + last));
        const int lastSupplier = SupplierSampler::kFirstFillerSupplier
            + SupplierSampler::kFillerSuppliersPerScale * scale - 1;
        EXPECT_EQ(lastFiller.request(Command::SupplierRecord, int32Bytes(lastSupplier))
                      .split('\t')
                      .value(0),
                  QByteArray::number(lastSupplier));
        EXPECT_EQ(lastFiller.request(Command::SupplierRecord, int32Bytes(lastSupplier + 1)),
                  QByteArray(1, '\0'));
        RawClient beyond(server.port());
        EXPECT_EQ(
            beyond.login(QStringLiteral("user%1").arg(last + 1, 3, 10, QLatin1Char('0')).toLatin1(),
                         "x"),
            "BADID\t0");
    }
}

TEST(DirServerSampleData, RefusesABadCommandLine)
{
    for (const QStringList &arguments :
         { QStringList { "--port", "70000" }, QStringList { "--scale", "0" },
           QStringList { "--seed", "x" }, QStringList { "stray" } }) {
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        DirServerProcess server(arguments);
        EXPECT_FALSE(server.isReady());
    }
}
