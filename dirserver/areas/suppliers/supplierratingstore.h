// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include "common/protocol/ratingcodec.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class DirStore;

// One account's rating of a supplier (commands 1024, 1025): the five grades in the wire's
// order (RatingGrade: 0 A+ to 5 F, 6 N/A, -1 none), whether to tell the supplier, the comment
// and the day it was given.
struct RatingReport
{
    RatingGrades grades { -1, -1, -1, -1, -1 };
    bool tellSupplier = false;
    QString comment;
    QDate ratedOn;
};

// The accounts' ratings of the suppliers and the suppliers' rating history, in the tables of a
// DirStore. A supplier's averages in its record are its published grades and report counts
// (the suppliers table: every distributor's reports, the sample accounts' first ones among
// them) with the sample accounts' first reports taken out and the accounts' current ones put
// in, so they move when an account rates and stay as published until one does.
//
// Grades count on a scale of 0 to 100: A+ 100, A 80, B 60, C 40, D 20, F 0. An average is the
// grade nearest to it; N/A and no grade do not count.
class SupplierRatingStore
{
public:
    explicit SupplierRatingStore(DirStore &store);

    // seeded: a report the published grades already count (the sample data's).
    bool saveReport(int companyId, int supplierId, const RatingReport &report,
                    bool seeded = false) const;
    std::optional<RatingReport> report(int companyId, int supplierId) const;
    // A month's value of the history the sample data starts with; month "yyyy-MM".
    bool insertHistory(int supplierId, const QString &month, int value) const;

    // row's ratings as the record shows them now.
    void applyReports(SupplierRow &row) const;

    // One value a month, oldest first, and the first and last month ("Jan 2025").
    RatingHistory history(int supplierId) const;
    // "U" up, "D" down, "N" level, from the last value of the history against the mean of up
    // to three before it; nothing with fewer than two values.
    static std::optional<QString> trendOf(const QList<int> &values);

    // 0 not rated, 1 rated, 2 rated more than kOutdatedMonths ago; nothing without a report.
    std::optional<int> ownState(int companyId, int supplierId, const QDate &today) const;

    static constexpr int kOutdatedMonths = 6;
    // The scale's value of a grade index (0 A+ to 5 F); -1 for N/A and none.
    static int points(int grade);
    // The scale's value of a letter; -1 for anything else.
    static int letterPoints(const QString &letter);
    // The letter nearest to a value of the scale.
    static QString letterOf(double points);

private:
    DirStore &m_store;
};
