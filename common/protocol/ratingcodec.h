// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <array>
#include <optional>

// The user's rating of a supplier (docs/protocol.md): 1024 reads it, 1025 saves it, 1085 gives
// the supplier's rating history. 1024 and 1085 take the supplier number as a 4-byte
// little-endian integer.

// The index of a grade: 0 A+, 1 A, 2 B, 3 C, 4 D, 5 F, 6 N/A; -1 nothing chosen.
namespace RatingGrade {
enum : int { None = -1, APlus = 0, F = 5, NotApplicable = 6 };
// A field's grade: anything but 0 to 6 (missing, not a number, out of range) is None, so a
// damaged record never reads as the best grade.
int FromField(QByteArrayView field);
}

// Product quality, delivery, customer service, decoration quality, problem resolution.
inline constexpr int RatingCategoryCount = 5;
using RatingGrades = std::array<int, RatingCategoryCount>;

// Command 1024's reply: the five grades, whether to tell the supplier (1 yes, 0 no, anything
// else not chosen), the comment, when the user last rated, whether that rating is outdated.
struct MyRatingRecord
{
    RatingGrades grades { -1, -1, -1, -1, -1 };
    int tellSupplier = 0;
    QByteArray comment;
    QByteArray lastRated;
    bool outdated = false;

    bool operator==(const MyRatingRecord &) const = default;
};
QByteArray EncodeMyRatingRecord(const MyRatingRecord &record);
// Nothing for an empty reply (no rating can be shown).
std::optional<MyRatingRecord> DecodeMyRatingRecord(QByteArrayView reply);

// Command 1025: supplier number, the five grades, "1"/"0" tell the supplier, the comment
// (empty unless told); each followed by a tab, zero-terminated. The reply is the success byte.
struct RatingSave
{
    qint32 supplierId = 0;
    RatingGrades grades { -1, -1, -1, -1, -1 };
    bool tellSupplier = false;
    QByteArray comment;

    bool operator==(const RatingSave &) const = default;
};
QByteArray EncodeRatingSave(const RatingSave &save);
// Nothing unless the eight fields are there with grades of -1 to 6.
std::optional<RatingSave> DecodeRatingSave(QByteArrayView payload);

// Command 1085's reply: the count n, n raw values, the start and the stop date texts.
struct RatingHistory
{
    QList<int> values;
    QByteArray startDate;
    QByteArray stopDate;

    bool operator==(const RatingHistory &) const = default;
};
QByteArray EncodeRatingHistory(const RatingHistory &history);
// A missing or negative count is 0 points; the count never reaches past the fields present.
RatingHistory DecodeRatingHistory(QByteArrayView reply);
