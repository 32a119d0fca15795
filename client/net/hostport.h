// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

// Where one connect attempt goes. The server name is a host, optionally followed by ':' and a
// port. Without a usable port the attempts alternate between the telnet port (even attempts)
// and the http port (odd ones), so a firewall that blocks one of them still lets the client in.
struct HostPort
{
    QString host;
    quint16 port = 0;

    // attempt counts from 0. The port is the whole number after the first ':' (1 to 65535);
    // anything else there counts as no port. The host is the text before the ':'.
    static HostPort forAttempt(const QString &serverName, int attempt);
};
