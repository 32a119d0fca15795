// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/ordertrackcodec.h"

class TCM;

// A tracked order's detail and its alerts (see servercall.h).
namespace calls {

// Refused when the server does not know the order (an empty reply); failed when the reply
// cannot be read.
ServerCall<OrderTrackDetail> orderTrackDetail(TCM &cm, qint32 orderId);
// Refused when the server did not take the settings.
ServerCall<bool> setOrderTrackAlerts(TCM &cm, const OrderTrackAlerts &alerts);

} // namespace calls
