// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"

#include <QByteArray>
#include <QString>

class TCM;

// The typed requests that publish a presentation: the web pages as a zip behind a link, and
// the presentation file posted to the user's Pagora area. Each sends one upload on cm and waits
// for its answer (see servercall.h): answered when the server's flag says so, refused with the
// server's reason otherwise.
namespace calls {

struct PublishReply
{
    bool ok = false;
    QByteArray linkId; // the web publication's link; empty for the Pagora post
    QString reason; // the server's text after a refusal
};

// zip holds the pages with the main file name among them; linkId is the link to publish over
// again, empty for a new one.
ServerCall<PublishReply> publishWebPresentation(TCM &cm, const QByteArray &zip,
                                                const QByteArray &name, const QByteArray &linkId);
// file is a whole presentation project file.
ServerCall<PublishReply> postPagoraPresentation(TCM &cm, const QByteArray &file);

} // namespace calls
