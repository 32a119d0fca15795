// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/clientrecord.h"
#include "common/protocol/clientrecordscodec.h"

#include <QByteArray>
#include <QList>

class TCM;

// The typed requests of the client address book (see servercall.h).
namespace calls {

// 1034: the clients as far as the reply holds whole rows; refused when the reply is empty.
ServerCall<QList<ClientListRow>> clientList(TCM &cm, const ClientListRequest &request);
// 1035: the client's record; refused (an empty record) when the server sent none.
ServerCall<ClientRecord> clientRecord(TCM &cm, qint32 clientId);
// 1036: the values of fields 3 to 34 (the import's end after field 32); client id 0 adds a
// client.
// Refused with the reason's result when the server says why.
ServerCall<ClientSaveResult> saveClient(TCM &cm, qint32 clientId, const QList<QByteArray> &values);
// 1037.
ServerCall<bool> deleteClient(TCM &cm, qint32 clientId);

} // namespace calls
