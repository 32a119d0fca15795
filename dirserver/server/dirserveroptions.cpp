// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/dirserveroptions.h"

#include <QCommandLineParser>

namespace {

// Leaves value as the caller set it when the option is absent, which is how defaults survive. On
// success only value is written, on failure only message. Just the upper bound is checked here:
// --scale 0 passes and is stopped later in parse().
bool readNumber(const QCommandLineParser &parser, const QString &name, quint64 max, quint64 &value,
                QString &message)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const quint64 number = parser.value(name).toULongLong(&ok);
    // Text that is not a number, a minus sign and a number too big for 64 bits all clear ok, so
    // they share the message for a number past max: --port 65536 gives "--port takes a number from
    // 0 to 65535".
    if (!ok || number > max) {
        message = QStringLiteral("--%1 takes a number from 0 to %2").arg(name).arg(max);
        return false;
    }
    value = number;
    return true;
}

} // namespace

// Options comes in holding the defaults. Numbers are read into 64-bit locals and everything is
// checked before the first write to options, so after Help or Error the caller's options are
// unchanged. A new check belongs above those writes.
DirServerOptions::Parse DirServerOptions::parse(const QStringList &arguments,
                                                DirServerOptions &options, QString &message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in for the TAVO directory server, for tests and the demo. Listens "
                       "on 127.0.0.1 and prints \"LISTENING <port> CONTROL <port> KEY <hex>\"."));
    parser.addHelpOption();
    parser.addOptions({
        { QStringLiteral("port"), QStringLiteral("Client port (0: any free port)."),
          QStringLiteral("N") },
        { QStringLiteral("control-port"), QStringLiteral("Control port (0: any free port)."),
          QStringLiteral("N") },
        { QStringLiteral("db"),
          QStringLiteral("SQLite database; made with sample data when new (default: in memory)."),
          QStringLiteral("PATH") },
        { QStringLiteral("seed"), QStringLiteral("Seed of the sample data (default 1)."),
          QStringLiteral("N") },
        { QStringLiteral("scale"), QStringLiteral("Multiplies the sample counts (default 1)."),
          QStringLiteral("N") },
        { QStringLiteral("update-dir"), QStringLiteral("Folder of the program files on offer."),
          QStringLiteral("DIR") },
        { QStringLiteral("samples-dir"),
          QStringLiteral("Folder of the sample files served (default: samples beside the "
                         "program)."),
          QStringLiteral("DIR") },
        { QStringLiteral("update-key-seed"),
          QStringLiteral("Seed of the update signing key (default a fixed test seed)."),
          QStringLiteral("TEXT") },
        { QStringLiteral("maintenance"), QStringLiteral("Greet with the maintenance line.") },
        { QStringLiteral("hash-cost"),
          QStringLiteral("Cost of the password hashes: strong (default) or test (the least, for "
                         "tests only)."),
          QStringLiteral("COST") },
        { QStringLiteral("login-idle-timeout"),
          QStringLiteral("Seconds a connection may stay silent before its login (default 120; "
                         "0: no limit)."),
          QStringLiteral("S") },
        { QStringLiteral("idle-timeout"),
          QStringLiteral("Seconds a logged-in connection may stay silent (default 1800; 0: no "
                         "limit)."),
          QStringLiteral("S") },
        { QStringLiteral("max-connections-per-address"),
          QStringLiteral("Connections one address may hold at once (default 64)."),
          QStringLiteral("N") },
        { QStringLiteral("im-sends-per-second"),
          QStringLiteral("Messages, typing notices and the like one messaging user may send a "
                         "second (default %1).")
              .arg(PushBudget::kPerSecond),
          QStringLiteral("N") },
        { QStringLiteral("im-conference-bytes-per-second"),
          QStringLiteral("Bytes one messaging conference may push to each member a second, "
                         "all its senders together (default %1; at least %2).")
              .arg(PushBudget::kConferenceBytesPerSecond)
              .arg(DirServerOptions::kMinImConferenceBytesPerSecond),
          QStringLiteral("N") },
    });
    // Unlike process(), parse() neither prints nor exits, so the caller decides what to do with
    // message. It fails on an unknown option or a missing value.
    if (!parser.parse(arguments)) {
        message = parser.errorText();
        return Parse::Error;
    }
    // Asked before the values are checked, so --help together with --port x still gives the usage.
    // An unknown option has already ended in Error above.
    if (parser.isSet(QStringLiteral("help"))) {
        message = parser.helpText();
        return Parse::Help;
    }
    if (!parser.positionalArguments().isEmpty()) {
        message = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return Parse::Error;
    }
    // Each local starts from the present option, so an absent argument writes the same value back
    // at the end.
    quint64 port = options.port;
    quint64 controlPort = options.controlPort;
    quint64 seed = options.seed;
    quint64 scale = options.scale;
    // The command line counts seconds and the options milliseconds: the default 120000 becomes 120
    // here and 120000 again below. A preset value keeps only its whole seconds.
    quint64 loginIdle = options.loginIdleMs / 1000;
    quint64 sessionIdle = options.sessionIdleMs / 1000;
    quint64 perAddress = options.maxConnectionsPerAddress;
    quint64 imSends = options.imSendsPerSecond;
    quint64 imConferenceBytes = options.imConferenceBytesPerSecond;
    // The chain stops at the first number refused, so message names that option even when later
    // ones are wrong too.
    if (!readNumber(parser, QStringLiteral("port"), 65535, port, message)
        || !readNumber(parser, QStringLiteral("control-port"), 65535, controlPort, message)
        || !readNumber(parser, QStringLiteral("seed"), 0xffffffffu, seed, message)
        || !readNumber(parser, QStringLiteral("scale"), kMaxScale, scale, message)
        || !readNumber(parser, QStringLiteral("login-idle-timeout"), kMaxIdleSeconds, loginIdle,
                       message)
        || !readNumber(parser, QStringLiteral("idle-timeout"), kMaxIdleSeconds, sessionIdle,
                       message)
        || !readNumber(parser, QStringLiteral("max-connections-per-address"),
                       kMaxConnectionsPerAddress, perAddress, message)
        || !readNumber(parser, QStringLiteral("im-sends-per-second"), kMaxImSendsPerSecond, imSends,
                       message)
        || !readNumber(parser, QStringLiteral("im-conference-bytes-per-second"),
                       kMaxImConferenceBytesPerSecond, imConferenceBytes, message)) {
        return Parse::Error;
    }
    // No default is registered with the parser, so hashCost is empty when the option is absent.
    // The isSet test lets that through while still refusing an empty value given explicitly.
    // Letter case counts.
    const QString hashCost = parser.value(QStringLiteral("hash-cost"));
    if (parser.isSet(QStringLiteral("hash-cost")) && hashCost != QLatin1String("strong")
        && hashCost != QLatin1String("test")) {
        message = QStringLiteral("--hash-cost takes strong or test");
        return Parse::Error;
    }
    // The lower bounds readNumber() does not know follow here. Ports, seed and both timeouts have
    // none, as 0 is a valid value for them.
    if (scale < 1) {
        message = QStringLiteral("--scale must be at least 1");
        return Parse::Error;
    }
    if (perAddress < 1) {
        message = QStringLiteral("--max-connections-per-address must be at least 1");
        return Parse::Error;
    }
    if (imSends < 1) {
        message = QStringLiteral("--im-sends-per-second must be at least 1");
        return Parse::Error;
    }
    if (imConferenceBytes < kMinImConferenceBytesPerSecond) {
        message = QStringLiteral("--im-conference-bytes-per-second must be at least %1")
                      .arg(kMinImConferenceBytesPerSecond);
        return Parse::Error;
    }
    // The casts lose nothing of a number given on the command line, since readNumber() held each
    // to a maximum that fits its field. Raising a maximum means checking the type here as well.
    options.port = static_cast<quint16>(port);
    options.controlPort = static_cast<quint16>(controlPort);
    options.seed = static_cast<quint32>(seed);
    options.scale = static_cast<int>(scale);
    // At the maximum of 86400 seconds this gives 86400000, well within an int.
    options.loginIdleMs = static_cast<int>(loginIdle) * 1000;
    options.sessionIdleMs = static_cast<int>(sessionIdle) * 1000;
    options.maxConnectionsPerAddress = static_cast<int>(perAddress);
    options.imSendsPerSecond = static_cast<int>(imSends);
    options.imConferenceBytesPerSecond = static_cast<int>(imConferenceBytes);
    // These three are replaced even when their option is absent, and then become empty: a path the
    // caller had set beforehand does not survive, unlike the numbers above.
    options.databasePath = parser.value(QStringLiteral("db"));
    options.updateFolder = parser.value(QStringLiteral("update-dir"));
    options.samplesFolder = parser.value(QStringLiteral("samples-dir"));
    // Guarded, because value() would be empty without the option and wipe out the default seed.
    if (parser.isSet(QStringLiteral("update-key-seed")))
        options.updateKeySeed = parser.value(QStringLiteral("update-key-seed")).toUtf8();
    options.maintenance = parser.isSet(QStringLiteral("maintenance"));
    // False without the option too, so the strong cost applies unless test is asked for by name.
    options.testHashCost = hashCost == QLatin1String("test");
    return Parse::Ok;
}
