// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The product list's quicksort over entries that stand for their place in the order by one
// number each, their rank (equal entries share one): Hoare's partition with the entry at the
// low end as pivot, compared by position, so that after the first exchange the scans compare
// with the entry that exchange brought to the low end. It gives exactly the order of equal
// entries that the plain partition gives.
//
// Plain scans cost a partition its whole range, which is quadratic on ordered, reversed or
// grouped data, where most partitions split off one entry or a few. So a range goes on with
// plain scans only while splits are even; after a lopsided split its larger side uses a tree
// of the minimum and maximum rank of every aligned block, which finds where a scan stops by
// walking out from where it starts, in time logarithmic in the distance. The scans of a
// partition cover only entries it has not exchanged, so the blocks are brought up to date for
// the exchanged entries only when a scan next walks the tree. A partition then costs the
// logarithm of its range plus, per exchange, the logarithm of the distance between exchanges;
// with at most as many exchanges as its smaller side holds, the sort is O(n log n) on every
// input.
//
// The order of equal entries is all the partitions decide: where every rank is distinct there
// is one sorted order, and the entries are placed by their ranks without partitioning. The
// sort moves positions, not the caller's records, which move once, by order(), at the end.
class RankPartitionSort
{
public:
    // ranks[1..n] (ranks[0] unused), numbered from 0 without gaps (equal entries share one).
    explicit RankPartitionSort(std::vector<int> ranks);

    // Orders the entries; afterPartition, when set, runs after every partition.
    void sort(const std::function<void()> &afterPartition = {});

    // After sort(): order()[p] is the position (1..n) the entry now at p held before.
    const std::vector<int> &order() const { return m_order; }

    // The deepest nesting of the sort (1 for one partitioned range): the stack it took.
    int maxDepth() const { return m_maxDepth; }
    // How many ranks and block bounds the sort looked at: the measure of its work.
    std::int64_t probes() const { return m_probes; }

private:
    void quickSort(int low, int high, bool withTree);
    void sortOrderedRuns();
    int partition(int low, int high);
    int plainPartition(int low, int high);
    void exchange(int a, int b);
    void buildBlocks(int low, int high);
    void refreshBlocks();

    // Searches over untouched positions from .. to: the first one whose rank is at least x,
    // the last one whose rank is at most x; -1 when none.
    int firstAtLeast(int from, int to, int x);
    int lastAtMost(int from, int to, int x);

    std::vector<int> m_rank;
    std::vector<int> m_order;
    // Leaves at m_leaves + position; node k holds blocks 2k and 2k + 1.
    int m_leaves = 1;
    int m_height = 0;
    std::vector<int> m_min;
    std::vector<int> m_max;
    // Positions exchanged since the blocks were last brought up to date.
    std::vector<int> m_exchanged;
    // Per block, the refresh that last took it; per depth, the blocks a refresh takes.
    std::vector<int> m_refreshed;
    int m_refresh = 0;
    std::vector<std::vector<int>> m_levels;

    std::function<void()> m_afterPartition;
    int m_depth = 0;
    int m_maxDepth = 0;
    std::int64_t m_probes = 0;
};
