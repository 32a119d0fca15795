// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"
#include "dirserver/sampledata/samplerun.h"

#include <QList>

class DirStore;

// The suppliers of the sample catalog: three fixed sample suppliers that tests rely on
// (docs/protocol.md), the five new suppliers of the home page's list under the numbers and
// names that list gives, filler suppliers 51001, 51002 ..., listed suppliers 100001, 100002 ...
// and the test-only supplier; then the sample accounts' own pricing of the fixed suppliers, the
// accounts' preference groups, two sample accounts' own ratings of suppliers, and the
// suppliers' profiles, policies and representatives (SupplierDetailSampler), and the rated
// suppliers' rating histories. Draws from the generator's supplier, listed-supplier,
// preference-group, own-ratings (and their ages) and rating-history streams and those of the
// detail sampler only.
//
// The listed suppliers fill the directory of a large scale for the supplier search: rows of
// the suppliers table and its search index, with no products, traits, groups, ratings or
// profile (their record leaves the profile's fields empty) and no catalog: the catalogs'
// sampler passes them by (SampleRun::listedSuppliers), which keeps --scale 1000 quick to make.
// --scale 1 has none, so the demo's and the tests' catalog is the same with or without them.
class SupplierSampler
{
public:
    // Needs the accounts and the home-page lists in store. Records the generated (not fixed)
    // suppliers in run, in the order they were made.
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kFillerSuppliersPerScale = 20;
    static constexpr int kFirstFillerSupplier = 51001;
    // For each scale step above the first, up to the limit (like the catalog's growth, so
    // --scale 1000 still generates in seconds): --scale 100 lists over 50,000 suppliers.
    // Numbered above the fillers and the home-page list's numbers (below 100000) and below
    // the test-only supplier.
    static constexpr int kListedSuppliersPerScaleStep = 500;
    static constexpr int kListedScaleLimit = 100;
    static constexpr int kFirstListedSupplier = SampleRun::kFirstListedSupplier;
    static constexpr int kAcmeSupplier = SampleRun::kAcmeSupplier;
    static constexpr int kNorthwindSupplier = SampleRun::kNorthwindSupplier;
    static constexpr int kMapleLeafSupplier = SampleRun::kMapleLeafSupplier;
    // The account "demo" has 2 to 4 suppliers in each of its first preference groups.
    static constexpr int kDemoPrefGroups = 3;
    // Filler accounts have up to this many suppliers in groups 1-5.
    static constexpr int kMaxFillerPrefGroupMembers = 6;

    // The sample accounts "demo" and "demo9" rate the fixed suppliers and about one in three
    // of the generated ones themselves.
    static constexpr int kDemo9Account = 10009;
    // Acme's rating history has a value for each of the twelve months before this one; Maple
    // Leaf's one value, of the month demo rated it in (too little for a chart).
    static constexpr int kAcmeHistoryMonths = 12;
    static constexpr int kMapleLeafRatedMonthsAgo = 8;
    // The generated suppliers' histories reach back three to twelve months.
    static constexpr int kMinHistoryMonths = 3;
    static constexpr int kMaxHistoryMonths = 12;

private:
    // rows: every supplier made, in the order made.
    static bool addSuppliers(DirStore &store, SampleRun &run, QList<SupplierRow> &rows);
    static bool addListedSuppliers(DirStore &store, SampleRun &run);
    static bool addOwnRatings(DirStore &store, const SampleRun &run);
    // demo's rights on the fixed suppliers, the sample accounts' graded ratings of them and
    // the suppliers' rating history, dated from today.
    static bool addRatingsAndRights(DirStore &store);
    // A rating history for each generated supplier with two reports or more (the window then
    // offers its chart), dated from today.
    static bool addRatingHistories(DirStore &store, const SampleRun &run,
                                   const QList<SupplierRow> &suppliers);
    // An account keeps a supplier in one group.
    static bool addPrefGroups(DirStore &store, const SampleRun &run);
};
