// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "tests/support/dirserverprocess.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(DirServerGreeting, PrintsItsPortsAndKeyThenGreetsAfterBannerLines)
{
    DirServerProcess server;
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    EXPECT_TRUE(server.listeningLine().startsWith("LISTENING "));

    RawClient client(server.port());
    const QByteArrayList lines = client.readGreeting();
    // Banner lines first: the client must look for the greeting, not take the first line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.last().startsWith("TAVOHELLO"));
    EXPECT_TRUE(client.isConnected());
}

TEST(DirServerGreeting, MaintenanceGreetsWithTheShutdownLineAndCloses)
{
    DirServerProcess server({ "--maintenance" });
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());

    RawClient client(server.port());
    const QByteArrayList lines = client.readGreeting();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("TAVOSHTDN"));
    EXPECT_EQ(client.waitForClose(), RawClient::Close::Graceful);
}

TEST(DirServerGreeting, UndecodableFrameClosesTheConnection)
{
    DirServerProcess server;
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());

    // A negative length and one over the cap: no way to find the next frame after either.
    for (const qint32 length : { -1, WireFrame::kMaxRequestPayload + 1 }) {
        SCOPED_TRACE(length);
        RawClient client(server.port());
        client.readGreeting();
        QByteArray frame("\x0e\x00", 2);
        WireFrame::appendInt32(frame, length);
        client.send(frame);
        EXPECT_EQ(client.waitForClose(), RawClient::Close::Graceful);
    }
}

// A client that goes away while its reply is being written raises SIGPIPE, whose default ends
// the process: the server serves the others on.
TEST(DirServerGreeting, ABrokenPipeSignalDoesNotStopTheServer)
{
    DirServerProcess server;
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    ASSERT_EQ(::kill(pid_t(server.processId()), SIGPIPE), 0);

    RawClient client(server.port());
    const QByteArrayList lines = client.readGreeting();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("TAVOHELLO"));
}
