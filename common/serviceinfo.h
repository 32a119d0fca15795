// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// Values of the service's deployment that the connect and its messages name. The default host
// itself is DefaultServerHost() (settings.h).

// A server inside the service's own network: a client configured for it never falls back to
// the default host.
inline QString PrivateServerAddress()
{
    return QStringLiteral("192.168.10.20");
}

// The address of one particular server of the service; a client configured for it gets the
// hint about the "Set to Default" button when it cannot connect.
inline QString PinnedServerAddress()
{
    return QStringLiteral("203.0.113.23");
}

inline QString CustomerServicePhone()
{
    return QStringLiteral("1-800-555-0142");
}

inline QString CustomerServiceEmail()
{
    return QStringLiteral("service@tavozidede.com");
}

// Where administrators configure login IDs and access.
inline QString MemberWebSite()
{
    return QStringLiteral("the TAVO Member Center (members.tavozidede.com)");
}

// Where published web presentations are shown when the user's own site gives no address; the
// presentation's number follows.
inline QString PublicWebPresentationAddress()
{
    return QStringLiteral("https://www.tavozidede.com/onlpres/");
}
