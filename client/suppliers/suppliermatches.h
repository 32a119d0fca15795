// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessions.h"

#include <QList>
#include <QString>
#include <QtGlobal>

struct SupplierListRow;

// The supplier match list's entries: the suppliers of a tab's shown products, built from the
// results in memory.

// What the list shows of an entry beside its tag and viewed mark, which live in the tab's
// SupplierMatches so that they outlast the window.
struct SupplierMatchFacts
{
    int MatchCount = 0;
    // The preference byte of the supplier's first shown product: units digit the group 1-5
    // (0 none), 127 no icon.
    qint8 Preference = 0;

    bool operator==(const SupplierMatchFacts &) const = default;
};

// The tab's place in its supplier match list, kept in the tab's States: the entry of
// SupplierMatches whose supplier the information window shows.
struct SupplierMatchPlace
{
    int index = 0;
};

struct SupplierMatchBuild
{
    QList<SupplierMatchEntry> entries;
    QList<SupplierMatchFacts> facts; // one per entry
    int taggedCount = 0;
};

// One entry per supplier of the shown products (ResultOrder 1 to ShownCount), in the order of
// each supplier's first product, with its product count; the tag and viewed mark of a
// supplier already in rec.SupplierMatches are carried over, so a re-sort keeps them.
// Positions that point outside Results are skipped.
SupplierMatchBuild BuildSupplierMatches(const SessionRec &rec);

// The group whose icon a row shows; 0 for none (no group, or 127).
int PreferenceGroupOf(qint8 preference);

// The row's company caption: the company, and " (city, state)" when the city is there.
QString SupplierMatchCompany(const SupplierListRow &row);

// The report: rows to print for the range letter ('A' all, 'F' first page only, 'S' the
// tagged ones) and the pages they fill, twelve rows a page.
inline constexpr int SupplierReportRowsPerPage = 12;
int SupplierReportRows(char range, int entryCount, int taggedCount);
int SupplierReportPages(int rows);
