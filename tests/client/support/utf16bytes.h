// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as an editor saves text in UTF-16: its byte-order mark, then each code unit
// in that order.
inline QByteArray Utf16Bytes(const QString &text, bool littleEndian)
{
    QByteArray out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return out;
}
