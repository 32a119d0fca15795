// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/productsortrun.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/search/sort/sortkeys.h"
#include "client/session/sessions.h"
#include "common/numbertext.h"
#include "common/win1252codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Carries out one sort of a tab's results: it fetches the values the chosen keys need, then orders
// the entries by them. Run loads distances, ratings and match counts into the entries themselves,
// and text keys into lists that run parallel to the entries. Most loaders first group the entries
// by supplier, category or product, so that distinctIds can ask the server once per run of equal
// ids and assignByRun can spread the reply over the same runs. Nothing may reorder the entries
// between those two steps. SortCacheOf remembers which values a tab already holds, and keepGoing
// lets the user end the work between entries.
const QString kZeroString = QStringLiteral("ZeroString");

qint32 supplierOf(const ProductListEntry &e)
{
    return e.SupplierId;
}

QList<QString> texts(const QList<QByteArray> &values)
{
    QList<QString> out;
    out.reserve(values.size());
    for (const QByteArray &v : values)
        out.append(Win1252Codec::toUnicode(v));
    return out;
}

} // namespace

// The count is held within the entries present, leaving out the unused entry 0: 11 entries with a
// ResultCount of 20 give 10. m_sort limits itself the same way, so both work on the same range.
// The progress callback captures this, so the object has to stay where it was built.
ProductSortRun::ProductSortRun(SessionRec &tab, TCM &cm)
    : m_tab(tab)
    , m_cm(cm)
    , m_count(qBound(0, tab.ResultCount, int(qMax<qsizetype>(tab.Results.size() - 1, 0))))
    , m_sort(tab.Results, tab.ResultCount)
{
    // The ordering keeps the progress window live but runs to its end (a half-ordered list
    // would show as sorted by nothing).
    m_sort.setProgress([this] { keepGoing(); });
}

float ProductSortRun::unknownDistance()
{
    // Takes the bits as a float instead of converting the number. The result is finite and very
    // large, about 5e18, so an ascending sort puts such entries after ordinary distances.
    return std::bit_cast<float>(quint32(0x5E8CE9DC));
}

bool ProductSortRun::keepGoing()
{
    // Without a callback the work simply goes on.
    return !m_keepGoing || m_keepGoing();
}

bool ProductSortRun::connected()
{
    return m_cm.EnsureConnected();
}

void ProductSortRun::showIncomplete()
{
    ShowWarningBox(QStringLiteral("Could not complete the sort"),
                   QStringLiteral("The sort could not be completed because some information was "
                                  "no longer available on the server."));
}

// Collects one id per run of equal neighbours, so the entries must already be grouped by that id;
// otherwise an id appears once for each of its runs. Because previous starts at 0, a leading run
// of id 0 is left out: 0, 0, 7, 7, 9 gives the list 7, 9. Nullopt means the user cancelled.
template<class Id> std::optional<QList<qint32>> ProductSortRun::distinctIds(Id id)
{
    QList<qint32> ids;
    qint32 previous = 0;
    for (int i = 1; i <= m_count; ++i) {
        const qint32 current = id(m_tab.Results.at(i));
        if (current != previous) {
            ids.append(current);
            previous = current;
        }
        if (!keepGoing())
            return std::nullopt;
    }
    return ids;
}

template<class Id, class Assign> bool ProductSortRun::assignByRun(Id id, Assign assign)
{
    // The same runs as distinctIds, so run k takes value k of the reply.
    qsizetype run = -1;
    qint32 previous = 0;
    for (int i = 1; i <= m_count; ++i) {
        const qint32 current = id(m_tab.Results.at(i));
        if (current != previous) {
            ++run;
            previous = current;
        }
        // A leading run of id 0 gets run -1, as it was never sent, and callers must give it a
        // value of their own. For 0, 0, 7, 7, 9 the runs are -1, -1, 0, 0, 1.
        assign(i, run);
        if (!keepGoing())
            return false;
    }
    return true;
}

std::optional<QList<QByteArray>> ProductSortRun::requestValues(const ValueRequest &request)
{
    if (!connected())
        return std::nullopt;
    // The call is passed in as a function so that it is made after the connection check. An
    // unanswered call ends quietly here, while an answer without values is reported to the user;
    // both give the caller an empty optional.
    ServerCall<std::optional<QList<QByteArray>>> reply = request();
    if (!reply.answered())
        return std::nullopt;
    if (!reply.value)
        showIncomplete();
    return std::move(reply.value);
}

bool ProductSortRun::LoadDistances(const QString &zip)
{
    const QByteArray zipBytes = Win1252Codec::fromUnicode(zip);
    const bool inCountry = Settings.ProximitySortInCountry;
    // The distances depend on the zip code and on the country setting, so a change of either makes
    // the key differ and loads them again.
    const QByteArray key = zipBytes + '\t' + (inCountry ? '1' : '0');
    if (key == SortCacheOf(m_tab).ProximityKey)
        return true;

    // Groups the entries by supplier for distinctIds and assignByRun below.
    m_sort.SortEntries(SortKey::SupplierId, 1, SortKey::None, 1);
    if (!connected())
        return false;
    const ServerCall<ProximityOrigin> reply = calls::proximityOrigin(m_cm, zipBytes);
    // A lost connection has told the user already.
    if (reply.failed() && !m_cm.IsConnected(true))
        return false;
    // A reply of another length is no origin: it ends the sort as an unknown zip code does.
    const ProximityOrigin &origin = reply.value;
    if (!reply.answered() || !origin.known()) {
        ShowInfoBox(QStringLiteral("Incorrect or Missing Zip Code"),
                    QStringLiteral("The zip code to measure from was either missing or invalid.  "
                                   "By default, the zip code from your account address will be "
                                   "used.  If you changed the zip code on the sort screen, then "
                                   "you did not enter a valid zip code in that field."));
        return false;
    }

    const auto ids = distinctIds(supplierOf);
    if (!ids || !connected())
        return false;
    const ServerCall<std::optional<QList<SupplierLocation>>> located
        = calls::supplierLocations(m_cm, *ids);
    if (!located.answered())
        return false;
    const std::optional<QList<SupplierLocation>> &locations = located.value;
    if (!locations) {
        showIncomplete();
        return false;
    }

    QList<float> distances;
    distances.reserve(locations->size());
    for (const SupplierLocation &l : *locations) {
        // Starts as unknown and is replaced only when both coordinates are set, the supplier is
        // not ruled out by its country, and the result is finite. Offsets of 3 and 4 give a
        // distance of 5.
        float distance = unknownDistance();
        const bool elsewhere
            = inCountry && l.country.compare(origin.country, Qt::CaseInsensitive) != 0;
        if (l.x != 0 && l.y != 0 && !elsewhere) {
            const double dx = std::abs(l.x - origin.x);
            const double dy = std::abs(l.y - origin.y);
            const float d = float(std::sqrt(dx * dx + dy * dy));
            if (std::isfinite(d))
                distance = d;
        }
        distances.append(distance);
    }
    // The distances held no longer match any key until every entry has its new one.
    SortCacheOf(m_tab).ProximityKey.clear();
    if (!assignByRun(supplierOf, [&](int i, qsizetype run) {
            m_tab.Results[i].Distance = run < 0 ? unknownDistance() : distances[run];
        }))
        return false;
    // Set after the last entry has its distance, so a cancelled pass leaves the key empty and the
    // next proximity sort loads everything again.
    SortCacheOf(m_tab).ProximityKey = key;
    return true;
}

bool ProductSortRun::LoadSupplierRatings()
{
    if (SortCacheOf(m_tab).RatingsLoaded)
        return true;
    m_sort.SortEntries(SortKey::SupplierId, 1, SortKey::None, 1);
    const auto ids = distinctIds(supplierOf);
    if (!ids)
        return false;
    const auto values = requestValues([&] { return calls::supplierRatingsForSort(m_cm, *ids); });
    if (!values)
        return false;
    if (!assignByRun(supplierOf, [&](int i, qsizetype run) {
            // One number carries both ratings, which KeyValue takes apart: 45030 sorts as 45 under
            // AverageRating and as 30 under OwnRating.
            m_tab.Results[i].RatingValue = run < 0 ? 0 : ParseIntField(values->at(run));
        }))
        return false;
    // Reached only when every entry has its rating; a cancelled pass is repeated in full next
    // time.
    SortCacheOf(m_tab).RatingsLoaded = true;
    return true;
}

bool ProductSortRun::CountSupplierMatches()
{
    if (SortCacheOf(m_tab).MatchesCounted)
        return true;
    m_sort.SortEntries(SortKey::SupplierId, 1, SortKey::None, 1);
    // After the grouping pass each supplier's products form one run, so its length is the
    // supplier's count. Entries of supplier 0 at the start keep the unused entry 0's value.
    int i = 1;
    while (i <= m_count) {
        const qint32 supplier = m_tab.Results.at(i).SupplierId;
        int end = i;
        while (end < m_count && m_tab.Results.at(end + 1).SupplierId == supplier)
            ++end;
        // The count outweighs the supplier id as long as ids stay below 100000, and the id then
        // keeps suppliers with equal counts apart: supplier 42 with 3 products gets 300042. The
        // product is worked out in 64 bits because 21475 products already exceed the 32-bit range,
        // and the clamp below brings it back.
        const qint64 value = supplier + 100000 * qint64(end - i + 1);
        const qint32 match = i == 1 && supplier == 0
            ? m_tab.Results.at(0).MatchValue
            : qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max()));
        // Advances the outer i, so the next round starts at the first entry of the next supplier.
        for (; i <= end; ++i) {
            m_tab.Results[i].MatchValue = match;
            if (!keepGoing())
                return false;
        }
    }
    SortCacheOf(m_tab).MatchesCounted = true;
    return true;
}

// Needs the entries grouped by category, which loadKeyTexts does first.
bool ProductSortRun::LoadCategoryRanks(QStringList &list)
{
    const auto category = [](const ProductListEntry &e) { return e.CategoryId; };
    const auto ids = distinctIds(category);
    if (!ids)
        return false;
    const auto values = requestValues([&] { return calls::categorySortRanks(m_cm, *ids); });
    if (!values)
        return false;
    const QList<QString> ranks = texts(*values);
    list.clear();
    list.reserve(m_count + 1);
    // Fills the place of the unused entry 0. As assignByRun visits entries upward from 1, each
    // append then lands at the index of its entry.
    list.append(kZeroString);
    return assignByRun(category,
                       [&](int, qsizetype run) { list.append(run < 0 ? QString() : ranks[run]); });
}

bool ProductSortRun::LoadSupplierNames(const QByteArray &kind, QStringList &list)
{
    const auto ids = distinctIds(supplierOf);
    if (!ids)
        return false;
    const auto values = requestValues([&] { return calls::nameSortKeys(m_cm, { kind, *ids }); });
    if (!values)
        return false;
    const QList<QString> names = texts(*values);
    list.clear();
    list.reserve(m_count + 1);
    list.append(kZeroString);
    return assignByRun(supplierOf,
                       [&](int, qsizetype run) { list.append(run < 0 ? QString() : names[run]); });
}

bool ProductSortRun::LoadProductCodes(const QByteArray &kind, QStringList &list)
{
    // Sends one id per entry, repeats included, so value i - 1 of the reply belongs to entry i and
    // no runs are needed.
    QList<qint32> ids;
    ids.reserve(m_count);
    for (int i = 1; i <= m_count; ++i) {
        ids.append(m_tab.Results.at(i).ProductId);
        if (!keepGoing())
            return false;
    }
    const auto values = requestValues([&] { return calls::codeSortKeys(m_cm, { kind, ids }); });
    if (!values)
        return false;
    list.clear();
    list.reserve(m_count + 1);
    list.append(kZeroString);
    for (int i = 1; i <= m_count; ++i) {
        list.append(Win1252Codec::toUnicode(values->at(i - 1)));
        if (!keepGoing())
            return false;
    }
    return true;
}

// Each grouping pass comes before its load because the list is filled by position; a list made
// first would no longer match the entries.
bool ProductSortRun::loadKeyTexts(int key, QStringList &list)
{
    switch (key) {
    case SortKey::Category:
        m_sort.SortEntries(SortKey::CategoryId, 1, SortKey::None, 1);
        return LoadCategoryRanks(list);
    case SortKey::LineName:
        m_sort.SortEntries(SortKey::SupplierId, 1, SortKey::None, 1);
        return LoadSupplierNames(kLineSortKind, list);
    case SortKey::CompanyName:
        m_sort.SortEntries(SortKey::SupplierId, 1, SortKey::None, 1);
        return LoadSupplierNames(kCompanySortKind, list);
    case SortKey::ItemNumber:
        m_sort.SortEntries(SortKey::ProductId, 1, SortKey::None, 1);
        return LoadProductCodes(kItemNumberSortKind, list);
    case SortKey::Tpc:
        m_sort.SortEntries(SortKey::ProductId, 1, SortKey::None, 1);
        return LoadProductCodes(kTpcSortKind, list);
    default:
        // The list stays empty for other keys, and SortEntries then treats their texts as equal.
        return true;
    }
}

bool ProductSortRun::Run(const SortChoice &choice, const QString &zip, bool stayWithinCountry)
{
    // The default of -2 stands for no second key. With -1, which means no key, each sort without a
    // sub-key would match.
    const auto uses = [&choice](int a, int b = -2) {
        return choice.key == a || choice.key == b || choice.subKey == a || choice.subKey == b;
    };
    // The key lists live for this sort only, whichever way it ends.
    struct FreeLists
    {
        ProductSortRun &run;
        ~FreeLists()
        {
            // The sorter holds plain pointers to the lists, so it must let go of them before they
            // are destroyed.
            run.m_sort.setKeyTexts(nullptr, nullptr);
            run.m_keyTexts.reset();
            run.m_subKeyTexts.reset();
        }
    } freeLists { *this };

    // These values are stored in the entries and travel with them, so later grouping passes do not
    // disturb them.
    if (uses(SortKey::Proximity)) {
        Settings.ProximitySortInCountry = stayWithinCountry;
        Settings.ProximityZip = zip;
        if (!LoadDistances(zip))
            return false;
    }
    if (uses(SortKey::AverageRating, SortKey::OwnRating) && !LoadSupplierRatings())
        return false;
    if (uses(SortKey::SupplierMatches) && !CountSupplierMatches())
        return false;
    if (IsTextKey(choice.key)) {
        QStringList list;
        if (!loadKeyTexts(choice.key, list))
            return false;
        m_keyTexts = std::move(list);
        // The sorter has to know the key's list before the sub-key is loaded. Otherwise the
        // sub-key's grouping pass would move the entries and leave these texts behind.
        m_sort.setKeyTexts(&*m_keyTexts, nullptr);
    }
    if (IsTextKey(choice.subKey)) {
        // Its grouping pass moves the key's texts with their entries.
        QStringList list;
        if (!loadKeyTexts(choice.subKey, list))
            return false;
        m_subKeyTexts = std::move(list);
        m_sort.setKeyTexts(m_keyTexts ? &*m_keyTexts : nullptr, &*m_subKeyTexts);
    }

    m_sort.SortEntries(choice.key, choice.direction, choice.subKey, choice.subDirection);
    // ReverseListSort reads elements 0 and 1 as the keys and 4 and 5 as their directions, so this
    // order must be kept.
    m_tab.SortState = { choice.key,    choice.subKey,    choice.key,
                        choice.subKey, choice.direction, choice.subDirection };
    return true;
}
