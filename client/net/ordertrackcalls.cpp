// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/ordertrackcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

ServerCall<OrderTrackDetail> orderTrackDetail(TCM &cm, qint32 orderId)
{
    return servercall::text(cm, Command::OrderTrackDetail, EncodeRecordId(orderId))
        .whenAnswered([](const QByteArray &reply) {
            std::optional<OrderTrackDetail> detail = DecodeOrderTrackDetail(reply);
            if (!detail)
                return ServerCall<OrderTrackDetail> { CallStatus::Failed, {} };
            return ServerCall<OrderTrackDetail> { CallStatus::Answered, std::move(*detail) };
        });
}

ServerCall<bool> setOrderTrackAlerts(TCM &cm, const OrderTrackAlerts &alerts)
{
    return servercall::ok(cm, Command::OrderTrackAlerts, EncodeOrderTrackAlerts(alerts));
}

} // namespace calls
