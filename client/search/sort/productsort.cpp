// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/productsort.h"

#include "client/base/pricecodes.h"
#include "client/search/sort/rankpartitionsort.h"
#include "client/search/sort/sortkeys.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

constexpr double kNoPrice = 9999999;
constexpr double kUnknownDaysLast = 99999;

int sign(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

double productionDays(int days, int direction)
{
    if (days == 0)
        return direction == 1 ? kUnknownDaysLast : 0;
    return days;
}

} // namespace

ProductSort::ProductSort(QList<ProductListEntry> &results, int count)
    : m_results(results)
    , m_count(qBound(0, count, int(qMax<qsizetype>(results.size() - 1, 0))))
{ }

void ProductSort::setKeyTexts(QStringList *keyTexts, QStringList *subKeyTexts)
{
    m_keyTexts = keyTexts;
    m_subKeyTexts = subKeyTexts;
}

double ProductSort::KeyValue(const ProductListEntry &e, int key, int direction)
{
    switch (key) {
    case SortKey::CatalogPrice:
    case SortKey::NetPrice:
    case SortKey::ProfitAmount:
    case SortKey::ProfitPriceCode:
        if (e.CatalogPrice == kNoPrice)
            return direction == 1 ? kNoPrice : 0;
        switch (key) {
        case SortKey::CatalogPrice: {
            const double price = AdjustPrice(e.CatalogPrice, e.NetPrice, 'P', true);
            // 'K' prices are quoted for six pieces where the list shows ten.
            return e.PriceCode == 'K' ? price * 10 * (1.0 / 6) : price;
        }
        case SortKey::NetPrice:
            return AdjustPrice(e.CatalogPrice, e.NetPrice, 'N', true);
        case SortKey::ProfitAmount:
            return AdjustPrice(e.CatalogPrice, e.NetPrice, 'R', true);
        default:
            // The price code's margin outweighs any profit amount.
            return AdjustPrice(e.CatalogPrice, e.NetPrice, 'R', true)
                + (1 - PriceCodeFactor(e.PriceCode)) * 100000000;
        }
    case SortKey::MinQuantity:
        return e.MinQuantity;
    case SortKey::Popularity:
        return e.Popularity;
    case SortKey::Verified:
        return e.Verified;
    case SortKey::StdProductionTime:
        return productionDays(e.StdProductionDays, direction);
    case SortKey::RushProductionTime: {
        const bool rush = e.RushProductionDays > 0 && e.RushProductionDays < e.StdProductionDays;
        return productionDays(rush ? e.RushProductionDays : e.StdProductionDays, direction);
    }
    case SortKey::SupplierId:
        return e.SupplierId;
    case SortKey::Preference:
        return e.Preference;
    case SortKey::Proximity:
        return e.Distance;
    case SortKey::AverageRating:
        return e.RatingValue / 1000;
    case SortKey::OwnRating:
        return e.RatingValue % 1000;
    case SortKey::SupplierMatches:
        return e.MatchValue;
    case SortKey::CategoryId:
        return e.CategoryId;
    case SortKey::ProductId:
        return e.ProductId;
    default:
        return 0;
    }
}

void ProductSort::preparePass(Pass &pass, int key, int direction, QString *texts)
{
    pass.key = key;
    pass.direction = direction;
    pass.text = IsTextKey(key);
    pass.texts = nullptr;
    pass.values.clear();
    if (key == SortKey::None)
        return;
    if (pass.text) {
        // Without its texts a text key compares equal throughout, as an unknown key does.
        pass.texts = texts;
        return;
    }
    pass.values.resize(size_t(m_count) + 1);
    for (int i = 1; i <= m_count; ++i) {
        const double value = KeyValue(m_entries[i], key, direction);
        // A total order keeps the partition's scans inside their range: a value that is not a
        // number (a damaged price) sorts as 0.
        pass.values[size_t(i)] = std::isnan(value) ? 0 : value;
    }
}

void ProductSort::SortEntries(int key, int direction, int subKey, int subDirection)
{
    m_sorted = true;
    m_entries = m_results.data();
    const auto textData = [this](QStringList *texts) {
        return texts && texts->size() > m_count ? texts->data() : nullptr;
    };
    m_keyTextData = textData(m_keyTexts);
    m_subKeyTextData = textData(m_subKeyTexts);
    preparePass(m_key, key, direction, m_keyTextData);
    preparePass(m_subKey, subKey, subDirection, m_subKeyTextData);
    m_supplierTieBreak = subKey == SortKey::None
        && (key == SortKey::Proximity || key == SortKey::AverageRating
            || key == SortKey::OwnRating);
    m_probes = 0;
    RankPartitionSort partition(ranks());
    partition.sort(m_progress);
    m_maxDepth = partition.maxDepth();
    m_probes += partition.probes();
    reorder(partition.order());
    m_key = {};
    m_subKey = {};
    m_entries = nullptr;
    m_keyTextData = nullptr;
    m_subKeyTextData = nullptr;
}

// Entry i's place in the order of the comparison, from 0; equal entries share one.
std::vector<int> ProductSort::ranks()
{
    std::vector<int> rank(size_t(m_count) + 1, 0);
    int current = 0;
    if (!m_key.texts && !m_subKey.texts) {
        // Numbers only: the comparison is that of (key value, supplier, sub-key value), each
        // turned by its direction, which a plain sort of the triples does faster.
        struct Keyed
        {
            double key;
            double supplier;
            double subKey;
            int entry;
        };
        const auto value = [](const Pass &pass, int i) {
            return pass.values.empty() ? 0.0 : pass.values[size_t(i)] * pass.direction;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(size_t(m_count));
        for (int i = 1; i <= m_count; ++i) {
            const double supplier
                = m_supplierTieBreak ? double(m_entries[i].SupplierId) * m_key.direction : 0.0;
            keyed.push_back({ value(m_key, i), supplier, value(m_subKey, i), i });
        }
        const auto before = [this](const Keyed &a, const Keyed &b) {
            ++m_probes;
            return std::tie(a.key, a.supplier, a.subKey) < std::tie(b.key, b.supplier, b.subKey);
        };
        // Only the keys' order counts here, not where equal ones end up: a list already in
        // order, or in reverse order (the direction arrows), needs no sort.
        if (!std::is_sorted(keyed.begin(), keyed.end(), before)) {
            if (std::is_sorted(keyed.rbegin(), keyed.rend(), before))
                std::reverse(keyed.begin(), keyed.end());
            else
                std::sort(keyed.begin(), keyed.end(), before);
        }
        for (size_t k = 1; k < keyed.size(); ++k) {
            if (before(keyed[k - 1], keyed[k]))
                ++current;
            rank[size_t(keyed[k].entry)] = current;
        }
        return rank;
    }
    std::vector<int> byOrder(static_cast<size_t>(m_count));
    std::iota(byOrder.begin(), byOrder.end(), 1);
    std::sort(byOrder.begin(), byOrder.end(), [this](int a, int b) {
        ++m_probes;
        return CompareEntries(a, b) < 0;
    });
    for (size_t k = 1; k < byOrder.size(); ++k) {
        ++m_probes;
        if (CompareEntries(byOrder[k - 1], byOrder[k]) != 0)
            ++current;
        rank[size_t(byOrder[k])] = current;
    }
    return rank;
}

int ProductSort::compareBy(const Pass &pass, int a, int b) const
{
    if (pass.texts) {
        const int c = QString::compare(pass.texts[a], pass.texts[b], Qt::CaseInsensitive);
        return (c < 0 ? -1 : (c > 0 ? 1 : 0)) * pass.direction;
    }
    if (pass.values.empty())
        return 0;
    return sign(pass.values[size_t(a)], pass.values[size_t(b)]) * pass.direction;
}

int ProductSort::CompareEntries(int a, int b) const
{
    int c = compareBy(m_key, a, b);
    if (c != 0)
        return c;
    if (m_supplierTieBreak) {
        c = sign(m_entries[a].SupplierId, m_entries[b].SupplierId) * m_key.direction;
        if (c != 0)
            return c;
    }
    return compareBy(m_subKey, a, b);
}

namespace {

// Moves each of values[1..] once to where order puts it, cycle by cycle, in place: a record
// is large, and a second array of them would cost more in fresh pages than the moves.
template<class T> void Reorder(T *values, const std::vector<int> &order)
{
    if (!values)
        return;
    std::vector<bool> placed(order.size());
    for (size_t start = 1; start < order.size(); ++start) {
        if (placed[start] || size_t(order[start]) == start)
            continue;
        T held = std::move(values[start]);
        size_t p = start;
        while (size_t(order[p]) != start) {
            values[p] = std::move(values[order[p]]);
            placed[p] = true;
            p = size_t(order[p]);
        }
        values[p] = std::move(held);
        placed[p] = true;
    }
}

} // namespace

void ProductSort::reorder(const std::vector<int> &order)
{
    Reorder(m_entries, order);
    Reorder(m_keyTextData, order);
    Reorder(m_subKeyTextData, order);
}
