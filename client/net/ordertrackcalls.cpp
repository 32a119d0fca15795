// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/ordertrackcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

// Fetches a tracked order's detail by its record id and stores its alert settings. The detail
// passes through a decoder, while the alerts come back as a plain yes or no.
ServerCall<OrderTrackDetail> orderTrackDetail(TCM &cm, qint32 orderId)
{
    return servercall::decoded<OrderTrackDetail>(
        servercall::text(cm, Command::OrderTrackDetail, EncodeRecordId(orderId)),
        DecodeOrderTrackDetail);
}

ServerCall<bool> setOrderTrackAlerts(TCM &cm, const OrderTrackAlerts &alerts)
{
    return servercall::ok(cm, Command::OrderTrackAlerts, EncodeOrderTrackAlerts(alerts));
}

} // namespace calls
