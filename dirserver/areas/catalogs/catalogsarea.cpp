// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/catalogsarea.h"

#include "dirserver/areas/catalogs/cataloghandlers.h"
#include "dirserver/areas/catalogs/catalogssampler.h"
#include "dirserver/areas/catalogs/specialhandlers.h"

#include <memory>
#include <vector>

namespace {

// Puts together what the server needs to run this area: the statements that create its tables, the
// function that fills them with sample data and the factory for its command handlers. The
// statements stand in the order they depend on each other, each index after its table.
// CatalogStore names these tables and columns in its SQL, so both have to change together.
const char *const kSchema[] = {
    // Pages "1" to page_count; a row with no pages is a general-information page alone.
    "CREATE TABLE catalogs (supplier_id INTEGER PRIMARY KEY REFERENCES suppliers(supplier_id),"
    " page_count INTEGER NOT NULL, has_cover INTEGER NOT NULL, has_general INTEGER NOT NULL,"
    " year INTEGER NOT NULL, expires TEXT NOT NULL)",
    "CREATE TABLE catalog_index (supplier_id INTEGER NOT NULL, line_order INTEGER NOT NULL,"
    " line TEXT NOT NULL, PRIMARY KEY (supplier_id, line_order))",
    "CREATE TABLE specials (special_id INTEGER PRIMARY KEY,"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " title TEXT NOT NULL, categories TEXT NOT NULL, expires TEXT NOT NULL,"
    " description TEXT NOT NULL, has_sheet INTEGER NOT NULL)",
    "CREATE INDEX specials_by_supplier ON specials (supplier_id)",
    "CREATE TABLE special_products (special_id INTEGER NOT NULL, product_id INTEGER NOT NULL,"
    " PRIMARY KEY (special_id, product_id))",
    "CREATE INDEX special_products_by_product ON special_products (product_id)",
};

// Makes a new set of handlers on each call and hands their ownership to the caller.
std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<CatalogHandlers>(context));
    made.push_back(std::make_unique<SpecialHandlers>(context));
    return made;
}

} // namespace

Area catalogsArea()
{
    // The values are matched to Area's members by position. kSchema has static storage, so it
    // outlives the Area returned here.
    return { "catalogs", kSchema, CatalogsSampler::populate, handlers };
}
