// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One 38-byte record of the personal-ID file: the supplier's TAVO # (decimal text, at most 6
// characters) and the user's code for it (at most 30 characters, stored in upper case), each
// NUL-terminated in a zero-filled field. The texts are Windows-1252 bytes.
struct PersonalIdRec
{
    static constexpr int kSize = 38;
    static constexpr int kSupplierNoField = 7;
    static constexpr int kPersonalIdField = 31;
    static constexpr int kMaxSupplierNo = kSupplierNoField - 1;
    static constexpr int kMaxPersonalId = kPersonalIdField - 1;

    QByteArray SupplierNo;
    QByteArray PersonalId;

    // The 38 bytes; each text cut to its field's limit and ended at a NUL inside it.
    QByteArray toBytes() const;
    // Reads a record from its 38 bytes. A field without a terminating NUL ends at the field's
    // end, so a damaged record never runs into its neighbour.
    static PersonalIdRec fromBytes(QByteArrayView bytes);
};
