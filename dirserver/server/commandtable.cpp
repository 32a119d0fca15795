// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/commandtable.h"

#include "dirserver/server/clientconnection.h"
#include "common/protocol/recordid.h"

namespace {

// Before login only the login's few fields can matter; every other command is refused anyway.
constexpr qint32 kCapBeforeLogin = 4 * 1024;
// Text payloads hold a few fields, a name or a search text.
constexpr qint32 kCapText = 64 * 1024;
// Payloads of a fixed layout (nothing, an integer, the picture record) get far less; still
// enough that a slightly wrong length is answered as before, not cut off.
constexpr qint32 kCapFixed = 4 * 1024;
// An id list names at most every product of a search (10,000), each in up to 11 characters
// and a separator, with room to spare.
constexpr qint32 kCapIdList = 256 * 1024;
// A file sent to be kept (a Project Center item, a presentation): as much as a frame may carry.
constexpr qint32 kCapUpload = WireFrame::kMaxRequestPayload;

} // namespace

qint32 CommandTable::payloadCap(quint16 code, bool loggedIn) const
{
    if (!loggedIn)
        return kCapBeforeLogin;
    const auto it = m_entries.constFind(code);
    if (it == m_entries.constEnd())
        return kCapText;
    switch (it->payload) {
    case Payload::Fixed:
        return kCapFixed;
    case Payload::IdList:
        return kCapIdList;
    case Payload::Upload:
        return kCapUpload;
    case Payload::Text:
        break;
    }
    return kCapText;
}

void CommandTable::add(quint16 code, Access access, const QByteArray &refusal, Handler handler,
                       Payload payload)
{
    m_entries.insert(code, { access, refusal, std::move(handler), payload });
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
    return DecodeRecordId(payload);
}

QByteArray CommandTable::intReply(qint32 value)
{
    return EncodeRecordId(value);
}
