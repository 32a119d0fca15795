// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/recordsarea.h"

#include "dirserver/areas/records/clientrecordhandlers.h"
#include "dirserver/areas/records/clientsampler.h"
#include "dirserver/areas/records/orderformhandlers.h"
#include "dirserver/areas/records/orderrecordhandlers.h"
#include "dirserver/areas/records/ordertrackhandlers.h"
#include "dirserver/areas/records/recordssampler.h"

#include <memory>
#include <vector>

namespace {

const char *const kSchema[] = {
    // Times as "yyyy-MM-dd HH:mm", so a range of days is a range of texts.
    "CREATE TABLE service_requests (request_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " submitted TEXT NOT NULL, status TEXT NOT NULL, delivery TEXT NOT NULL,"
    " destination TEXT NOT NULL, delivered TEXT NOT NULL, received INTEGER NOT NULL,"
    " items TEXT NOT NULL)",
    "CREATE INDEX service_requests_by_account ON service_requests (company_id, submitted)",
    // An order's latest status as the supplier uploaded it, under the customer number the
    // supplier knows the distributor by, and the account that placed it.
    "CREATE TABLE tracked_orders (order_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " customer_number TEXT NOT NULL, order_number TEXT NOT NULL, po_number TEXT NOT NULL,"
    " status TEXT NOT NULL, time_stamp TEXT NOT NULL)",
    "CREATE INDEX tracked_orders_by_customer ON tracked_orders"
    " (company_id, supplier_id, customer_number, time_stamp)",
    // A client's 32 saved values joined by tabs, under the login that owns it.
    "CREATE TABLE clients (client_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " main_account INTEGER NOT NULL, owner TEXT NOT NULL, fields BLOB NOT NULL)",
    "CREATE INDEX clients_by_account ON clients (company_id)",
    "CREATE INDEX clients_by_main_account ON clients (main_account)",
    OrderFormHandlers::shipDefaultsSchema(),
    OrderFormHandlers::requestOrdersSchema(),
    // A tracked order's shipping data and the account's alerts on it, and its status history.
    "CREATE TABLE tracked_order_details (order_id INTEGER PRIMARY KEY"
    " REFERENCES tracked_orders(order_id), ship_date TEXT NOT NULL, carrier TEXT NOT NULL,"
    " tracking_number TEXT NOT NULL, tracking_link TEXT NOT NULL, alerts INTEGER NOT NULL,"
    " alert_email TEXT NOT NULL, talk_now INTEGER NOT NULL)",
    "CREATE TABLE tracked_order_history (order_id INTEGER NOT NULL"
    " REFERENCES tracked_orders(order_id), seq INTEGER NOT NULL, time_stamp TEXT NOT NULL,"
    " status TEXT NOT NULL, PRIMARY KEY (order_id, seq))",
};

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<OrderRecordHandlers>(context));
    made.push_back(std::make_unique<ClientRecordHandlers>(context));
    made.push_back(std::make_unique<OrderFormHandlers>(context));
    made.push_back(std::make_unique<OrderTrackHandlers>(context));
    return made;
}

bool populate(DirStore &store, SampleRun &run)
{
    return RecordsSampler::populate(store, run) && ClientSampler::populate(store, run);
}

} // namespace

Area recordsArea()
{
    return { "records", kSchema, populate, handlers };
}
