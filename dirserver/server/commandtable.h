// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/wireframe.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>

#include <functional>
#include <optional>

class ClientConnection;

// Command code → handler. Each handler area registers its commands; the table refuses a
// command that needs a login on a connection without one, before its handler runs.
class CommandTable
{
public:
    // Returns the reply body.
    using Handler = std::function<QByteArray(ClientConnection &, const QByteArray &payload)>;
    enum class Access { Anyone, LoggedIn };
    // What the request carries: a text of a few fields, a layout of a fixed size (nothing,
    // an integer, a small record), which gets a far smaller cap, or a list of ids as text (one
    // per product found, up to the search's 10,000), which gets a larger one, or a file
    // upload, which gets the largest.
    enum class Payload { Text, Fixed, IdList, Upload };

    // refusal: the body sent instead when access is not given: the empty text (its zero byte
    // alone) for a text reply, an empty body for a stream or a file, the value that means
    // "no" where the client reads a fixed size.
    void add(quint16 code, Access access, const QByteArray &refusal, Handler handler,
             Payload payload = Payload::Text);

    // The largest payload a request with code may announce on a connection that is, or is not
    // yet, logged in. A longer one closes the connection before any of it is read.
    qint32 payloadCap(quint16 code, bool loggedIn) const;

    // The reply body for request; a code without handler gets an empty body.
    QByteArray dispatch(ClientConnection &connection, const WireFrame::Request &request) const;

    // Readers and writers of the payloads and replies that handlers share.
    // The fields of a text payload, split at tabs (the text ends at its first zero byte).
    static QByteArrayList textFields(const QByteArray &payload);
    // A payload that is exactly one 32-bit integer; nothing for any other length.
    static std::optional<qint32> intPayload(const QByteArray &payload);
    // A 4-byte integer reply, and the refusal of a command that replies with one.
    static QByteArray intReply(qint32 value);

private:
    struct Entry
    {
        Access access;
        QByteArray refusal;
        Handler handler;
        Payload payload;
    };
    QHash<quint16, Entry> m_entries;
};
