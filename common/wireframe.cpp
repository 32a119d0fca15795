// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/wireframe.h"

#include <QtEndian>

namespace WireFrame {

// Copies the text and adds one zero byte, so an empty text still gives a payload of one byte.
QByteArray textPayload(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    out.append('\0');
    return out;
}

// Everything from the first zero byte on is dropped: the bytes "AB", zero, "C" give "AB".
QByteArray replyText(QByteArrayView body)
{
    const qsizetype zero = body.indexOf('\0');
    return (zero < 0 ? body : body.first(zero)).toByteArray();
}

// Reads four bytes without checking a length, so the caller must have them; the bytes 05 01 00 00
// give 261.
qint32 readInt32(const char *bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

quint16 readUInt16(const char *bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

void appendInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

// Code 20 with the payload of an empty text becomes seven bytes: 14 00, then 01 00 00 00, then the
// zero byte.
QByteArray encodeRequest(quint16 code, QByteArrayView payload)
{
    QByteArray out;
    out.reserve(kRequestHeaderSize + payload.size());
    char codeBytes[2];
    qToLittleEndian<quint16>(code, codeBytes);
    out.append(codeBytes, 2);
    appendInt32(out, static_cast<qint32>(payload.size()));
    out.append(payload);
    return out;
}

QByteArray encodeReply(QByteArrayView body)
{
    QByteArray out;
    out.reserve(kReplyHeaderSize + body.size());
    appendInt32(out, static_cast<qint32>(body.size()));
    out.append(body);
    return out;
}

QByteArray encodePush(QByteArrayView kind, QByteArrayView body)
{
    QByteArray out = kind.toByteArray();
    out.append(body);
    out.append(kPushEnd, kPushEndSize);
    return out;
}

// The colon is the highest byte of the little-endian length, so a push start reads as at least
// 0x3A202020, while kMaxReplyBody is 0x10000000.
bool isPushStart(QByteArrayView fourBytes)
{
    if (fourBytes.size() != 4 || fourBytes[3] != ':')
        return false;
    for (int i = 0; i < 3; ++i) {
        const char c = fourBytes[i];
        // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they
        // exceed 0x7e).
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

// The buffer and the request change only on Complete, so after NeedMore the caller feeds more
// bytes and calls again. One feed may hold several requests, which takes one call for each.
RequestDecoder::Status RequestDecoder::next(Request &request)
{
    if (m_buffer.size() < kRequestHeaderSize)
        return Status::NeedMore;
    const qint32 length = readInt32(m_buffer.constData() + 2);
    // The length is bounded before it is added to the header size below, which keeps that sum from
    // overflowing.
    if (length < 0 || length > kMaxRequestPayload)
        return Status::Invalid;
    if (m_buffer.size() < kRequestHeaderSize + length)
        return Status::NeedMore;
    request.code = readUInt16(m_buffer.constData());
    // The payload is copied out before remove() shifts the buffer's bytes.
    request.payload = m_buffer.mid(kRequestHeaderSize, length);
    m_buffer.remove(0, kRequestHeaderSize + length);
    return Status::Complete;
}

PushMessage splitPush(QByteArrayView message)
{
    // A message shorter than four bytes becomes the kind whole, with an empty body; first(4) on it
    // would read past its end.
    return {message.first(qMin<qsizetype>(4, message.size())).toByteArray(),
            message.size() > 4 ? message.sliced(4).toByteArray() : QByteArray()};
}

// From "MSG:a!!EOM!!MSG:b" this returns "MSG:a" and leaves "MSG:b" in the buffer. Without an end
// mark the buffer stays as it is.
std::optional<QByteArray> takePush(QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf(QByteArrayView(kPushEnd, kPushEndSize));
    if (end < 0)
        return std::nullopt;
    QByteArray message = buffer.left(end);
    buffer.remove(0, end + kPushEndSize);
    return message;
}

} // namespace WireFrame
