// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/ordercodec.h"

class TCM;

// The order form's typed requests (see servercall.h): the user's defaults and an order or
// request sent to a supplier or stored for a copy.
namespace calls {

// Refused for an empty reply or one without the ship-to block.
ServerCall<OrderDefaults> orderDefaults(TCM &cm);
// Answered when the server took the order (the value's request number goes with the form's
// later submissions); refused with the server's reason otherwise. An empty reply, which tells
// nothing, is a refusal with an empty message.
ServerCall<OrderReply> submitOrder(TCM &cm, const OrderRecord &order);

} // namespace calls
