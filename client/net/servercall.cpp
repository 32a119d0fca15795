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
    return { status, std::move(body) };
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
    return { CallStatus::Answered, body };
}

ServerCall<bool> ok(TCM &cm, quint16 code, const QByteArray &payload)
{
    const ServerCall<QByteArray> reply = fixed(cm, code, payload, 1);
    if (reply.failed())
        return { CallStatus::Failed, false, reply.sent };
    const bool yes = reply.value.at(0) == 1;
    return { yes ? CallStatus::Answered : CallStatus::Refused, yes };
}

ServerCall<qint32> number(TCM &cm, quint16 code, const QByteArray &payload)
{
    const ServerCall<QByteArray> reply = fixed(cm, code, payload, 4);
    if (reply.failed())
        return { CallStatus::Failed, 0, reply.sent };
    const qint32 value = WireFrame::readInt32(reply.value.constData());
    return { value != 0 ? CallStatus::Answered : CallStatus::Refused, value };
}

ServerCall<bool> file(TCM &cm, quint16 code, const QByteArray &payload, const QString &folder,
                      const QString &fileName, bool overwrite, bool setFileTime)
{
    if (!cm.IsConnected(true))
        return { CallStatus::Failed, false };
    if (cm.DownloadFile(code, payload, folder, fileName, overwrite, setFileTime))
        return { CallStatus::Answered, true };
    // A request that fails closes the connection; one that stays was answered without a file.
    return { cm.IsConnected(true) ? CallStatus::Refused : CallStatus::Failed, false };
}

} // namespace servercall
