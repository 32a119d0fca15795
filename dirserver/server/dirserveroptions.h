// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/pushbudget.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The command line of tavo-dirserver (see docs/protocol.md).
struct DirServerOptions
{
    quint16 port = 0; // 0: any free port
    quint16 controlPort = 0;
    QString databasePath; // empty: in memory
    quint32 seed = 1;
    int scale = 1;
    QString updateFolder;
    // The sample files served beside the database (the standard presentation template);
    // empty: the folder "samples" beside the program.
    QString samplesFolder;
    QByteArray updateKeySeed = kDefaultUpdateKeySeed;
    bool maintenance = false;
    // Tests only: the sample accounts' password hashes take the least cost (AccountPassword).
    bool testHashCost = false;
    // A connection that sends nothing for this long is closed: soon before its login, so that
    // connections opened and left do not pile up (the client holds its connection open while
    // the user types into its login dialog: two minutes leave time for that), far longer once
    // logged in (a client that keeps its session alive sends every few minutes).
    // Milliseconds; 0: never.
    int loginIdleMs = 2 * 60 * 1000;
    int sessionIdleMs = 30 * 60 * 1000;
    // Connections one peer address may hold at once; one more is closed as soon as it comes.
    int maxConnectionsPerAddress = 64;
    // Messaging requests one sender may make a second that reach others (PushBudget); the
    // relay benchmark sets it beyond reach to measure the relay itself.
    int imSendsPerSecond = PushBudget::kPerSecond;
    // Bytes one conference may push to each member a second, all its senders together.
    int imConferenceBytesPerSecond = PushBudget::kConferenceBytesPerSecond;

    static constexpr char kDefaultUpdateKeySeed[] = "tavo-dirserver test key";
    static constexpr int kMaxScale = 1000;
    static constexpr int kMaxIdleSeconds = 24 * 60 * 60;
    static constexpr int kMaxConnectionsPerAddress = 100000;
    static constexpr int kMaxImSendsPerSecond = 1000000;
    // At least one of the longest messages a second; at most a gigabyte.
    static constexpr int kMinImConferenceBytesPerSecond = 8192;
    static constexpr int kMaxImConferenceBytesPerSecond = 1000000000;

    enum class Parse { Ok, Help, Error };
    // arguments as QCoreApplication::arguments() gives them, program name first. With Help
    // or Error, message holds the usage or what is wrong.
    static Parse parse(const QStringList &arguments, DirServerOptions &options, QString &message);
};
