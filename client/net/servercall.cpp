// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/servercall.h"

#include "client/net/tcm.h"
#include "common/wireframe.h"

namespace servercall {

namespace {

// A request that got no usable reply, told whether it had gone out whole.
ServerCall<QByteArray> failure(const TCM &cm)
{
    return { CallStatus::Failed, {}, cm.LastRequestSent() };
}

ServerCall<QByteArray> refusedWhenEmpty(QByteArray body)
{
    const CallStatus status = body.isEmpty() ? CallStatus::Refused : CallStatus::Answered;
    return { status, std::move(body), true };
}

} // namespace

ServerCall<QByteArray> text(TCM &cm, quint16 code, const QByteArray &payload, bool needLogin)
{
    QByteArray body;
    const bool read = needLogin ? cm.Request(code, payload, TCM::AnyLength, &body)
                                : cm.SendRequest(code, payload, TCM::AnyLength, &body);
    if (!read)
        return failure(cm);
    return refusedWhenEmpty(WireFrame::replyText(body));
}

ServerCall<QByteArray> stream(TCM &cm, quint16 code, const QByteArray &payload)
{
    QByteArray body;
    if (!cm.RequestStream(code, payload, body))
        return failure(cm);
    return refusedWhenEmpty(std::move(body));
}

ServerCall<QByteArray> fixed(TCM &cm, quint16 code, const QByteArray &payload, int size)
{
    QByteArray body;
    if (!cm.Request(code, payload, size, &body) || body.size() != size)
        return failure(cm);
    return { CallStatus::Answered, body, true };
}

ServerCall<bool> ok(TCM &cm, quint16 code, const QByteArray &payload)
{
    return fixed(cm, code, payload, 1).whenAnswered([](const QByteArray &reply) {
        const bool yes = reply.at(0) == 1;
        return ServerCall<bool> { yes ? CallStatus::Answered : CallStatus::Refused, yes };
    });
}

ServerCall<qint32> number(TCM &cm, quint16 code, const QByteArray &payload)
{
    return fixed(cm, code, payload, 4).whenAnswered([](const QByteArray &reply) {
        const qint32 value = WireFrame::readInt32(reply.constData());
        return ServerCall<qint32> { value != 0 ? CallStatus::Answered : CallStatus::Refused,
                                    value };
    });
}

ServerCall<bool> file(TCM &cm, quint16 code, const QByteArray &payload, const QString &folder,
                      const QString &fileName, bool overwrite, bool setFileTime)
{
    if (!cm.IsConnected(true))
        return { CallStatus::Failed, false, false };
    const bool saved = cm.DownloadFile(code, payload, folder, fileName, overwrite, setFileTime);
    // A request that fails closes the connection; one that stays was answered without a file.
    // A download lost on the way is unanswered like any other request, though asking again
    // makes no second copy of anything on the server.
    const CallStatus status = saved ? CallStatus::Answered
        : cm.IsConnected(true)      ? CallStatus::Refused
                                    : CallStatus::Failed;
    return { status, saved, cm.LastRequestSent() };
}

} // namespace servercall
