// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>

// tavo-dirserver run as its own process for one test, on free loopback ports. Example:
//
//   DirServerProcess server({"--seed", "7"});
//   ASSERT_TRUE(server.isReady()) << server.failure();
//   RawClient client(server.port());
//   EXPECT_EQ(server.control("refuse-login demo BADPWD"), "OK");
//
// The process is killed when the object goes. A test target that uses it calls
// tavo_use_dirserver() (tests/support/CMakeLists.txt), which gives it the server's path.
class DirServerProcess
{
public:
    explicit DirServerProcess(const QStringList &arguments = {});
    ~DirServerProcess();

    bool isReady() const { return m_port != 0; }
    // What went wrong when it is not ready: its error output or the line it printed.
    QString failure() const { return m_failure; }
    QByteArray listeningLine() const { return m_listeningLine; }
    quint16 port() const { return m_port; }
    quint16 controlPort() const { return m_controlPort; }
    qint64 processId() const { return m_process.processId(); }
    QByteArray publicKeyHex() const { return m_publicKeyHex; }

    // Sends one control command and returns its reply line without the line end (empty when
    // none came).
    QByteArray control(const QByteArray &command);

private:
    QProcess m_process;
    QTcpSocket m_control;
    QByteArray m_listeningLine;
    QString m_failure;
    quint16 m_port = 0;
    quint16 m_controlPort = 0;
    QByteArray m_publicKeyHex;
};

// One exchange on a stand-in's control connection: writes the command line and returns the
// reply line without its line end (empty when none came within timeoutMs).
QByteArray ExchangeControlLine(QTcpSocket &control, const QByteArray &command, int timeoutMs);
