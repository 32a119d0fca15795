// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/commandtable.h"

#include "dirserver/adhandlers.h"
#include "dirserver/clientconnection.h"
#include "dirserver/producthandlers.h"
#include "dirserver/sessionhandlers.h"
#include "dirserver/supplierhandlers.h"

namespace {

// Before login only the login's few fields can matter; every other command is refused anyway.
constexpr qint32 kCapBeforeLogin = 4 * 1024;
// Text payloads hold a few fields, a name or a search text; no command uploads a file.
constexpr qint32 kCapText = 64 * 1024;
// Payloads of a fixed layout (nothing, an integer, the picture record) get far less; still
// enough that a slightly wrong length is answered as before, not cut off.
constexpr qint32 kCapFixed = 4 * 1024;

struct PayloadCap
{
    quint16 code;
    qint32 cap;
};
constexpr PayloadCap kPayloadCaps[] = {
    { SessionHandlers::StayAlive, kCapFixed },
    { SessionHandlers::AccountInfo, kCapFixed },
    { AdHandlers::RotateAds, kCapFixed },
    { AdHandlers::AdPictureId, kCapFixed },
    { AdHandlers::Picture, kCapFixed },
    { AdHandlers::AdDetails, kCapFixed },
    { ProductHandlers::ProductPicture, kCapFixed },
    { SupplierHandlers::SupplierRecord, kCapFixed },
    { SupplierHandlers::PrefGroupList, kCapFixed },
};

} // namespace

qint32 CommandTable::payloadCap(quint16 code, bool loggedIn)
{
    if (!loggedIn)
        return kCapBeforeLogin;
    for (const PayloadCap &entry : kPayloadCaps) {
        if (entry.code == code)
            return entry.cap;
    }
    return kCapText;
}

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
