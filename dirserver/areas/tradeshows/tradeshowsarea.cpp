// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/tradeshowsarea.h"

#include "dirserver/areas/tradeshows/showplannerhandlers.h"
#include "dirserver/areas/tradeshows/showvisithandlers.h"
#include "dirserver/areas/tradeshows/tradeshowsampler.h"

#include <memory>
#include <vector>

namespace {

// The statements are ordered so that a table comes after those of this area it refers to;
// suppliers and accounts must be created elsewhere. The unique pair on exhibitors leads with the
// show, so finding a supplier's shows needs the separate index. The primary key of show_visits
// allows one mark per account and exhibitor.
const char *const kSchema[] = {
    "CREATE TABLE trade_shows ("
    " show_id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT NOT NULL, state TEXT NOT NULL,"
    " start_date TEXT NOT NULL, end_date TEXT NOT NULL, booths INTEGER NOT NULL)",
    // A supplier has one stand at a show; the supplier record lists a supplier's shows.
    "CREATE TABLE exhibitors (exhibitor_id INTEGER PRIMARY KEY,"
    " show_id INTEGER NOT NULL REFERENCES trade_shows(show_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id), booth TEXT NOT NULL,"
    " UNIQUE (show_id, supplier_id))",
    "CREATE INDEX exhibitors_by_supplier ON exhibitors (supplier_id)",
    // The exhibitors each account plans to visit.
    "CREATE TABLE show_visits ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " exhibitor_id INTEGER NOT NULL REFERENCES exhibitors(exhibitor_id),"
    " PRIMARY KEY (company_id, exhibitor_id))",
};

// Both handler objects keep a reference to the context, so it must outlive them.
std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<ShowVisitHandlers>(context));
    made.push_back(std::make_unique<ShowPlannerHandlers>(context));
    return made;
}

} // namespace

// Hands over the sampler and the handler factory as functions; nothing is filled or created until
// they are called.
Area tradeShowsArea()
{
    return { "tradeshows", kSchema, TradeShowSampler::populate, handlers };
}
