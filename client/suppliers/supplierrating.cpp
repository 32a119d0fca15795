// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierrating.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/catalog/supplierrecord.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Smooths the rating history for the chart and decides whether to offer the user a new rating. The
// two functions share no state; the offer depends on the record and the stored setting.
QList<int> TrailingAverages(const QList<int> &values)
{
    constexpr qsizetype window = 4;
    QList<int> points;
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The window is shorter at the start: for i = 1 it covers values 0 and 1 and divides by 2,
        // for i = 5 values 2 to 5 and divides by 4.
        const qsizetype first = std::max<qsizetype>(0, i - window + 1);
        qint64 sum = 0;
        for (qsizetype k = first; k <= i; ++k)
            sum += values[k];
        // C++ division truncates toward zero, as the chart's points are defined.
        points << int(sum / (i - first + 1));
    }
    return points;
}

bool OfferSupplierRating(const SupplierRecord &record)
{
    namespace F = SupplierField;
    // Any one of these three is enough to skip the question.
    if (Settings.HideRateMsg || record.integer(F::OwnRating) == 1 || !record.flag(F::CanBeRated))
        return false;
    return ShowHideableMessage(
        u"Rate this supplier?"_s,
        u"Your information has been saved."_s + u"\r\n\n"_s
            + u"You have not rated this supplier yet or your rating is outdated.  It just takes a "
              "minute to add your rating to the system.  Would you like to add your rating now?"_s,
        Settings.HideRateMsg, true);
}
