// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierratings.h"

#include "common/protocol/tabrecord.h"

void EncodeSupplierRatings(const SupplierRatings &ratings, QStringList &recordFields)
{
    for (int n = 0; n < SupplierRatings::Categories; ++n) {
        const int count = SupplierRatings::countField(n);
        // The count field lies right behind the grade field, so reaching it covers both. Overall
        // comes first and has the highest pair, 53 and 54, so a short list grows to 55 fields on
        // the first pass; a longer one is never cut.
        if (recordFields.size() <= count)
            recordFields.resize(count + 1);
        recordFields[SupplierRatings::gradeField(n)] = ratings.ratings[n].grade;
        recordFields[count] = QString::number(ratings.ratings[n].count);
    }
}

SupplierRatings DecodeSupplierRatings(QByteArrayView record)
{
    // Split once here, then both fields of each category are read from the same split.
    const TabRecord fields(record);
    SupplierRatings result;
    for (int n = 0; n < SupplierRatings::Categories; ++n) {
        result.ratings[n].grade = fields.text(SupplierRatings::gradeField(n));
        result.ratings[n].count = fields.integer(SupplierRatings::countField(n));
    }
    return result;
}
