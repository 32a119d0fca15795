// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/commandtable.h"

#include "dirserver/clientconnection.h"

void CommandTable::add(quint16 code, Access access, const QByteArray &refusal, Handler handler)
{
    m_entries.insert(code, { access, refusal, std::move(handler) });
}

QByteArray CommandTable::dispatch(ClientConnection &connection,
                                  const WireFrame::Request &request) const
{
    const auto it = m_entries.constFind(request.code);
    if (it == m_entries.constEnd())
        return {};
    if (it->access == Access::LoggedIn && !connection.isLoggedIn())
        return it->refusal;
    return it->handler(connection, request.payload);
}

QByteArrayList CommandTable::textFields(const QByteArray &payload)
{
    return WireFrame::replyText(payload).split('\t');
}

std::optional<qint32> CommandTable::intPayload(const QByteArray &payload)
{
    if (payload.size() != 4)
        return std::nullopt;
    return WireFrame::readInt32(payload.constData());
}

QByteArray CommandTable::intReply(qint32 value)
{
    QByteArray out;
    WireFrame::appendInt32(out, value);
    return out;
}
