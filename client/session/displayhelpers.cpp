// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/displayhelpers.h"

#include "client/base/mdydate.h"
#include "client/base/settings.h"
#include "client/session/prefgroupimages.h"
#include "common/protocol/supplierratings.h"
#include "common/win1252codec.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

// By SupplierRatings::Category.
constexpr const char *kRatingLabels[] = {
    "Overall(", "Cust Srv(", "Delivery(", "Prd Qlty(", "Decoration(", "Problem Resolution(",
};
// Labels are looked up by category index, so a category added without its label stops the build
// instead of reading past the array.
static_assert(std::size(kRatingLabels) == SupplierRatings::Categories);

QString toText(QByteArrayView bytes)
{
    return Win1252Codec::toUnicode(bytes.toByteArray());
}

void setTextColour(QWidget *edit, Qt::GlobalColor colour)
{
    // Both roles are set because widgets differ in the one they draw with: a line edit uses Text,
    // a label WindowText.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    edit->setPalette(palette);
}

} // namespace

QString PickPhoneNumber(QByteArrayView regular, QByteArrayView alternate)
{
    if (!alternate.isEmpty() && !Settings.UseRegularPhoneNums)
        return toText(alternate);
    return toText(regular);
}

QString FormatSupplierRatings(QByteArrayView supplierRecord)
{
    QString summary;
    const SupplierRatings ratings = DecodeSupplierRatings(supplierRecord);
    for (int n = 0; n < SupplierRatings::Categories; ++n) {
        const SupplierRatings::Rating &rating = ratings.ratings[n];
        // A skipped category writes no separator either, so the summary never starts with " ; ".
        if (rating.count <= 1)
            continue;
        if (!summary.isEmpty())
            summary += QStringLiteral(" ; ");
        summary += QLatin1String(kRatingLabels[n]) + QString::number(rating.count)
            + QStringLiteral("): ") + rating.grade;
    }
    return summary;
}

bool MarkExpiredDate(QWidget *edit, const QString &dateText, const QDateTime &now)
{
    const QDate date = ParseMdyDate(dateText);
    // The day's first moment is compared strictly: at exactly midnight today's date is still
    // black, a moment later it is red.
    const bool expired = date.isValid() && date.startOfDay() < now;
    setTextColour(edit, expired ? Qt::red : Qt::black);
    return date.isValid();
}

bool IsMoreThanAYearAgo(const QString &dateText, QDate today)
{
    const QDate date = ParseMdyDate(dateText);
    // A fixed 365 days, not a calendar year: with today 3/1/2025 the limit is 3/1/2024, which
    // gives false, while 2/29/2024 gives true.
    return date.isValid() && date < today.addDays(-365);
}

void ShowPrefGroupIcon(QLabel *image, int group, bool hideWhenNone)
{
    if (hideWhenNone)
        image->setVisible(group > 0);
    // Tests the image's own hidden state, so an image in a window that is not on screen yet still
    // gets its picture.
    if (image->isHidden())
        return;
    image->setPixmap(PrefGroupImages::pixmap(group - 1));
    // Groups count from 1 and the labels from 0: group 3 reads PrefGroupLabel[2]. A group beyond
    // the list falls back to the numbered hint.
    const bool known = group >= 1 && group <= int(Settings.PrefGroupLabel.size());
    const QString label = known ? Settings.PrefGroupLabel[group - 1] : QString();
    image->setToolTip(
        label.isEmpty() ? QStringLiteral("Preference group #") + QString::number(group) : label);
}
