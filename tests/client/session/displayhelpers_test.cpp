// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/displayhelpers.h"

#include "client/base/mdydate.h"
#include "client/base/tabfields.h"
#include "tests/client/support/loggedinpeer.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>

#include <tuple>
#include <utility>

namespace {

// Checks the display helpers by feeding them small inputs and comparing the text, colour,
// visibility or flag they produce. Rating input is built here field by field through SetTabField,
// so a test names just the field numbers it needs, in whatever order. The phone and icon tests
// first write the global Settings, because those helpers take part of their input from there
// rather than from arguments. The date tests pass in a fixed current time or day, so the results
// don't depend on when they run.
QByteArray record(const QList<std::pair<int, QByteArray>> &fields)
{
    QByteArray text;
    for (const auto &[n, value] : fields)
        SetTabField(text, n, value);
    return text;
}

using DisplayHelpers = LoggedInPeerTest;

TEST_F(DisplayHelpers, PickPhoneNumber)
{
    // The alternate number wins only when it is filled in and the setting is off; otherwise the
    // regular one is used, even if that is empty too.
    const QList<std::tuple<QByteArray, QByteArray, bool, QString>> cases = {
        { "555-0100", "800-555-0199", false, "800-555-0199" },
        { "555-0100", "800-555-0199", true, "555-0100" },
        { "555-0100", "", false, "555-0100" },
        { "555-0100", "", true, "555-0100" },
        { "", "", false, "" },
    };
    for (const auto &[regular, alternate, useRegular, expected] : cases) {
        Settings.UseRegularPhoneNums = useRegular;
        EXPECT_EQ(PickPhoneNumber(regular, alternate), expected)
            << regular.constData() << " / " << alternate.constData() << " " << useRegular;
    }
}

TEST_F(DisplayHelpers, FormatSupplierRatings)
{
    // Each category is a pair of fields, the count one above its grade: 54 holds 12 and 53 holds
    // A-, giving "Overall(12): A-".
    EXPECT_EQ(
        FormatSupplierRatings(record({ { 54, "12" }, { 53, "A-" }, { 46, "3" }, { 45, "B" } })),
        QStringLiteral("Overall(12): A- ; Delivery(3): B"));
    // Rated once, or a count that is no number: left out.
    EXPECT_EQ(FormatSupplierRatings(record({ { 54, "1" }, { 53, "A" }, { 48, "x" }, { 47, "B" } })),
              QString());
    EXPECT_EQ(FormatSupplierRatings(QByteArray()), QString());
    // Every category, in order, grades as they come.
    EXPECT_EQ(FormatSupplierRatings(record({ { 43, "4.5" },
                                             { 44, "5" },
                                             { 45, "C" },
                                             { 46, "6" },
                                             { 47, "B+" },
                                             { 48, "7" },
                                             { 49, "" },
                                             { 50, "8" },
                                             { 51, "A" },
                                             { 52, "9" },
                                             { 53, "A" },
                                             { 54, "2" } })),
              QStringLiteral("Overall(2): A ; Cust Srv(7): B+ ; Delivery(6): C ; Prd Qlty(5): 4.5 "
                             "; Decoration(8):  ; Problem Resolution(9): A"));
}

TEST_F(DisplayHelpers, MarkExpiredDate)
{
    // With the clock at 9:30 on March 15, that date counts as passed from midnight on, while March
    // 16 does not.
    const QDateTime now(QDate(2024, 3, 15), QTime(9, 30));
    QLineEdit edit;
    const auto colour = [&edit] { return edit.palette().color(QPalette::Text); };

    EXPECT_TRUE(MarkExpiredDate(&edit, QStringLiteral("3/15/2024"), now));
    EXPECT_EQ(colour(), QColor(Qt::red)) << "today has begun, so it has passed";
    EXPECT_TRUE(MarkExpiredDate(&edit, QStringLiteral("3/16/24"), now));
    EXPECT_EQ(colour(), QColor(Qt::black));
    EXPECT_TRUE(MarkExpiredDate(&edit, QStringLiteral("12/31/2023"), now));
    EXPECT_EQ(colour(), QColor(Qt::red));
    // The return value tells whether the text was read as a date, not whether it has expired. The
    // field is still red from the line before, so black here proves that unreadable text resets
    // the colour.
    EXPECT_FALSE(MarkExpiredDate(&edit, QStringLiteral("2024-03-01"), now));
    EXPECT_EQ(colour(), QColor(Qt::black));
    EXPECT_FALSE(MarkExpiredDate(&edit, QString(), now));
}

TEST_F(DisplayHelpers, IsMoreThanAYearAgo)
{
    const QDate today(2024, 3, 15);
    // The limit is counted in days. February 29, 2024 lies in between, so 365 days back is
    // 3/16/2023 and 366 is 3/15/2023, which already counts as more than a year. Text that is no
    // real date, such as 2/30/2020, gives false.
    const QList<std::pair<QString, bool>> cases = {
        { FormatMdyDate(today.addDays(-365)), false },
        { FormatMdyDate(today.addDays(-366)), true },
        { FormatMdyDate(today), false },
        { QStringLiteral("1/1/99"), true },
        { QStringLiteral("2/30/2020"), false },
        { QStringLiteral("soon"), false },
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsMoreThanAYearAgo(text, today), expected) << qPrintable(text);
}

TEST_F(DisplayHelpers, ShowPrefGroupIcon)
{
    // Labels are stored from index 0 but groups count from 1, so "Gold" at index 1 belongs to
    // group 2. Group 3 finds an empty label and falls back to its number.
    Settings.PrefGroupLabel
        = { QString(), QStringLiteral("Gold"), QString(), QString(), QString() };
    QWidget cell;
    QLabel image(&cell);

    ShowPrefGroupIcon(&image, 0, true);
    // The cell is never shown, so isVisible() would be false throughout; isVisibleTo() asks only
    // whether the image itself is hidden.
    EXPECT_FALSE(image.isVisibleTo(&cell));
    EXPECT_TRUE(image.toolTip().isEmpty());

    ShowPrefGroupIcon(&image, 3, true);
    EXPECT_TRUE(image.isVisibleTo(&cell));
    EXPECT_EQ(image.toolTip(), QStringLiteral("Preference group #3"));
    EXPECT_FALSE(image.pixmap().isNull());

    ShowPrefGroupIcon(&image, 2, false);
    EXPECT_EQ(image.toolTip(), QStringLiteral("Gold"));

    // Without the flag a hidden image stays as it is.
    image.hide();
    ShowPrefGroupIcon(&image, 3, false);
    EXPECT_EQ(image.toolTip(), QStringLiteral("Gold"));

    // Out of range: no picture, nothing read beyond the labels.
    ShowPrefGroupIcon(&image, 9, true);
    EXPECT_EQ(image.toolTip(), QStringLiteral("Preference group #9"));
    EXPECT_TRUE(image.pixmap().isNull());
}

} // namespace
