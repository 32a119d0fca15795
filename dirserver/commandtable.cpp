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
