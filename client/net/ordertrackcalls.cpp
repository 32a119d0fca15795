// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/ordertrackcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

ServerCall<OrderTrackDetail> orderTrackDetail(TCM &cm, qint32 orderId)
{
    const ServerCall<QByteArray> reply
        = servercall::text(cm, Command::OrderTrackDetail, EncodeRecordId(orderId));
    if (!reply.answered())
        return { reply.status, {} };
    std::optional<OrderTrackDetail> detail = DecodeOrderTrackDetail(reply.value);
    if (!detail)
        return { CallStatus::Failed, {} };
    return { CallStatus::Answered, std::move(*detail) };
}

ServerCall<bool> setOrderTrackAlerts(TCM &cm, const OrderTrackAlerts &alerts)
{
    return servercall::ok(cm, Command::OrderTrackAlerts, EncodeOrderTrackAlerts(alerts));
}

} // namespace calls
