// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliermatches.h"

#include "common/protocol/suppliermatchcodec.h"

#include <QHash>

// Condenses the shown product results into one entry per supplier, in order of first appearance,
// and provides the company text and the row and page counts for listing them. BuildSupplierMatches
// only reads the session record and returns a new build; Selected and Viewed carry over from the
// old entries by supplier id.
SupplierMatchBuild BuildSupplierMatches(const SessionRec &rec)
{
    QHash<qint32, const SupplierMatchEntry *> old;
    for (const SupplierMatchEntry &e : rec.SupplierMatches)
        old.insert(e.SupplierId, &e);

    SupplierMatchBuild b;
    QHash<qint32, int> indexOf;
    // Positions count from 1, so the last usable one is the size minus 1; an empty order gives -1
    // and the loop does not run.
    const int shown = qMin(rec.ShownCount, int(rec.ResultOrder.size()) - 1);
    for (int q = 1; q <= shown; ++q) {
        const int i = rec.ResultOrder.at(q);
        if (i < 1 || i >= rec.Results.size())
            continue;
        const ProductListEntry &product = rec.Results.at(i);
        if (const auto known = indexOf.constFind(product.SupplierId); known != indexOf.cend()) {
            // entries and facts are appended together, so one index serves both.
            ++b.facts[*known].MatchCount;
            continue;
        }
        SupplierMatchEntry entry { product.SupplierId };
        if (const SupplierMatchEntry *before = old.value(product.SupplierId)) {
            entry.Selected = before->Selected;
            entry.Viewed = before->Viewed;
        }
        if (entry.Selected)
            ++b.taggedCount;
        indexOf.insert(product.SupplierId, int(b.entries.size()));
        b.entries.append(entry);
        b.facts.append({ 1, product.Preference });
    }
    return b;
}

int PreferenceGroupOf(qint8 preference)
{
    if (preference == 127 || preference < 0)
        return 0;
    // Only the last digit counts: 23 gives group 3, 27 gives 0.
    return preference % 10 <= 5 ? preference % 10 : 0;
}

QString SupplierMatchCompany(const SupplierListRow &row)
{
    using F = SupplierListRow;
    if (row.at(F::City).isEmpty())
        return row.at(F::Company);
    return row.at(F::Company) + QStringLiteral(" (") + row.at(F::City) + QStringLiteral(", ")
        + row.at(F::State) + u')';
}

int SupplierReportRows(char range, int entryCount, int taggedCount)
{
    switch (range) {
    case 'F':
        return qMin(entryCount, SupplierReportRowsPerPage);
    case 'S':
        return taggedCount;
    default:
        return entryCount;
    }
}

int SupplierReportPages(int rows)
{
    // Rounds up, so one row more than a full page makes 2 pages; zero or negative rows make none.
    return (qMax(rows, 0) + SupplierReportRowsPerPage - 1) / SupplierReportRowsPerPage;
}
