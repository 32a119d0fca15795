// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/rankpartitionsort.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>
#include <utility>

namespace {

// Ranges this short are always partitioned by plain scans.
constexpr int kPlainRange = 64;
// A split whose smaller side holds less than this part of the range is lopsided: its larger
// side goes on with the tree.
constexpr int kLopsided = 32;
// A search looks at this many entries one by one before it walks the tree.
constexpr int kLinearScan = 8;

} // namespace

RankPartitionSort::RankPartitionSort(std::vector<int> ranks)
    : m_rank(std::move(ranks))
{
    if (m_rank.empty())
        m_rank.push_back(0);
    const int count = int(m_rank.size()) - 1;
    m_order.resize(m_rank.size());
    std::iota(m_order.begin(), m_order.end(), 0);

    m_leaves = int(std::bit_ceil(unsigned(count) + 2));
    m_height = std::countr_zero(unsigned(m_leaves));
    // Leaves outside 1..count never stop a search; the rest are filled for the ranges that
    // need them (buildBlocks).
    m_min.assign(size_t(2 * m_leaves), INT_MAX);
    m_max.assign(size_t(2 * m_leaves), INT_MIN);
    m_refreshed.assign(size_t(m_leaves), 0);
    m_levels.resize(size_t(m_height));
}

void RankPartitionSort::sort(const std::function<void()> &afterPartition)
{
    m_depth = 0;
    m_maxDepth = 0;
    m_probes = 0;
    const int count = int(m_rank.size()) - 1;
    const auto first = m_rank.begin() + 1;
    if (count > 1 && *std::max_element(first, m_rank.end()) == count - 1) {
        // Distinct ranks numbered without gaps: each entry's place is its rank.
        for (int p = 1; p <= count; ++p)
            m_order[size_t(m_rank[size_t(p)] + 1)] = p;
        for (int p = 1; p <= count; ++p)
            m_rank[size_t(p)] = p - 1;
        m_probes = 2 * std::int64_t(count);
        m_maxDepth = 1;
    } else if (count > 1 && m_rank[size_t(count)] != m_rank[1]
               && std::is_sorted(first, m_rank.end())) {
        sortOrderedRuns();
    } else {
        m_afterPartition = afterPartition;
        quickSort(1, count, false);
        m_afterPartition = nullptr;
        return;
    }
    if (afterPartition)
        afterPartition();
}

// Ranks already in order, in runs of equal ones (a list sorted again by what grouped it):
// the first scan of a partition stops at the end of the run at its low end, and every
// exchange stays inside that run, which is split as if it were a range of its own; what is
// left of it stays in front of the runs that follow. So each run ends up as a range of as many
// equal entries would, and that order is worked out once per run length.
void RankPartitionSort::sortOrderedRuns()
{
    const int count = int(m_rank.size()) - 1;
    std::vector<std::vector<int>> equalOrders;
    m_maxDepth = 1;
    for (int start = 1; start <= count;) {
        int end = start;
        while (end < count && m_rank[size_t(end + 1)] == m_rank[size_t(start)])
            ++end;
        m_probes += end - start + 1;
        const int length = end - start + 1;
        if (length > 1) {
            if (equalOrders.size() <= size_t(length))
                equalOrders.resize(size_t(length) + 1);
            std::vector<int> &order = equalOrders[size_t(length)];
            if (order.empty()) {
                RankPartitionSort equal(std::vector<int>(size_t(length) + 1, 0));
                equal.quickSort(1, length, false);
                order = std::move(equal.m_order);
                m_maxDepth = std::max(m_maxDepth, equal.m_maxDepth);
                m_probes += equal.m_probes;
            }
            for (int k = 1; k <= length; ++k)
                m_order[size_t(start + k - 1)] = start + order[size_t(k)] - 1;
        }
        start = end + 1;
    }
}

// The smaller side by recursion and the larger one in the loop: the same order with a stack of
// at most log2(count) frames. A range is partitioned by plain scans until a split is lopsided,
// which is where plain scans turn quadratic; its larger side then goes on with the tree, until a
// split is even again. A plain partition that ends lopsided cost as much as building the blocks
// of its larger side, and a range comes to plain scans only from an even split, whose smaller
// side pays for it: O(n log n) in all.
void RankPartitionSort::quickSort(int low, int high, bool withTree)
{
    if (high <= low)
        return;
    m_maxDepth = std::max(m_maxDepth, ++m_depth);
    while (high > low) {
        const bool tree = withTree && high - low >= kPlainRange;
        const int p = tree ? partition(low, high) : plainPartition(low, high);
        if (m_afterPartition)
            m_afterPartition();
        const int lowSide = p - low + 1;
        const int highSide = high - p;
        const bool lopsided = std::min(lowSide, highSide) * kLopsided < high - low + 1;
        if (lowSide < highSide) {
            quickSort(low, p, false);
            low = p + 1;
        } else {
            quickSort(p + 1, high, false);
            high = p;
        }
        // The larger side's blocks are up to date only after a partition with the tree.
        if (lopsided && !tree && high - low >= kPlainRange)
            buildBlocks(low, high);
        withTree = lopsided;
    }
    --m_depth;
}

// The scans of the plain partition, each a search: the first scan from high stops at the last
// entry not above the pivot (at low itself when there is none, and nothing moves). After that
// first exchange the entry at low is the one compared with, and stays there; each later scan
// covers only what lies between the last two entries exchanged, which also bound it: the one
// exchanged to the low side is not above the entry at low, the one exchanged to the high side
// not below it.
int RankPartitionSort::partition(int low, int high)
{
    const int first = lastAtMost(low + 1, high, m_rank[size_t(low)]);
    if (first < 0)
        return low;
    exchange(low, first);
    const int x = m_rank[size_t(low)];
    int i = low;
    int j = first;
    for (;;) {
        int down = lastAtMost(i + 1, j - 1, x);
        if (down < 0)
            down = i;
        int up = firstAtLeast(i + 1, j - 1, x);
        if (up < 0)
            up = j;
        if (up >= down)
            return down;
        exchange(up, down);
        i = up;
        j = down;
    }
}

int RankPartitionSort::plainPartition(int low, int high)
{
    int i = low - 1;
    int j = high + 1;
    for (;;) {
        do {
            --j;
            ++m_probes;
        } while (m_rank[size_t(j)] > m_rank[size_t(low)]);
        do {
            ++i;
            ++m_probes;
        } while (m_rank[size_t(i)] < m_rank[size_t(low)]);
        if (i >= j)
            return j;
        std::swap(m_rank[size_t(i)], m_rank[size_t(j)]);
        std::swap(m_order[size_t(i)], m_order[size_t(j)]);
    }
}

void RankPartitionSort::exchange(int a, int b)
{
    std::swap(m_rank[size_t(a)], m_rank[size_t(b)]);
    std::swap(m_order[size_t(a)], m_order[size_t(b)]);
    m_exchanged.push_back(a);
    m_exchanged.push_back(b);
    // Runs without a walk leave many: they are taken in one go, at most twice a block each.
    if (m_exchanged.size() >= size_t(m_leaves))
        refreshBlocks();
}

// The leaves of low..high and every block above them, from the ranks as they stand.
void RankPartitionSort::buildBlocks(int low, int high)
{
    int first = m_leaves + low;
    int last = m_leaves + high;
    for (int node = first; node <= last; ++node)
        m_min[size_t(node)] = m_max[size_t(node)] = m_rank[size_t(node - m_leaves)];
    m_probes += high - low + 1;
    while (first > 1) {
        first >>= 1;
        last >>= 1;
        for (int node = first; node <= last; ++node) {
            m_min[size_t(node)] = std::min(m_min[size_t(2 * node)], m_min[size_t(2 * node + 1)]);
            m_max[size_t(node)] = std::max(m_max[size_t(2 * node)], m_max[size_t(2 * node + 1)]);
        }
        m_probes += last - first + 1;
    }
}

// Brings the blocks up to date for the entries exchanged since the last time: their leaves,
// then level by level each block whose part below changed, once, as long as it changes.
void RankPartitionSort::refreshBlocks()
{
    if (m_exchanged.empty())
        return;
    ++m_refresh;
    const auto mark = [this](int node, int depth) {
        if (m_refreshed[size_t(node)] != m_refresh) {
            m_refreshed[size_t(node)] = m_refresh;
            m_levels[size_t(depth)].push_back(node);
        }
    };
    for (int p : m_exchanged) {
        const int leaf = m_leaves + p;
        if (m_min[size_t(leaf)] != m_rank[size_t(p)]) {
            m_min[size_t(leaf)] = m_max[size_t(leaf)] = m_rank[size_t(p)];
            mark(leaf >> 1, m_height - 1);
        }
    }
    m_exchanged.clear();
    for (int depth = m_height - 1; depth >= 0; --depth) {
        std::vector<int> &level = m_levels[size_t(depth)];
        m_probes += std::int64_t(level.size());
        for (int node : level) {
            const int low = std::min(m_min[size_t(2 * node)], m_min[size_t(2 * node + 1)]);
            const int high = std::max(m_max[size_t(2 * node)], m_max[size_t(2 * node + 1)]);
            if (low == m_min[size_t(node)] && high == m_max[size_t(node)])
                continue;
            m_min[size_t(node)] = low;
            m_max[size_t(node)] = high;
            if (depth > 0)
                mark(node >> 1, depth - 1);
        }
        level.clear();
    }
}

// Walks right through ever larger blocks that follow from, until one holds a rank of at least
// x. Only blocks wholly inside from..to are trusted: beyond to lie entries this partition has
// exchanged, which the blocks above them do not show yet.
int RankPartitionSort::firstAtLeast(int from, int to, int x)
{
    const int scanned = std::min(to, from + kLinearScan - 1);
    for (int p = from; p <= scanned; ++p) {
        ++m_probes;
        if (m_rank[size_t(p)] >= x)
            return p;
    }
    if (scanned >= to)
        return -1;
    refreshBlocks();
    // node is the block start..start + size - 1, the last one looked at.
    int node = m_leaves + scanned;
    int start = scanned;
    int size = 1;
    for (;;) {
        while (node > 1 && (node & 1)) {
            node >>= 1;
            start -= size;
            size <<= 1;
        }
        if (node <= 1)
            return -1;
        ++node;
        start += size;
        if (start > to)
            return -1;
        ++m_probes;
        if (start + size - 1 <= to) {
            if (m_max[size_t(node)] < x)
                continue;
        } else {
            // Only its part up to to counts: down the edge at to, into the first whole block
            // on the way that holds one.
            while (node < m_leaves) {
                ++m_probes;
                size >>= 1;
                const int left = 2 * node;
                const int leftEnd = start + size - 1;
                if (leftEnd > to) {
                    node = left;
                } else if (m_max[size_t(left)] >= x) {
                    node = left;
                    break;
                } else if (leftEnd == to) {
                    return -1;
                } else {
                    node = left + 1;
                    start += size;
                }
            }
            if (node >= m_leaves)
                return m_rank[size_t(node - m_leaves)] >= x ? node - m_leaves : -1;
        }
        while (node < m_leaves) {
            ++m_probes;
            node = m_max[size_t(2 * node)] >= x ? 2 * node : 2 * node + 1;
        }
        return node - m_leaves;
    }
}

// The mirror of firstAtLeast: walks left from to, trusting only blocks wholly inside from..to.
int RankPartitionSort::lastAtMost(int from, int to, int x)
{
    const int scanned = std::max(from, to - kLinearScan + 1);
    for (int p = to; p >= scanned; --p) {
        ++m_probes;
        if (m_rank[size_t(p)] <= x)
            return p;
    }
    if (scanned <= from)
        return -1;
    refreshBlocks();
    int node = m_leaves + scanned;
    int start = scanned;
    int size = 1;
    for (;;) {
        while (node > 1 && !(node & 1)) {
            node >>= 1;
            size <<= 1;
        }
        if (node <= 1)
            return -1;
        --node;
        start -= size;
        if (start + size - 1 < from)
            return -1;
        ++m_probes;
        if (start >= from) {
            if (m_min[size_t(node)] > x)
                continue;
        } else {
            while (node < m_leaves) {
                ++m_probes;
                size >>= 1;
                const int right = 2 * node + 1;
                const int rightStart = start + size;
                if (rightStart < from) {
                    node = right;
                    start = rightStart;
                } else if (m_min[size_t(right)] <= x) {
                    node = right;
                    start = rightStart;
                    break;
                } else if (rightStart == from) {
                    return -1;
                } else {
                    node = right - 1;
                }
            }
            if (node >= m_leaves)
                return m_rank[size_t(node - m_leaves)] <= x ? node - m_leaves : -1;
        }
        while (node < m_leaves) {
            ++m_probes;
            node = m_min[size_t(2 * node + 1)] <= x ? 2 * node + 1 : 2 * node;
        }
        return node - m_leaves;
    }
}
