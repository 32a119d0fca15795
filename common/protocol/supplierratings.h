// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

// The ratings inside the supplier record (docs/protocol.md): per category a grade ("A+", "A",
// "B", "C", "D" or empty) and, in the field after it, the number of reports it averages. The
// stand-in writes them with EncodeSupplierRatings, the client reads them with
// DecodeSupplierRatings.
struct SupplierRatings
{
    // In the order the client lists them.
    enum Category { Overall, CustomerService, Delivery, ProductQuality, Decoration, Problems };
    static constexpr int Categories = 6;
    // The grade's field number of each category; its count is the next field.
    static constexpr std::array<int, Categories> GradeFields = { 53, 47, 45, 43, 49, 51 };
    static constexpr int gradeField(int category) { return GradeFields[category]; }
    static constexpr int countField(int category) { return GradeFields[category] + 1; }

    struct Rating
    {
        QString grade;
        int count = 0;
        bool operator==(const Rating &) const = default;
    };
    std::array<Rating, Categories> ratings;

    bool operator==(const SupplierRatings &) const = default;
};

// Sets the ratings' fields among the fields of a supplier record, growing the list to reach
// them; the other fields are left as they are.
void EncodeSupplierRatings(const SupplierRatings &ratings, QStringList &recordFields);

// The ratings of a supplier record (its bytes, read up to the first zero byte). A count reads
// by the wire's integer rule; a field the record does not reach reads as empty or 0.
SupplierRatings DecodeSupplierRatings(QByteArrayView record);
