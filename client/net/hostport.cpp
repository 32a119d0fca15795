// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/hostport.h"

namespace {

// Splits a server name into host and port; readPort answers 0 for an unusable port, which
// forAttempt replaces by the attempt's parity.
constexpr quint16 TelnetPort = 23;
constexpr quint16 HttpPort = 80;

quint16 readPort(QStringView text)
{
    // Five digits at most keep toUInt within range.
    if (text.isEmpty() || text.size() > 5)
        return 0;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return 0;
    }
    const uint port = text.toUInt();
    return port <= 65535 ? static_cast<quint16>(port) : 0;
}

} // namespace

HostPort HostPort::forAttempt(const QString &serverName, int attempt)
{
    HostPort result;
    const qsizetype colon = serverName.indexOf(u':');
    if (colon < 0) {
        result.host = serverName;
    } else {
        result.host = serverName.left(colon);
        result.port = readPort(QStringView(serverName).mid(colon + 1));
    }
    // "host:70000" fails the 65535 limit, so attempt 0 uses 23 and attempt 1 uses 80.
    if (result.port == 0)
        result.port = attempt % 2 == 0 ? TelnetPort : HttpPort;
    return result;
}
