// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// tavo-dirserver: the stand-in directory server. Prints one line "LISTENING <port> CONTROL
// <port> KEY <hex>" once it accepts connections, then serves until it is stopped.

#include "dirserver/app/dirserver.h"
#include "dirserver/areas/session/accountpassword.h"
#include "dirserver/server/dirserveroptions.h"
#include "dirserver/server/openfilelimit.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    // Without TZ the C library reads /etc/localtime again for every local time it converts,
    // and the lists convert several per row.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // A client that closes while its reply is written must not end the server (the default
    // action of SIGPIPE); the write fails instead and the connection closes.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavo-dirserver"));

    DirServerOptions options;
    QString message;
    switch (DirServerOptions::parse(QCoreApplication::arguments(), options, message)) {
    case DirServerOptions::Parse::Help:
        std::fputs(qPrintable(message), stdout);
        return 0;
    case DirServerOptions::Parse::Error:
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(message));
        return 2;
    case DirServerOptions::Parse::Ok:
        break;
    }

    AccountPassword::setTestCost(options.testHashCost);
    if (!RaiseOpenFileLimit())
        std::fprintf(stderr, "tavo-dirserver: could not raise the open-file limit\n");
    DirServer server(options);
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", server.listeningLine().constData());
    std::fflush(stdout);
    return app.exec();
}
