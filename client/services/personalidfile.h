// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The layout of the personal-ID file: an 80-byte header (a 59-byte text line naming its
// maker, 0x1A, 20 zero bytes) and then 38-byte records (PersonalIdRec) in the order they were
// first written. No count, index or checksum: the end of the file ends the list, and readers
// never look at the header.
class PersonalIdFile
{
public:
    static constexpr int kHeaderSize = 80;
    static constexpr int kTextLineSize = 59;

    // The header a new file starts with.
    static QByteArray header();

    // The 8-bit upper case the file stores codes in: each byte's character upper-cased when
    // the capital is a Windows-1252 byte too (so 'é' becomes 'É' and 'ß' stays).
    static QByteArray upper(QByteArrayView text);
    // Supplier numbers and codes compare without regard to case.
    static bool sameText(QByteArrayView a, QByteArrayView b);
};
