// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/win1252codec.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the bytes equal their Latin-1 code points.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar Win1252Codec::toUnicode(char byte)
{
    // char may be signed, which would make bytes from 0x80 up negative and spoil the table index.
    // Byte 0x80 reads entry 0, U+20AC.
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kHighControls[b - 0x80]);
    return QChar(b);
}

namespace {

// The byte of ch, or -1 where Windows-1252 has none.
int byteOf(QChar ch)
{
    const char16_t u = ch.unicode();
    // U+0080 to U+009F are left to the table: U+0081 is found there as byte 0x81, but U+0080 is
    // not, since that byte means U+20AC.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // The index gives the byte back: U+2122 is entry 25, so 0x80 + 25 = 0x99.
        if (kHighControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

} // namespace

char Win1252Codec::fromUnicode(QChar ch)
{
    const int byte = byteOf(ch);
    // byteOf reports -1 rather than '?', so canEncode can tell a real question mark from a
    // replacement.
    return byte < 0 ? '?' : static_cast<char>(byte);
}

bool Win1252Codec::canEncode(QChar ch)
{
    return byteOf(ch) >= 0;
}

bool Win1252Codec::canEncode(QStringView text)
{
    for (QChar ch : text) {
        if (!canEncode(ch))
            return false;
    }
    // Empty text counts as encodable.
    return true;
}

QString Win1252Codec::toUnicode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes)
        *dst++ = toUnicode(b);
    return out;
}

QByteArray Win1252Codec::fromUnicode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (QChar ch : text)
        *dst++ = fromUnicode(ch);
    return out;
}
