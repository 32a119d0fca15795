// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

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
    QByteArray updateKeySeed = kDefaultUpdateKeySeed;
    bool maintenance = false;
    // Tests only: the sample accounts' password hashes take the least cost (AccountPassword).
    bool testHashCost = false;

    static constexpr char kDefaultUpdateKeySeed[] = "tavo-dirserver test key";
    static constexpr int kMaxScale = 1000;

    enum class Parse { Ok, Help, Error };
    // arguments as QCoreApplication::arguments() gives them, program name first. With Help
    // or Error, message holds the usage or what is wrong.
    static Parse parse(const QStringList &arguments, DirServerOptions &options, QString &message);
};
