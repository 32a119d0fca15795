// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <string>
#include <thread>

// The yardstick of the stand-in's load benchmark: the least server that speaks the directory
// server's framing. One thread, one level-triggered epoll loop over non-blocking sockets on
// loopback; it greets with the stand-in's lines, accepts every login with a fixed reply, answers
// a keep-alive with its one byte and any other request with an empty reply, each written as
// soon as its request is whole. No store, no sessions, no password check.
class MinimalFrameServer
{
public:
    // Listens on 127.0.0.1 at a free port and serves on a thread of its own.
    MinimalFrameServer();
    ~MinimalFrameServer();

    MinimalFrameServer(const MinimalFrameServer &) = delete;
    MinimalFrameServer &operator=(const MinimalFrameServer &) = delete;

    bool isReady() const { return m_port != 0; }
    std::string failure() const { return m_failure; }
    std::uint16_t port() const { return m_port; }

private:
    void run();

    int m_listener = -1;
    int m_epoll = -1;
    int m_stop = -1; // an eventfd that ends the loop
    std::uint16_t m_port = 0;
    std::string m_failure;
    std::thread m_thread;
};
