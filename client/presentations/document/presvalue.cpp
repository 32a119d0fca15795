// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presvalue.h"

#include <QtEndian>

#include <cstring>

namespace {

// Writes and reads single values, each a 4-byte little-endian length followed by that many bytes.
// The readers build on next(), which jumps to the end when a value is cut short, so later reads
// come back empty or zero instead of starting in the middle of a value.
void appendLength(QByteArray &out, quint32 length)
{
    char bytes[4];
    qToLittleEndian<quint32>(length, bytes);
    out.append(bytes, 4);
}

} // namespace

void WriteIntValue(QByteArray &out, qint32 value)
{
    appendLength(out, 4);
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

void WriteBoolValue(QByteArray &out, bool value)
{
    WriteByteValue(out, value ? 1 : 0);
}

void WriteByteValue(QByteArray &out, quint8 value)
{
    appendLength(out, 1);
    out.append(char(value));
}

// "AB" is stored with length 3, its two characters and a zero byte; an empty text has length 1.
void WriteStringValue(QByteArray &out, QByteArrayView text)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text = text.first(nul);
    appendLength(out, quint32(text.size() + 1));
    out.append(text);
    out.append('\0');
}

// The text must not be null and must end with a zero byte.
void WriteCStringValue(QByteArray &out, const char *text)
{
    WriteStringValue(out, QByteArrayView(text, qsizetype(std::strlen(text))));
}

void WriteStreamValue(QByteArray &out, QByteArrayView bytes)
{
    appendLength(out, quint32(bytes.size()));
    out.append(bytes);
}

PresValueReader::Raw PresValueReader::next()
{
    Raw raw;
    if (m_bytes.size() - m_pos < 4) {
        m_pos = m_bytes.size();
        m_intact = false;
        return raw;
    }
    raw.lengthRead = true;
    const qint32 length = qFromLittleEndian<qint32>(m_bytes.data() + m_pos);
    m_pos += 4;
    raw.length = length;
    // Comparing with the bytes left avoids a sum that could overflow.
    if (length < 0 || length > m_bytes.size() - m_pos) {
        m_pos = m_bytes.size();
        m_intact = false;
        return raw;
    }
    raw.ok = true;
    raw.bytes = m_bytes.sliced(m_pos, length);
    m_pos += length;
    return raw;
}

// Steps over the length alone, so the next value still reads normally, where next() would give up
// the rest.
bool PresValueReader::skipNegativeLength()
{
    if (m_bytes.size() - m_pos < 4 || qFromLittleEndian<qint32>(m_bytes.data() + m_pos) >= 0)
        return false;
    m_pos += 4;
    return true;
}

// A value of another size is consumed but reads as 0.
qint32 ReadIntValue(PresValueReader &in)
{
    const PresValueReader::Raw raw = in.next();
    if (!raw.ok || raw.bytes.size() != 4)
        return 0;
    return qFromLittleEndian<qint32>(raw.bytes.data());
}

quint8 ReadByteValue(PresValueReader &in)
{
    const PresValueReader::Raw raw = in.next();
    if (!raw.ok || raw.bytes.size() != 1)
        return 0;
    return quint8(raw.bytes.front());
}

bool ReadBoolValue(PresValueReader &in)
{
    return ReadByteValue(in) != 0;
}

QByteArray ReadStringValue(PresValueReader &in)
{
    if (in.skipNegativeLength())
        return {};
    const PresValueReader::Raw raw = in.next();
    if (!raw.ok)
        return {};
    QByteArrayView text = raw.bytes;
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text = text.first(nul);
    return text.toByteArray();
}

// Without a complete length the stream keeps its old content; with a length but too few bytes it
// is emptied.
bool ReadStreamValue(PresValueReader &in, QByteArray &stream)
{
    const PresValueReader::Raw raw = in.next();
    if (!raw.lengthRead)
        return false;
    stream.clear();
    if (!raw.ok)
        return false;
    stream = raw.bytes.toByteArray();
    return true;
}
