// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/publicationcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QObject>

namespace calls {

namespace {

// Sends presentations to the server and gives back a success flag, a link id and a reason ready
// for display. Both public calls encode their payload and hand it to this helper, which checks its
// size before sending and then lets the reply's flag decide between Answered and Refused.
ServerCall<PublishReply> flagged(TCM &cm, quint16 code, const QByteArray &payload)
{
    // The server closes a connection that announces more than it takes.
    if (payload.size() > WireFrame::kMaxRequestPayload) {
        // Nothing is sent in this case, so the connection is left alone. A payload of exactly the
        // limit still goes out.
        return { CallStatus::Refused,
                 { false, {}, QObject::tr("The presentation is too large to publish.") } };
    }
    return servercall::text(cm, code, payload).whenReplied([](const QByteArray &reply) {
        const PresentationUploadReply decoded = DecodePresentationUploadReply(reply);
        // The reason arrives as Windows-1252 bytes and becomes Unicode text here.
        PublishReply value { decoded.ok, decoded.linkId, Win1252Codec::toUnicode(decoded.reason) };
        return ServerCall<PublishReply> { decoded.ok ? CallStatus::Answered : CallStatus::Refused,
                                          std::move(value) };
    });
}

} // namespace

ServerCall<PublishReply> publishWebPresentation(TCM &cm, const QByteArray &zip,
                                                const QByteArray &name, const QByteArray &linkId)
{
    return flagged(cm, Command::PublishWebPresentation,
                   EncodeWebPublishRequest({ zip, name, linkId }));
}

ServerCall<PublishReply> postPagoraPresentation(TCM &cm, const QByteArray &file)
{
    return flagged(cm, Command::PostPagoraPresentation, EncodePagoraPostRequest(file));
}

} // namespace calls
