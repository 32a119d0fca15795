// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productsarea.h"

#include "dirserver/areas/products/matchlisthandlers.h"
#include "dirserver/areas/products/productdetailhandlers.h"
#include "dirserver/areas/products/producthandlers.h"
#include "dirserver/areas/products/productsampler.h"
#include "dirserver/areas/products/sortvaluehandlers.h"

#include <memory>
#include <vector>

namespace {

const char *const kSchema[] = {
    "CREATE TABLE categories (number INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL UNIQUE COLLATE NOCASE)",
    "CREATE TABLE products ("
    " product_id INTEGER PRIMARY KEY,"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " item_number TEXT NOT NULL, name TEXT NOT NULL, tpc TEXT NOT NULL, category TEXT NOT NULL,"
    " has_picture INTEGER NOT NULL, has_blank_picture INTEGER NOT NULL,"
    " picture_seed INTEGER NOT NULL)",
    "CREATE INDEX products_by_supplier ON products (supplier_id)",
    // What the product search reads. Price breaks are columns (at most four), so a search
    // reads one row per product; the words, themes and colours are a full-text table whose
    // rowid is the product number.
    "CREATE TABLE product_details ("
    " product_id INTEGER PRIMARY KEY REFERENCES products(product_id),"
    " category_id INTEGER NOT NULL, min_quantity INTEGER NOT NULL, price_code TEXT NOT NULL,"
    " popularity INTEGER NOT NULL, std_days INTEGER NOT NULL, rush_days INTEGER NOT NULL,"
    " upper_days INTEGER NOT NULL,"
    " decoration TEXT NOT NULL, origin TEXT NOT NULL, compliance TEXT NOT NULL,"
    " catalog_page TEXT NOT NULL, options INTEGER NOT NULL,"
    " q1 INTEGER NOT NULL, c1 REAL NOT NULL, n1 REAL NOT NULL,"
    " q2 INTEGER NOT NULL, c2 REAL NOT NULL, n2 REAL NOT NULL,"
    " q3 INTEGER NOT NULL, c3 REAL NOT NULL, n3 REAL NOT NULL,"
    " q4 INTEGER NOT NULL, c4 REAL NOT NULL, n4 REAL NOT NULL)",
    "CREATE INDEX product_details_by_category ON product_details (category_id)",
    "CREATE VIRTUAL TABLE product_text USING fts5(keywords, themes, colors,"
    " tokenize = 'porter unicode61')",
    // What only the product record tells (ProductRecordRow); the price columns follow the
    // product's price breaks.
    "CREATE TABLE product_records ("
    " product_id INTEGER PRIMARY KEY REFERENCES products(product_id),"
    " more_pages TEXT NOT NULL, imprint_area TEXT NOT NULL, decoration_codes TEXT NOT NULL,"
    " catalog_price_code TEXT NOT NULL,"
    " l1 REAL NOT NULL, l2 REAL NOT NULL, l3 REAL NOT NULL, l4 REAL NOT NULL,"
    " list_price_code TEXT NOT NULL, pieces INTEGER NOT NULL,"
    " setup REAL NOT NULL, setup_code TEXT NOT NULL,"
    " repeat_setup REAL NOT NULL, repeat_setup_code TEXT NOT NULL,"
    " screen REAL NOT NULL, screen_code TEXT NOT NULL, plate REAL NOT NULL, plate_code TEXT NOT NULL,"
    " die REAL NOT NULL, die_code TEXT NOT NULL, tooling REAL NOT NULL, tooling_code TEXT NOT NULL,"
    " add_color REAL NOT NULL, add_color_code TEXT NOT NULL,"
    " r1 REAL NOT NULL, r2 REAL NOT NULL, r3 REAL NOT NULL, r4 REAL NOT NULL,"
    " run_code TEXT NOT NULL, price_includes TEXT NOT NULL, packaging TEXT NOT NULL,"
    " units_per_carton INTEGER NOT NULL, carton_weight REAL NOT NULL, comment TEXT NOT NULL,"
    " picture_variants TEXT NOT NULL, advertised INTEGER NOT NULL, verified_on TEXT NOT NULL,"
    " end_users INTEGER NOT NULL)",
    // Each account's own preferred mark on a product (command 1051): 1 or 0, which outranks
    // the mark on all the supplier's products (1065).
    "CREATE TABLE preferred_products (company_id INTEGER NOT NULL, product_id INTEGER NOT NULL,"
    " preferred INTEGER NOT NULL, PRIMARY KEY (company_id, product_id))",
    // The search's view of the suppliers: option bits, left out of searches unless asked
    // (excluded), where they are; and the trade shows they exhibit at.
    "CREATE TABLE supplier_traits ("
    " supplier_id INTEGER PRIMARY KEY REFERENCES suppliers(supplier_id),"
    " options INTEGER NOT NULL, excluded INTEGER NOT NULL,"
    " latitude REAL NOT NULL, longitude REAL NOT NULL)",
    "CREATE TABLE show_exhibitors (show_id INTEGER NOT NULL, supplier_id INTEGER NOT NULL,"
    " PRIMARY KEY (show_id, supplier_id))",
    "CREATE TABLE zip_places (zip TEXT PRIMARY KEY COLLATE NOCASE, latitude REAL NOT NULL,"
    " longitude REAL NOT NULL, country TEXT NOT NULL)",
    "CREATE TABLE regions (region TEXT NOT NULL COLLATE NOCASE, state TEXT NOT NULL,"
    " PRIMARY KEY (region, state))",
    "CREATE TABLE origins (code TEXT PRIMARY KEY, name TEXT NOT NULL)",
    "CREATE TABLE compliance_standards (name TEXT PRIMARY KEY COLLATE NOCASE)",
    // The keyword (1), theme (5) and colour (6) lists of the search form.
    "CREATE TABLE pick_words (kind INTEGER NOT NULL, word TEXT NOT NULL COLLATE NOCASE,"
    " PRIMARY KEY (kind, word))",
};

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<ProductHandlers>(context));
    made.push_back(std::make_unique<MatchListHandlers>(context));
    made.push_back(std::make_unique<ProductDetailHandlers>(context));
    made.push_back(std::make_unique<SortValueHandlers>(context));
    return made;
}

} // namespace

Area productsArea()
{
    return { "products", kSchema, ProductSampler::populate, handlers };
}
