// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "client/search/criteria/sortcache.h"
#include "client/search/sort/productsort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TCM;
struct SessionRec;

// A sort as the dialog starts it: the key and sub-key (-1 none) with their directions.
struct SortChoice
{
    int key = -1;
    int direction = 1;
    int subKey = -1;
    int subDirection = 1;
};

// One sort of a tab's results, without windows: the values the keys need are fetched or
// worked out first, then the results are ordered and the tab's SortState takes the sort.
//
// Values fetched per supplier or category are asked for once per distinct id, in one request,
// after a grouping pass (by supplier, category or product) has put equal ids next to each
// other; distances, ratings and match counts stay valid for the tab's result set (its
// ProductSortCache), so a second sort by them asks nothing.
// The key texts are fetched anew for each sort and live only as long as the run.
//
// Every preparation calls keepGoing after each entry it visits and ends the sort when it
// answers false (the user cancelled); the ordering calls it after each partition and goes on
// whatever it answers. Boxes go through the shared message boxes.
class ProductSortRun
{
public:
    using KeepGoing = std::function<bool()>;

    ProductSortRun(SessionRec &tab, TCM &cm);

    void setKeepGoing(KeepGoing keepGoing) { m_keepGoing = std::move(keepGoing); }

    // The whole sort. The zip code and the in-country choice of a proximity sort are
    // remembered in the settings. True when the ordering ran and SortState holds the sort;
    // false when a preparation ended it (SortState unchanged).
    bool Run(const SortChoice &choice, const QString &zip, bool stayWithinCountry);
    // An ordering pass ran (a grouping pass counts), so the list must be drawn again.
    bool Sorted() const { return m_sort.Sorted(); }

    // The preparations; each is true when the sort may go on.
    // Distance of every supplier's location from the zip code; suppliers without a usable
    // location (or, staying within the country, in another one) get kUnknownDistance.
    bool LoadDistances(const QString &zip);
    // RatingValue of every entry: average rating x 1000 + the user's own rating.
    bool LoadSupplierRatings();
    // MatchValue of every entry: SupplierId + 100000 x the supplier's products in the results.
    bool CountSupplierMatches();
    // A text per entry (item 0 a placeholder): the category's rank text, the supplier's line
    // or company name (kind "LINESORT" or "COSORT"), the product's item number or TPC
    // (kind "ITEMNUM" or "TPC").
    bool LoadCategoryRanks(QStringList &list);
    bool LoadSupplierNames(const QByteArray &kind, QStringList &list);
    bool LoadProductCodes(const QByteArray &kind, QStringList &list);

    // The distance of a supplier without a usable location: the single-precision number
    // with the bit pattern 5E8CE9DC, about 5.08e18, so such suppliers come last ascending.
    static float unknownDistance();

private:
    bool keepGoing();
    bool connected();
    // A request for one value per id, made only when connected.
    using ValueRequest = std::function<ServerCall<std::optional<QList<QByteArray>>>()>;
    // Its values; nothing after a refusal or failure, or after the warning for a count that
    // does not match.
    std::optional<QList<QByteArray>> requestValues(const ValueRequest &request);
    void showIncomplete();
    bool loadKeyTexts(int key, QStringList &list);
    // The ids of runs of equal ids in entry order, the first entry compared with 0.
    template<class Id> std::optional<QList<qint32>> distinctIds(Id id);
    // Gives every entry the value of its run (index into the distinct ids); entries before
    // the first run get -1.
    template<class Id, class Assign> bool assignByRun(Id id, Assign assign);

    SessionRec &m_tab;
    TCM &m_cm;
    KeepGoing m_keepGoing;
    int m_count;
    ProductSort m_sort;
    std::optional<QStringList> m_keyTexts;
    std::optional<QStringList> m_subKeyTexts;
};
