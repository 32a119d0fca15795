// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

class TCM;

// What one request to the server came to. The typed calls (the *calls.h headers beside this
// one) return it, so a caller tells the server's "no" from a request that never got an
// answer:
//   Answered  the server answered with what was asked for;
//   Refused   the server answered "no", "not found" or "none" (a refusal byte, a zero id, an
//             empty text where the command means "nothing");
//   Failed    no usable answer: not logged in, a time-out, a broken connection, a reply of
//             the wrong size or one that could not be read. The connection has told the user.
// The value is always there: after a refusal or a failure it is what an empty reply decodes
// to, which is what the windows showed before they could tell the two apart. A failure after
// the whole request went out is unanswered: the server may have carried it out.
enum class CallStatus { Answered, Refused, Failed };

template<typename T> struct ServerCall
{
    CallStatus status = CallStatus::Failed;
    T value {};
    // The whole request had gone out (TCM::LastRequestSent): always so with an answer or a
    // refusal; with a failure, the server may have carried it out.
    bool sent = false;

    bool answered() const { return status == CallStatus::Answered; }
    bool refused() const { return status == CallStatus::Refused; }
    bool failed() const { return status == CallStatus::Failed; }
    bool unanswered() const { return failed() && sent; }

    // The same outcome with the value turned into another type.
    template<typename F> auto map(F &&f) const -> ServerCall<decltype(f(value))>
    {
        return { status, std::forward<F>(f)(value), sent };
    }

    // The outcome a typed call reads from this reply: read takes the reply's value and gives
    // a status and a value of its own (a ServerCall whose sent is not looked at). Every other
    // outcome passes through with an empty value. whenAnswered reads an answer only, so a
    // refusal passes through too; whenReplied reads a refusal as well (an empty reply that
    // the call gives a meaning). Either way the result keeps whether the request had gone
    // out: it is this reply's, whatever read says, so no typed call can lose it.
    template<typename F> auto whenAnswered(F &&read) const -> decltype(read(value))
    {
        return readIf(answered(), std::forward<F>(read));
    }
    template<typename F> auto whenReplied(F &&read) const -> decltype(read(value))
    {
        return readIf(!failed(), std::forward<F>(read));
    }

private:
    template<typename F> auto readIf(bool readIt, F &&read) const -> decltype(read(value))
    {
        using Result = decltype(read(value));
        Result result = readIt ? std::forward<F>(read)(value) : Result { status, {} };
        result.sent = sent;
        return result;
    }
};

// The request shapes the typed calls are built on; only the typed calls use them.
namespace servercall {

// A text reply (its zero byte removed); empty is a refusal. needLogin false: login and the
// steps before it.
ServerCall<QByteArray> text(TCM &cm, quint16 code, const QByteArray &payload,
                            bool needLogin = true);
// A stream reply (packed values, pictures) as read; empty is a refusal.
ServerCall<QByteArray> stream(TCM &cm, quint16 code, const QByteArray &payload);
// A reply of exactly size bytes.
ServerCall<QByteArray> fixed(TCM &cm, quint16 code, const QByteArray &payload, int size);
// The one-byte success reply: 1 answered, anything else a refusal.
ServerCall<bool> ok(TCM &cm, quint16 code, const QByteArray &payload);
// The four-byte number reply: 0 is a refusal ("none").
ServerCall<qint32> number(TCM &cm, quint16 code, const QByteArray &payload);
// A file reply saved as folder/fileName (TCM::DownloadFile). Answered when the file is there;
// Refused when the server sent no file or it could not be written (a box said why) on a
// connection that stays; Failed otherwise.
ServerCall<bool> file(TCM &cm, quint16 code, const QByteArray &payload, const QString &folder,
                      const QString &fileName, bool overwrite, bool setFileTime);

// An answer read by decode (which gives std::optional<T>): one it cannot read is unreadable,
// a failure by default (a refusal where the command's empty or short reply means "none").
template<typename T, typename Decode>
ServerCall<T> decoded(const ServerCall<QByteArray> &reply, Decode &&decode,
                      CallStatus unreadable = CallStatus::Failed)
{
    return reply.whenAnswered([&](const QByteArray &body) {
        std::optional<T> value = decode(body);
        if (!value)
            return ServerCall<T> { unreadable, {} };
        return ServerCall<T> { CallStatus::Answered, std::move(*value) };
    });
}

} // namespace servercall
