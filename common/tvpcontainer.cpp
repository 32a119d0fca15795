// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/tvpcontainer.h"

namespace Tvp {

QByteArray tag()
{
    return QByteArray("TVP Image   \x1a", 13);
}

quint8 keyByte(qsizetype i)
{
    // The product wraps modulo 2^32 and only its top byte is used: byte 0 gets 0xA5, byte 1 gets
    // 0x9E ^ 0xA5 = 0x3B.
    const quint32 x = quint32(i) * 2654435761u;
    return quint8((x >> 24) ^ 0xA5);
}

namespace {

void scramble(char *bytes, qsizetype size)
{
    // XOR undoes itself, so this one pass serves both pack and unpack.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(quint8(bytes[i]) ^ keyByte(i));
}

} // namespace

QByteArray pack(const QByteArray &picture)
{
    QByteArray out = tag();
    const qsizetype start = out.size();
    out += picture;
    // The key index starts at 0 after the tag, matching unpack, which removes the tag first.
    scramble(out.data() + start, picture.size());
    return out;
}

bool unpack(QByteArray &stream)
{
    const QByteArray t = tag();
    if (stream.size() <= t.size() || !stream.startsWith(t))
        return false;
    stream.remove(0, t.size());
    scramble(stream.data(), stream.size());
    return true;
}

} // namespace Tvp
