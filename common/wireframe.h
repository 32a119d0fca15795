// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The directory server's framing, shared by the client and the stand-in server. Pure: bytes
// in, values out, no socket.
//
//   request: u16 command code, i32 payload length n, n payload bytes (little-endian)
//   reply:   i32 body length m, m body bytes
//   push:    "KIND:" + body + "!!EOM!!", sent by the server only between replies
//
// A text payload or reply carries its terminating zero byte.
namespace WireFrame {

inline constexpr int kRequestHeaderSize = 6;
inline constexpr int kReplyHeaderSize = 4;
// Nothing the protocol carries comes near these; larger lengths mean a stream out of step.
inline constexpr qint32 kMaxRequestPayload = 64 * 1024 * 1024;
inline constexpr qint32 kMaxReplyBody = 256 * 1024 * 1024;
inline constexpr qsizetype kMaxPushMessage = 1024 * 1024;
// The largest reply of each kind the client takes; a longer one closes the connection before
// its body is read. Texts are short; stream replies pack values and pictures; file replies go
// to disk as they arrive, so they may be as long as any reply.
inline constexpr qint32 kMaxTextReply = 8 * 1024 * 1024;
inline constexpr qint32 kMaxStreamReply = 32 * 1024 * 1024;
inline constexpr qint32 kMaxFileReply = kMaxReplyBody;
inline constexpr char kPushEnd[] = "!!EOM!!";
inline constexpr qsizetype kPushEndSize = sizeof(kPushEnd) - 1;

// text followed by its zero byte.
QByteArray textPayload(QByteArrayView text);
// The body of a text reply: up to its first zero byte, or the whole body when it has none.
QByteArray replyText(QByteArrayView body);

QByteArray encodeRequest(quint16 code, QByteArrayView payload);
QByteArray encodeReply(QByteArrayView body);
QByteArray encodePush(QByteArrayView kind, QByteArrayView body);

qint32 readInt32(const char *bytes);
quint16 readUInt16(const char *bytes);
void appendInt32(QByteArray &out, qint32 value);

// Four bytes read where a reply length was expected that are the start of a pushed message
// ("MSG:", "BYE:" ...): a push sent just before the server read our request. As a length these
// bytes are far above kMaxReplyBody, so the two can never be confused.
bool isPushStart(QByteArrayView fourBytes);

struct Request
{
    quint16 code = 0;
    QByteArray payload;
};

// Splits a byte stream into requests (the server's side).
class RequestDecoder
{
public:
    enum class Status { Complete, NeedMore, Invalid };

    void feed(QByteArrayView bytes) { m_buffer.append(bytes); }
    // Takes the next whole request out of the buffer. Invalid when the announced length is
    // negative or over kMaxRequestPayload: the stream cannot be resynchronised.
    Status next(Request &request);
    qsizetype buffered() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
};

// A pushed message split into its kind (first four characters) and body.
struct PushMessage
{
    QByteArray kind;
    QByteArray body;
};
PushMessage splitPush(QByteArrayView message);

// Takes one whole pushed message (without its end mark) from the front of buffer, or nothing
// when the end mark has not arrived yet.
std::optional<QByteArray> takePush(QByteArray &buffer);

} // namespace WireFrame
