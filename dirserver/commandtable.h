// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/wireframe.h"

#include <QByteArray>
#include <QHash>

#include <functional>

class ClientConnection;

// Command code → handler. Each handler area registers its commands; the table refuses a
// command that needs a login on a connection without one, before its handler runs.
class CommandTable
{
public:
    // Returns the reply body.
    using Handler = std::function<QByteArray(ClientConnection &, const QByteArray &payload)>;
    enum class Access { Anyone, LoggedIn };

    // refusal: the body sent instead when access is not given (an empty text, or a 0 byte
    // where the client reads one).
    void add(quint16 code, Access access, const QByteArray &refusal, Handler handler);

    // The reply body for request; a code without handler gets an empty body.
    QByteArray dispatch(ClientConnection &connection, const WireFrame::Request &request) const;

private:
    struct Entry
    {
        Access access;
        QByteArray refusal;
        Handler handler;
    };
    QHash<quint16, Entry> m_entries;
};
