// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"

#include <QByteArray>
#include <QString>

class TCM;

// Stands in for the publication calls until the client's typed calls are there: each call
// fails as a request without an answer would.
namespace calls {

struct PublishReply
{
    bool ok = false;
    QByteArray linkId;
    QString reason;
};

ServerCall<PublishReply> publishWebPresentation(TCM &cm, const QByteArray &zip,
                                                const QByteArray &name, const QByteArray &linkId);
ServerCall<PublishReply> postPagoraPresentation(TCM &cm, const QByteArray &file);

} // namespace calls
