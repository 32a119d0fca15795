// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/replyfault.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

// What tests have scripted through the control port, and the request counts they read back.
// Each scripted behaviour is used once, by the next request it matches.
class ServerScript
{
public:
    // The next login of loginId (any letter case) is answered with status.
    void refuseNextLogin(const QString &loginId, const QByteArray &status);
    std::optional<QByteArray> takeLoginRefusal(const QString &loginId);

    // The next request with code, on any connection, gets fault instead of its reply.
    void setNextReplyFault(quint16 code, ReplyFault fault);
    std::optional<ReplyFault> takeReplyFault(quint16 code);

    void countRequest(quint16 code);
    // "10=1 11=1 14=3": the requests served since start, by code in ascending order.
    QByteArray statsText() const;

    // How connections hold back clients that leave their replies unread.
    void countPausedConnection(int change) { m_pausedConnections += change; }
    void noteUnsentOutput(qint64 bytes) { m_unsentPeak = qMax(m_unsentPeak, bytes); }
    // "paused=1 unsent-peak=1050000": the connections not read now for their unsent
    // replies, and the most reply bytes that have waited unsent on one connection.
    QByteArray flowText() const;

    // The wall-clock time in U.S. Central time that call-group schedules are read at: the one a
    // test set, else the real one. Set until reset with nothing.
    void setScheduleClock(std::optional<QDateTime> centralTime) { m_scheduleClock = centralTime; }
    std::optional<QDateTime> scheduleClock() const { return m_scheduleClock; }

private:
    QHash<QString, QByteArray> m_loginRefusals;
    QHash<quint16, ReplyFault> m_replyFaults;
    QMap<quint16, int> m_requestCounts;
    int m_pausedConnections = 0;
    qint64 m_unsentPeak = 0;
    std::optional<QDateTime> m_scheduleClock;
};
