// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/displayhelpers.h"

#include "client/base/mdydate.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/session/prefgroupimages.h"
#include "client/session/sessions.h"
#include "common/protocol/supplierratings.h"
#include "common/win1252codec.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int kSupplierNumberField = 0;
constexpr int kPhoneField = 17;
constexpr int kTollFreeField = 18;

// By SupplierRatings::Category.
constexpr const char *kRatingLabels[] = {
    "Overall(", "Cust Srv(", "Delivery(", "Prd Qlty(", "Decoration(", "Problem Resolution(",
};
static_assert(std::size(kRatingLabels) == SupplierRatings::Categories);

QString toText(QByteArrayView bytes)
{
    return Win1252Codec::toUnicode(bytes.toByteArray());
}

void setTextColour(QWidget *edit, Qt::GlobalColor colour)
{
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

QString FormatContactPhone(QByteArrayView supplierRecord, QByteArrayView name, QByteArrayView phone,
                           QByteArrayView extension)
{
    if (name.isEmpty())
        return {};
    QByteArray number = phone.toByteArray();
    if (number.isEmpty()) {
        number = GetTabField(supplierRecord, kTollFreeField);
        if (number.isEmpty())
            number = GetTabField(supplierRecord, kPhoneField);
    }
    if (!extension.isEmpty())
        number += " x" + extension.toByteArray();
    return Win1252Codec::toUnicode(number);
}

QString FormatSupplierRatings(QByteArrayView supplierRecord)
{
    QString summary;
    const SupplierRatings ratings = DecodeSupplierRatings(supplierRecord);
    for (int n = 0; n < SupplierRatings::Categories; ++n) {
        const SupplierRatings::Rating &rating = ratings.ratings[n];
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
    const bool expired = date.isValid() && date.startOfDay() < now;
    setTextColour(edit, expired ? Qt::red : Qt::black);
    return date.isValid();
}

bool IsMoreThanAYearAgo(const QString &dateText, QDate today)
{
    const QDate date = ParseMdyDate(dateText);
    return date.isValid() && date < today.addDays(-365);
}

bool EnsureSessionSupplier(SessionRec &tab, int supplierNumber, bool force)
{
    QByteArray &record = tab.SupplierText;
    // An empty record is nobody's, not supplier 0's.
    if (!force && !record.isEmpty()
        && GetTabFieldInt(record, kSupplierNumberField) == supplierNumber)
        return true;
    if (!CM || !CM->EnsureConnected())
        return false;

    record = calls::supplierRecord(*CM, supplierNumber).value;
    if (record.isEmpty()) {
        ShowWarningBox(QStringLiteral("Supplier No Longer Available!"),
                       QStringLiteral("This supplier is no longer available in the system."));
        return false;
    }
    return true;
}

void ShowPrefGroupIcon(QLabel *image, int group, bool hideWhenNone)
{
    if (hideWhenNone)
        image->setVisible(group > 0);
    if (image->isHidden())
        return;
    image->setPixmap(PrefGroupImages::pixmap(group - 1));
    const bool known = group >= 1 && group <= int(Settings.PrefGroupLabel.size());
    const QString label = known ? Settings.PrefGroupLabel[group - 1] : QString();
    image->setToolTip(
        label.isEmpty() ? QStringLiteral("Preference group #") + QString::number(group) : label);
}
