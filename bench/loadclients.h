// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Many clients of the directory server's framing driven by a few threads, each an epoll loop
// over raw non-blocking sockets, so that the clients cost the machine little next to the
// server they load. All clients connect at once, read the greeting and log in; once every login
// is answered they send keep-alives, each as soon as the previous reply is in, for a set time.
struct LoadClientsOptions
{
    std::uint16_t port = 0;
    int clients = 1;
    int threads = 4; // at most; never more than clients
    // The login request's payload for client n (0-based).
    std::function<QByteArray(int)> loginPayload;
    std::chrono::milliseconds keepAliveTime { 500 };
    // Bounds the logins; clients not answered by then count as not answered.
    std::chrono::milliseconds loginTimeout { 30000 };
};

struct LoadFigures
{
    std::string error; // what went wrong; empty when every client logged in and kept alive
    int loginsAnswered = 0;
    // From the first connect to the last login answered (or the time-out).
    double loginSeconds = 0;
    std::int64_t keepAlives = 0; // replies that came within the keep-alive time
    double keepAliveSeconds = 0;
    double p50Us = 0; // of the keep-alive round trips
    double p99Us = 0;

    double keepAlivesPerSecond() const
    {
        return keepAliveSeconds > 0 ? double(keepAlives) / keepAliveSeconds : 0;
    }
};

LoadFigures RunLoadClients(const LoadClientsOptions &options);
