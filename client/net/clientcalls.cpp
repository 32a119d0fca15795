// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/clientcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

// Builds each address book request in the same way: the arguments are encoded, sent under their
// command, and the reply bytes are turned into a typed value. The list and the record are decoded
// by map, a deletion just reports success, and a save also judges the answer it got.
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

ServerCall<ClientSaveResult> saveClient(TCM &cm, qint32 clientId, const QList<QByteArray> &values)
{
    // A failure's empty value is ClientSaveResult::Refused.
    return servercall::fixed(cm, Command::ClientSave, EncodeClientSave(clientId, values), 1)
        .whenAnswered([](const QByteArray &reply) -> ServerCall<ClientSaveResult> {
            // Reading the first byte relies on an answered reply holding at least one, which is
            // why the call asks for a fixed reply of 1.
            switch (const auto result = ClientSaveResult(quint8(reply.at(0)))) {
            case ClientSaveResult::Saved:
                return { CallStatus::Answered, result };
            case ClientSaveResult::BookFull:
            case ClientSaveResult::RecordTooLong:
                // The status says refused, and the value still carries the reason for the caller
                // to show.
                return { CallStatus::Refused, result };
            case ClientSaveResult::Refused:
                break;
            }
            // A byte that matches no enumerator also ends here, so an unknown answer counts as a
            // plain refusal and never as a save.
            return { CallStatus::Refused, ClientSaveResult::Refused };
        });
}

ServerCall<bool> deleteClient(TCM &cm, qint32 clientId)
{
    return servercall::ok(cm, Command::ClientDelete, EncodeRecordId(clientId));
}

} // namespace calls
