// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/serverscript.h"

#include <QByteArrayList>

// Kept under the lower-case login, as takeLoginRefusal() looks it up; a second call before that
// login replaces the status.
void ServerScript::refuseNextLogin(const QString &loginId, const QByteArray &status)
{
    m_loginRefusals.insert(loginId.toLower(), status);
}

std::optional<QByteArray> ServerScript::takeLoginRefusal(const QString &loginId)
{
    const auto it = m_loginRefusals.constFind(loginId.toLower());
    if (it == m_loginRefusals.constEnd())
        return std::nullopt;
    // Copied first, since erasing the entry invalidates the iterator.
    const QByteArray status = it.value();
    m_loginRefusals.erase(it);
    return status;
}

void ServerScript::setNextReplyFault(quint16 code, ReplyFault fault)
{
    m_replyFaults.insert(code, fault);
}

// Removes the fault as it hands it over, so the following request with this code is answered
// normally.
std::optional<ReplyFault> ServerScript::takeReplyFault(quint16 code)
{
    const auto it = m_replyFaults.constFind(code);
    if (it == m_replyFaults.constEnd())
        return std::nullopt;
    const ReplyFault fault = it.value();
    m_replyFaults.erase(it);
    return fault;
}

void ServerScript::countRequest(quint16 code)
{
    // A code not seen before starts from zero.
    ++m_requestCounts[code];
}

// The map keeps its keys sorted, which gives the ascending order; the text is empty before the
// first request.
QByteArray ServerScript::statsText() const
{
    QByteArrayList parts;
    for (auto it = m_requestCounts.cbegin(); it != m_requestCounts.cend(); ++it)
        parts.append(QByteArray::number(it.key()) + '=' + QByteArray::number(it.value()));
    return parts.join(' ');
}

QByteArray ServerScript::flowText() const
{
    return "paused=" + QByteArray::number(m_pausedConnections)
        + " unsent-peak=" + QByteArray::number(m_unsentPeak);
}
