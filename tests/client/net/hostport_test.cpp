// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/hostport.h"

#include <gtest/gtest.h>

namespace {

struct HostPortCase
{
    const char *serverName;
    const char *host;
    quint16 ports[4]; // attempts 0 to 3
};

TEST(HostPortTest, HostAndPortOfEachAttempt)
{
    const HostPortCase cases[] = {
        { "host", "host", { 23, 80, 23, 80 } },
        { "host:80", "host", { 80, 80, 80, 80 } },
        { "host:23", "host", { 23, 23, 23, 23 } },
        // The whole number counts: no digits are cut off into the host.
        { "host:8080", "host", { 8080, 8080, 8080, 8080 } },
        { "host:65535", "host", { 65535, 65535, 65535, 65535 } },
        // No usable port: the alternation, and the host still loses the ':' part.
        { "host:", "host", { 23, 80, 23, 80 } },
        { "host:0", "host", { 23, 80, 23, 80 } },
        { "host:65536", "host", { 23, 80, 23, 80 } },
        { "host:99999999999", "host", { 23, 80, 23, 80 } },
        { "host:8o", "host", { 23, 80, 23, 80 } },
        { "host:+80", "host", { 23, 80, 23, 80 } },
        { "host: 80", "host", { 23, 80, 23, 80 } },
        { "host:80:90", "host", { 23, 80, 23, 80 } },
        { "10.1.2.3:2300", "10.1.2.3", { 2300, 2300, 2300, 2300 } },
        { "", "", { 23, 80, 23, 80 } },
    };
    for (const HostPortCase &c : cases) {
        SCOPED_TRACE(c.serverName);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const HostPort target
                = HostPort::forAttempt(QString::fromLatin1(c.serverName), attempt);
            EXPECT_EQ(target.host, QString::fromLatin1(c.host));
            EXPECT_EQ(target.port, c.ports[attempt]) << "attempt " << attempt;
        }
    }
}

} // namespace
