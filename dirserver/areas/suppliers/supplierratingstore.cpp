// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierratingstore.h"

#include "dirserver/store/dirstore.h"

#include <QLocale>
#include <QMap>
#include <QVariant>

#include <array>
#include <cmath>

namespace {

// The wire's categories (product quality, delivery, customer service, decoration, problem
// resolution) as SupplierRow's.
constexpr std::array<int, RatingCategoryCount> kRowCategory
    = { SupplierRow::ProductQuality, SupplierRow::Delivery, SupplierRow::CustomerService,
        SupplierRow::Decoration, SupplierRow::Problems };

// The order has to match kRowCategory and RatingGrades, since grades are bound and read back by
// position. The five names fill result columns 0 to 4, so whatever a SELECT names after them
// starts at column 5; another category would shift those numbers and the placeholders of the
// INSERTs.
const char kGradeColumns[] = "quality, delivery, service, decoration, problems";

// The month's key of a day.
QString monthOf(const QDate &day)
{
    // Year first and two digits for the month make the keys sort as text in date order, which
    // history() needs for its first and last month.
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM"));
}

// The mean of a report's counted grades; nothing when it counts none.
std::optional<double> meanOf(const RatingGrades &grades)
{
    int sum = 0;
    int count = 0;
    for (const int grade : grades) {
        // An F is worth 0 points and still counts, so the test is for >= 0. Grades without points
        // enter neither the sum nor the divisor: an A+ and a C beside three uncounted grades give
        // (100 + 40) / 2 = 70.
        if (const int p = SupplierRatingStore::points(grade); p >= 0) {
            sum += p;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return double(sum) / count;
}

} // namespace

SupplierRatingStore::SupplierRatingStore(DirStore &store)
    : m_store(store)
{ }

int SupplierRatingStore::points(int grade)
{
    // The steps are 20 points wide: A+ is 100, A 80, B 60, C 40, D 20 and F 0. The -1 for any
    // other number keeps "not counted" apart from an F.
    return grade >= RatingGrade::APlus && grade <= RatingGrade::F ? 100 - 20 * grade : -1;
}

int SupplierRatingStore::letterPoints(const QString &letter)
{
    // The position of a letter is its grade number, so the order has to follow RatingGrade. The
    // match is exact; an empty or unknown text gives -1.
    static const char *const kLetters[] = { "A+", "A", "B", "C", "D", "F" };
    for (int n = 0; n < 6; ++n) {
        if (letter == QLatin1String(kLetters[n]))
            return points(n);
    }
    return -1;
}

QString SupplierRatingStore::letterOf(double value)
{
    static const char *const kLetters[] = { "A+", "A", "B", "C", "D", "F" };
    // This inverts points() to the nearest grade: 86 gives 0.7, rounded to 1, an A. Halves round
    // away from zero and so to the lower grade: 70 gives 1.5, then 2, a B. The bound keeps values
    // outside 0 to 100 within the table.
    const int nearest = int(std::lround((100.0 - value) / 20.0));
    return QLatin1String(kLetters[qBound(0, nearest, 5)]);
}

bool SupplierRatingStore::saveReport(int companyId, int supplierId, const RatingReport &r,
                                     bool seeded) const
{
    const QString grades = QLatin1String(kGradeColumns);
    // The order is that of the columns in the statements below: two numbers, five grades and three
    // details make the ten placeholders. The seeded table takes just the first seven.
    QVariantList values { companyId, supplierId };
    for (const int grade : r.grades)
        values.append(grade);
    values << int(r.tellSupplier) << DirStore::textValue(r.comment)
           << QLocale::c().toString(r.ratedOn, QStringLiteral("yyyy-MM-dd"));
    // A seeded report is also kept in a second table, because applyReports() takes it out of the
    // supplier's totals again before it adds the current reports.
    if (seeded) {
        QVariantList seed = values.mid(0, 2 + RatingCategoryCount);
        if (!m_store.execPrepared(QStringLiteral("INSERT INTO seeded_rating_reports (company_id,"
                                                 " supplier_id, %1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                      .arg(grades),
                                  seed))
            return false;
    }
    QSqlQuery q = m_store.prepare(
        QStringLiteral("INSERT OR REPLACE INTO rating_reports (company_id, supplier_id, %1,"
                       " tell_supplier, comment, rated_on) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(grades));
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!DirStore::exec(q))
        return false;
    // The product list's sort by the account's own rating follows it (0 to 999).
    const std::optional<double> mean = meanOf(r.grades);
    // A report without a counted grade is saved all the same, but it leaves the account's own
    // rating as it was.
    if (!mean)
        return true;
    QSqlQuery own = m_store.prepare(
        QStringLiteral("INSERT OR REPLACE INTO own_supplier_ratings (company_id, supplier_id,"
                       " rating, outdated) VALUES (?, ?, ?, 0)"));
    own.addBindValue(companyId);
    own.addBindValue(supplierId);
    // The factor stretches 0 to 100 over 0 to 999: a mean of 70 gives 699.3 and is stored as 699.
    own.addBindValue(int(std::lround(*mean * 9.99)));
    // For a seeded report the own rating is not written and the save counts as done; for any
    // other, a failure here fails the save although the report itself is already written.
    return seeded || DirStore::exec(own);
}

std::optional<RatingReport> SupplierRatingStore::report(int companyId, int supplierId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1, tell_supplier, comment, rated_on"
                                                 " FROM rating_reports WHERE company_id = ?"
                                                 " AND supplier_id = ?")
                                      .arg(QLatin1String(kGradeColumns)));
    q.addBindValue(companyId);
    q.addBindValue(supplierId);
    // A failed query and a missing report look the same to the caller.
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    RatingReport r;
    for (int n = 0; n < RatingCategoryCount; ++n)
        r.grades[size_t(n)] = q.value(n).toInt();
    r.tellSupplier = q.value(5).toInt() != 0;
    r.comment = q.value(6).toString();
    // A text that is no ISO date gives an invalid date, which ownState() counts as outdated and
    // history() passes over.
    r.ratedOn = QDate::fromString(q.value(7).toString(), Qt::ISODate);
    return r;
}

bool SupplierRatingStore::insertHistory(int supplierId, const QString &month, int value) const
{
    // The month has to be written as monthOf() writes it, since history() merges these rows with
    // the reports under that key and builds its labels from it.
    return m_store.execPrepared(QStringLiteral("INSERT INTO rating_history (supplier_id, month,"
                                               " value) VALUES (?, ?, ?)"),
                                { supplierId, month, value });
}

void SupplierRatingStore::applyReports(SupplierRow &row) const
{
    struct Total
    {
        qint64 points = 0;
        qint64 count = 0;
    };
    // The totals are rebuilt from the row's letters and counts: a B from 4 ratings stands for 240
    // points. If a seeded A+ is now an F, 240 - 100 + 0 = 140 points over 4 ratings make 35, a C.
    // A category without a known letter or count starts from zero.
    std::array<Total, 6> totals;
    for (size_t n = 0; n < totals.size(); ++n) {
        const int p = letterPoints(row.ratings[n].grade);
        if (p >= 0 && row.ratings[n].count > 0)
            totals[n] = { qint64(p) * row.ratings[n].count, row.ratings[n].count };
    }
    bool changed = false;
    // The sample's first reports out, the current reports in.
    for (const auto &[table, sign] :
         { std::pair("seeded_rating_reports", -1), std::pair("rating_reports", 1) }) {
        QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE supplier_id = ?")
                                          .arg(QLatin1String(kGradeColumns), QLatin1String(table)));
        q.addBindValue(row.supplierId);
        // The row is not touched until both tables are read, so a failure in either leaves its
        // ratings as they came in.
        if (!DirStore::exec(q))
            return;
        while (q.next()) {
            for (int n = 0; n < RatingCategoryCount; ++n) {
                const int p = points(q.value(n).toInt());
                if (p < 0)
                    continue;
                // A grade counts once in its own category and once in Overall, so a report with
                // five counted grades moves Overall's count by five.
                for (const int category : { kRowCategory[size_t(n)], int(SupplierRow::Overall) }) {
                    totals[size_t(category)].points += sign * p;
                    totals[size_t(category)].count += sign;
                }
                changed = true;
            }
        }
    }
    // When neither table has a counted grade for the supplier, the letters and counts stay exactly
    // as stored.
    if (!changed)
        return;
    for (size_t n = 0; n < totals.size(); ++n) {
        const Total &t = totals[n];
        // A category with no ratings left gets an empty rating, which also keeps the division from
        // a count of zero.
        row.ratings[n] = t.count > 0
            ? SupplierRating { letterOf(double(t.points) / double(t.count)), int(t.count) }
            : SupplierRating {};
    }
}

RatingHistory SupplierRatingStore::history(int supplierId) const
{
    // Per month the values it holds: the history's own and the mean of each report given then.
    QMap<QString, QList<double>> months;
    QSqlQuery h = m_store.prepare(
        QStringLiteral("SELECT month, value FROM rating_history WHERE supplier_id = ?"));
    h.addBindValue(supplierId);
    if (DirStore::exec(h)) {
        while (h.next())
            months[h.value(0).toString()].append(h.value(1).toDouble());
    }
    QSqlQuery r = m_store.prepare(QStringLiteral("SELECT %1, rated_on FROM rating_reports"
                                                 " WHERE supplier_id = ?")
                                      .arg(QLatin1String(kGradeColumns)));
    r.addBindValue(supplierId);
    if (DirStore::exec(r)) {
        while (r.next()) {
            RatingGrades grades;
            for (int n = 0; n < RatingCategoryCount; ++n)
                grades[size_t(n)] = r.value(n).toInt();
            const QDate day = QDate::fromString(r.value(5).toString(), Qt::ISODate);
            // Reports without a counted grade or a readable day are left out. The mean goes in
            // unrounded, so rounding happens once, for the month as a whole.
            if (const std::optional<double> mean = meanOf(grades); mean && day.isValid())
                months[monthOf(day)].append(*mean);
        }
    }
    RatingHistory history;
    // The map hands out its months oldest first, and a month is in it only because a value was
    // added, so the division is never by zero. Values of 80, 65 and 60 give 205 / 3, stored as 68.
    // Months without values are not filled in, so neighbours in the list may lie more than a month
    // apart.
    for (auto it = months.cbegin(); it != months.cend(); ++it) {
        double sum = 0;
        for (const double value : it.value())
            sum += value;
        history.values.append(int(std::lround(sum / double(it.value().size()))));
    }
    if (!months.isEmpty()) {
        const auto label = [](const QString &month) {
            // A month alone is no date to parse, so its first day is added. The C locale gives
            // English month names whatever the machine's settings, and these fit Latin-1.
            const QDate day = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
            return QLocale::c().toString(day, QStringLiteral("MMM yyyy")).toLatin1();
        };
        history.startDate = label(months.firstKey());
        history.stopDate = label(months.lastKey());
    }
    return history;
}

std::optional<QString> SupplierRatingStore::trendOf(const QList<int> &values)
{
    if (values.size() < 2)
        return std::nullopt;
    // The last value is compared with the mean of up to three before it: 60, 70, 80, 76 gives 76 -
    // 70 = 6, which is up. With two values the mean is simply the first, and the check above keeps
    // the divisor at 1 or more.
    const qsizetype last = values.size() - 1;
    const qsizetype from = qMax<qsizetype>(0, last - 3);
    double sum = 0;
    for (qsizetype n = from; n < last; ++n)
        sum += values.at(n);
    const double change = values.at(last) - sum / double(last - from);
    // A change of less than 3 points on the scale (a grade is 20) is level.
    if (change >= 3)
        return QStringLiteral("U");
    if (change <= -3)
        return QStringLiteral("D");
    return QStringLiteral("N");
}

std::optional<int> SupplierRatingStore::ownState(int companyId, int supplierId,
                                                 const QDate &today) const
{
    const std::optional<RatingReport> r = report(companyId, supplierId);
    if (!r)
        return std::nullopt;
    // 1 stands for a current report and 2 for an outdated one; no report at all gives nothing. A
    // report dated exactly kOutdatedMonths before today is still current.
    return r->ratedOn.isValid() && r->ratedOn >= today.addMonths(-kOutdatedMonths) ? 1 : 2;
}
