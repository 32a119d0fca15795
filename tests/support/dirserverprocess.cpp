// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/dirserverprocess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {
// Applies to each wait separately, so a start can take up to three times this long: for the
// process, for its line and for the control connection.
constexpr int kTimeoutMs = 60000;
}

// Starts the server, reads the ports and the key from the first line it prints, then connects to
// the control port. Nothing is thrown: a failed step fills m_failure and returns early, with
// m_port still 0.
DirServerProcess::DirServerProcess(const QStringList &arguments)
{
    m_process.setProgram(QStringLiteral(TAVO_DIRSERVER_PROGRAM));
    // The least hash cost: the sample accounts are hashed at every start.
    m_process.setArguments(QStringList { QStringLiteral("--hash-cost"), QStringLiteral("test") }
                           + arguments);
    m_process.start();
    if (!m_process.waitForStarted(kTimeoutMs)) {
        m_failure = m_process.errorString();
        return;
    }
    // Output may arrive in pieces, so the loop waits until a whole line is there. All rounds share
    // one deadline, so a slow trickle cannot stretch the wait.
    const QDeadlineTimer deadline(kTimeoutMs);
    while (!m_process.canReadLine() && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    m_listeningLine = m_process.readLine().trimmed();
    static const QRegularExpression format(
        QStringLiteral("^LISTENING (\\d+) CONTROL (\\d+) KEY ([0-9a-f]{64})$"));
    const QRegularExpressionMatch match = format.match(QString::fromLatin1(m_listeningLine));
    // Also catches a server that exited or stayed silent: the line is then empty or incomplete and
    // does not match.
    if (!match.hasMatch()) {
        m_failure = QStringLiteral("printed \"%1\"; error output: %2")
                        .arg(QString::fromLatin1(m_listeningLine),
                             QString::fromLocal8Bit(m_process.readAllStandardError()));
        return;
    }
    m_controlPort = match.captured(2).toUShort();
    m_publicKeyHex = match.captured(3).toLatin1();
    m_control.connectToHost(QHostAddress::LocalHost, m_controlPort);
    if (!m_control.waitForConnected(kTimeoutMs)) {
        m_failure = QStringLiteral("control port: ") + m_control.errorString();
        return;
    }
    // Set last because isReady() tests this field: a port other than 0 means that the control
    // connection stands too.
    m_port = match.captured(1).toUShort();
}

DirServerProcess::~DirServerProcess()
{
    m_control.abort();
    if (m_process.state() != QProcess::NotRunning) {
        // Waiting after the kill makes sure the process has ended before m_process is destroyed.
        m_process.kill();
        m_process.waitForFinished(kTimeoutMs);
    }
}

QByteArray DirServerProcess::control(const QByteArray &command)
{
    return ExchangeControlLine(m_control, command, kTimeoutMs);
}

// Blocks until a full reply line is there, the connection fails or the time is up. The deadline
// covers all the reads together, while the write before it has its own wait.
QByteArray ExchangeControlLine(QTcpSocket &control, const QByteArray &command, int timeoutMs)
{
    control.write(command + '\n');
    control.waitForBytesWritten(timeoutMs);
    const QDeadlineTimer deadline(timeoutMs);
    while (!control.canReadLine() && !deadline.hasExpired()) {
        if (!control.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return control.readLine().trimmed();
}
