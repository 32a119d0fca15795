// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/productlistentry.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The ordering of a tab's results by a key and a sub-key, each ascending (1) or descending
// (-1). The records of Results (entry 0 unused) are moved whole, in place, and the key text
// lists (item i belongs to entry i) move with them, so ResultOrder keeps pointing at positions.
//
// The order of equal entries is part of what users see (a second sort starts from the first
// one's order, and the grouping passes before a sort decide which texts the server is asked
// for), so the order is exactly that of Hoare's partition with the entry at the low end as
// pivot, compared by position (RankPartitionSort); a library sort would order ties
// differently. The entries are first ranked by a library sort under the comparison, so the
// partition compares numbers; the records and texts move once, when the order is known.
//
// Numeric values are worked out once per entry (KeyValue), so a comparison costs no price
// adjustment.
class ProductSort
{
public:
    using Progress = std::function<void()>;

    // results holds count + 1 entries (a shorter list sorts what it holds).
    ProductSort(QList<ProductListEntry> &results, int count);

    // The texts of a text key and of a text sub-key (count + 1 items each); null: none yet.
    void setKeyTexts(QStringList *keyTexts, QStringList *subKeyTexts);
    // Called after every partition: the window showing the sort keeps itself live there.
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Orders entries 1 to count by (key, direction), ties by (subKey, subDirection); -1 for
    // none. Sets Sorted.
    void SortEntries(int key, int direction, int subKey, int subDirection);
    // An ordering pass ran, so the order of the results may have changed.
    bool Sorted() const { return m_sorted; }
    // The deepest nesting of the last SortEntries (1 for one partitioned range): the stack it
    // took.
    int MaxDepth() const { return m_maxDepth; }
    // How many entries and ranks the last SortEntries compared or looked at: its work.
    std::int64_t Probes() const { return m_probes; }

    // The number an entry sorts by under a numeric key and the direction of its pass. Entries
    // without a price (9999999) and production times of 0 (unknown) get a value that puts
    // them last in either direction.
    static double KeyValue(const ProductListEntry &entry, int key, int direction);

private:
    struct Pass
    {
        int key = -1;
        int direction = 1;
        bool text = false;
        QString *texts = nullptr;
        std::vector<double> values;
    };

    void preparePass(Pass &pass, int key, int direction, QString *texts);
    std::vector<int> ranks();
    int CompareEntries(int a, int b) const;
    int compareBy(const Pass &pass, int a, int b) const;
    // Moves the entries (and their texts) to the places the sort gave them.
    void reorder(const std::vector<int> &order);

    QList<ProductListEntry> &m_results;
    int m_count;
    QStringList *m_keyTexts = nullptr;
    QStringList *m_subKeyTexts = nullptr;
    Progress m_progress;
    bool m_sorted = false;

    // During SortEntries.
    ProductListEntry *m_entries = nullptr;
    QString *m_keyTextData = nullptr;
    QString *m_subKeyTextData = nullptr;
    Pass m_key;
    Pass m_subKey;
    // Proximity and ratings as the only key: equal values order by supplier, so each
    // supplier's products stay together.
    bool m_supplierTieBreak = false;
    int m_maxDepth = 0;
    std::int64_t m_probes = 0;
};
