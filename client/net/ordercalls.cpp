// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/ordercalls.h"

#include "common/protocol/commands.h"

namespace calls {

// Sends the order form's two requests as text commands and turns each reply into a typed result.
// The defaults need only a decoder, while an order's outcome depends on a flag inside its reply,
// so submitOrder sets the status itself.
ServerCall<OrderDefaults> orderDefaults(TCM &cm)
{
    return servercall::decoded<OrderDefaults>(servercall::text(cm, Command::OrderDefaults, {}),
                                              DecodeOrderDefaults, CallStatus::Refused);
}

ServerCall<OrderReply> submitOrder(TCM &cm, const OrderRecord &order)
{
    return servercall::text(cm, Command::SubmitOrder, EncodeOrderRecord(order))
        .whenReplied([](const QByteArray &reply) {
            const std::optional<OrderReply> decoded = DecodeOrderReply(reply);
            if (!decoded)
                return ServerCall<OrderReply> { CallStatus::Refused, {} };
            // A refused order still carries the decoded reply, so the caller can show the server's
            // reason.
            return ServerCall<OrderReply> { decoded->accepted ? CallStatus::Answered
                                                              : CallStatus::Refused,
                                            *decoded };
        });
}

} // namespace calls
