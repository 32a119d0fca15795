// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/ordercalls.h"

#include "common/protocol/commands.h"

namespace calls {

ServerCall<OrderDefaults> orderDefaults(TCM &cm)
{
    const ServerCall<QByteArray> reply = servercall::text(cm, Command::OrderDefaults, {});
    if (!reply.answered())
        return { reply.status, {} };
    const std::optional<OrderDefaults> defaults = DecodeOrderDefaults(reply.value);
    if (!defaults)
        return { CallStatus::Refused, {} };
    return { CallStatus::Answered, *defaults };
}

ServerCall<OrderReply> submitOrder(TCM &cm, const OrderRecord &order)
{
    const ServerCall<QByteArray> reply
        = servercall::text(cm, Command::SubmitOrder, EncodeOrderRecord(order));
    if (reply.failed())
        return {};
    const std::optional<OrderReply> decoded = DecodeOrderReply(reply.value);
    if (!decoded)
        return { CallStatus::Refused, {} };
    return { decoded->accepted ? CallStatus::Answered : CallStatus::Refused, *decoded };
}

} // namespace calls
