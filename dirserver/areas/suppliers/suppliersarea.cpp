// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/suppliersarea.h"

#include "dirserver/areas/suppliers/mysupplierhandlers.h"
#include "dirserver/areas/suppliers/ratinghandlers.h"
#include "dirserver/areas/suppliers/supplierdetailstore.h"
#include "dirserver/areas/suppliers/supplierhandlers.h"
#include "dirserver/areas/suppliers/supplierinfohandlers.h"
#include "dirserver/areas/suppliers/supplierlisthandlers.h"
#include "dirserver/areas/suppliers/suppliermatchhandlers.h"
#include "dirserver/areas/suppliers/suppliersampler.h"
#include "dirserver/areas/suppliers/suppliersearchhandlers.h"
#include "dirserver/areas/suppliers/suppliersearchindex.h"
#include "dirserver/areas/suppliers/suppliersorthandlers.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

// The tables made from the store's column lists are added in suppliersArea().
const char *const kSchema[] = {
    // Digits-only copies of the phone numbers let the quick find match a number typed in any
    // format.
    "CREATE TABLE suppliers ("
    " supplier_id INTEGER PRIMARY KEY,"
    " company_name TEXT NOT NULL COLLATE NOCASE, line_name TEXT NOT NULL COLLATE NOCASE,"
    " owner TEXT NOT NULL, contact TEXT NOT NULL,"
    " mail_address TEXT NOT NULL, mail_city TEXT NOT NULL, mail_state TEXT NOT NULL,"
    " mail_zip TEXT NOT NULL, mail_country TEXT NOT NULL,"
    " phone TEXT NOT NULL, toll_free_phone TEXT NOT NULL, fax TEXT NOT NULL,"
    " toll_free_fax TEXT NOT NULL, phone_digits TEXT NOT NULL, toll_free_digits TEXT NOT NULL,"
    " currency_code TEXT NOT NULL,"
    " ppai_number TEXT NOT NULL COLLATE NOCASE, upic TEXT NOT NULL COLLATE NOCASE,"
    " pppc_number TEXT NOT NULL COLLATE NOCASE,"
    " email TEXT NOT NULL COLLATE NOCASE, web TEXT NOT NULL COLLATE NOCASE,"
    " new_supplier INTEGER NOT NULL,"
    " ratings TEXT NOT NULL)",
    // Every look-up a client can make goes through an index, so that its cost follows its
    // answer and not the size of the catalog (they take the columns' NOCASE).
    "CREATE INDEX suppliers_by_company_name ON suppliers (company_name)",
    "CREATE INDEX suppliers_by_line_name ON suppliers (line_name)",
    "CREATE INDEX suppliers_by_email ON suppliers (email)",
    "CREATE INDEX suppliers_by_web ON suppliers (web)",
    "CREATE INDEX suppliers_by_phone_digits ON suppliers (phone_digits)",
    "CREATE INDEX suppliers_by_toll_free_digits ON suppliers (toll_free_digits)",
    "CREATE INDEX suppliers_by_ppai_number ON suppliers (ppai_number)",
    "CREATE INDEX suppliers_by_upic ON suppliers (upic)",
    "CREATE INDEX suppliers_by_pppc_number ON suppliers (pppc_number)",
    "CREATE INDEX suppliers_by_mail_state ON suppliers (mail_state)",
    "CREATE INDEX suppliers_by_mail_country ON suppliers (mail_country)",
    "CREATE TABLE supplier_pricing ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " catalog_kind TEXT NOT NULL, catalog_percent INTEGER NOT NULL,"
    " net_kind TEXT NOT NULL, net_percent INTEGER NOT NULL,"
    " other_pricing INTEGER NOT NULL, note TEXT NOT NULL, note_detail TEXT NOT NULL,"
    " PRIMARY KEY (company_id, supplier_id))",
    "CREATE TABLE pref_group_members ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " group_number INTEGER NOT NULL CHECK (group_number BETWEEN 1 AND 5),"
    " PRIMARY KEY (company_id, supplier_id))",
    // What an account itself thinks of a supplier, 0 to 999: the "my ratings" of the sort;
    // outdated: the rating was given long ago (the supplier record says so).
    "CREATE TABLE own_supplier_ratings ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " rating INTEGER NOT NULL CHECK (rating BETWEEN 0 AND 999),"
    " outdated INTEGER NOT NULL,"
    " PRIMARY KEY (company_id, supplier_id))",
    // Multi-line representatives, each selling the lines of one or more suppliers.
    "CREATE TABLE representatives (rep_id INTEGER PRIMARY KEY, company TEXT NOT NULL,"
    " contact TEXT NOT NULL, street TEXT NOT NULL, city TEXT NOT NULL, state TEXT NOT NULL,"
    " zip TEXT NOT NULL, country TEXT NOT NULL, phone TEXT NOT NULL, fax TEXT NOT NULL,"
    " email TEXT NOT NULL, web TEXT NOT NULL, territory TEXT NOT NULL)",
    "CREATE TABLE supplier_representatives ("
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " position INTEGER NOT NULL,"
    " rep_id INTEGER NOT NULL REFERENCES representatives(rep_id),"
    " PRIMARY KEY (supplier_id, position))",
    // What an account keeps about a supplier on its My Supplier Info tab.
    "CREATE TABLE own_supplier_info ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " contact TEXT NOT NULL, note TEXT NOT NULL, catalog_on_hand TEXT NOT NULL,"
    " customer_number TEXT NOT NULL, contact_phone TEXT NOT NULL, contact_email TEXT NOT NULL,"
    " PRIMARY KEY (company_id, supplier_id))",
    // What an account may change of its own information about a supplier, where it is less
    // than its kind of account allows (record fields 98, 99, 100, 103).
    "CREATE TABLE supplier_edit_rights ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " personal INTEGER NOT NULL, groups INTEGER NOT NULL, catalog_pricing INTEGER NOT NULL,"
    " net_pricing INTEGER NOT NULL, PRIMARY KEY (company_id, supplier_id))",
    // The account leaves the supplier out of its searches (record field 92), once it has said.
    "CREATE TABLE own_supplier_exclusions ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " excluded INTEGER NOT NULL, PRIMARY KEY (company_id, supplier_id))",
    // All of a supplier's products preferred (1) or not (0) for an account (command 1065).
    "CREATE TABLE own_preferred_suppliers ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " preferred INTEGER NOT NULL, PRIMARY KEY (company_id, supplier_id))",
    // What accounts sent about suppliers: requests for tracking (1075), notes to the supplier
    // (1033), corrections to the directory (1018); times in UTC, "yyyy-MM-dd HH:mm:ss".
    "CREATE TABLE order_tracking_requests (request_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " requested_at TEXT NOT NULL)",
    "CREATE TABLE supplier_notes (note_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " subject TEXT NOT NULL, message TEXT NOT NULL, not_on_im INTEGER NOT NULL,"
    " sent_at TEXT NOT NULL)",
    "CREATE TABLE supplier_corrections (correction_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " text TEXT NOT NULL, sent_at TEXT NOT NULL)",
    // An account's rating of a supplier by grade (RatingGrade, -1 to 6, in the wire's
    // order), given on rated_on ("yyyy-MM-dd").
    "CREATE TABLE rating_reports ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " quality INTEGER NOT NULL, delivery INTEGER NOT NULL, service INTEGER NOT NULL,"
    " decoration INTEGER NOT NULL, problems INTEGER NOT NULL,"
    " tell_supplier INTEGER NOT NULL, comment TEXT NOT NULL, rated_on TEXT NOT NULL,"
    " PRIMARY KEY (company_id, supplier_id))",
    "CREATE INDEX rating_reports_by_supplier ON rating_reports (supplier_id)",
    // The sample accounts' first reports, which the suppliers' published grades already count
    // (SupplierRatingStore).
    "CREATE TABLE seeded_rating_reports ("
    " company_id INTEGER NOT NULL, supplier_id INTEGER NOT NULL,"
    " quality INTEGER NOT NULL, delivery INTEGER NOT NULL, service INTEGER NOT NULL,"
    " decoration INTEGER NOT NULL, problems INTEGER NOT NULL,"
    " PRIMARY KEY (company_id, supplier_id))",
    "CREATE INDEX seeded_rating_reports_by_supplier ON seeded_rating_reports (supplier_id)",
    // A supplier's average rating of a month before the accounts' own reports, 0 to 100.
    "CREATE TABLE rating_history ("
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " month TEXT NOT NULL, value INTEGER NOT NULL CHECK (value BETWEEN 0 AND 100),"
    " PRIMARY KEY (supplier_id, month))",
};

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<SupplierHandlers>(context));
    made.push_back(std::make_unique<SupplierSortHandlers>(context));
    made.push_back(std::make_unique<SupplierInfoHandlers>(context));
    made.push_back(std::make_unique<MySupplierHandlers>(context));
    made.push_back(std::make_unique<RatingHandlers>(context));
    made.push_back(std::make_unique<SupplierListHandlers>(context));
    made.push_back(std::make_unique<SupplierMatchHandlers>(context));
    made.push_back(std::make_unique<SupplierSearchHandlers>(context));
    return made;
}

} // namespace

Area suppliersArea()
{
    static const std::vector<const char *> schema = [] {
        std::vector<const char *> statements(std::begin(kSchema), std::end(kSchema));
        statements.push_back(SupplierDetailStore::profileTableSchema());
        statements.push_back(SupplierDetailStore::policyTableSchema());
        statements.push_back(SupplierSearchIndex::indexTableSchema());
        statements.push_back(SupplierSearchIndex::serviceProviderTableSchema());
        return statements;
    }();
    return { "suppliers", schema, SupplierSampler::populate, handlers };
}
