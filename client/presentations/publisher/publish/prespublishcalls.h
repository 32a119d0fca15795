// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/publicationcalls.h"

#include <functional>

// What publishing asks of the server, as functions a test replaces: the connection check
// and the two uploads (the web pages' zip with the main file's name and the link id to reuse,
// and the presentation file for the Pagora area).
struct PresPublishCalls
{
    std::function<bool()> ensureConnected;
    std::function<ServerCall<calls::PublishReply>(const QByteArray &zip, const QByteArray &name,
                                                  const QByteArray &linkId)>
        publishWeb;
    std::function<ServerCall<calls::PublishReply>(const QByteArray &file)> postPagora;
};

// The calls over the session's connection; without one nothing is connected.
PresPublishCalls ServerPublishCalls(TCM *cm);
