// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productsarea.h"

#include "dirserver/areas/products/producthandlers.h"
#include "dirserver/areas/products/productsampler.h"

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
};

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<ProductHandlers>(context));
    return made;
}

} // namespace

Area productsArea()
{
    return { "products", kSchema, ProductSampler::populate, handlers };
}
