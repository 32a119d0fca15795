// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/clientcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

ServerCall<QList<ClientListRow>> clientList(TCM &cm, const ClientListRequest &request)
{
    return servercall::text(cm, Command::ClientList, EncodeClientListRequest(request))
        .map([](const QByteArray &reply) { return DecodeClientListReply(reply); });
}

ServerCall<ClientRecord> clientRecord(TCM &cm, qint32 clientId)
{
    return servercall::text(cm, Command::ClientLoad, EncodeRecordId(clientId))
        .map([](const QByteArray &reply) { return ClientRecord(reply); });
}

ServerCall<bool> saveClient(TCM &cm, qint32 clientId, const QList<QByteArray> &values)
{
    return servercall::ok(cm, Command::ClientSave, EncodeClientSave(clientId, values));
}

ServerCall<bool> deleteClient(TCM &cm, qint32 clientId)
{
    return servercall::ok(cm, Command::ClientDelete, EncodeRecordId(clientId));
}

} // namespace calls
