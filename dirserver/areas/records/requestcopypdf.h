// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/ordercodec.h"
#include "dirserver/areas/records/recordrows.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The copy of a request the order history opens (command 1062): the request's number,
// supplier, times, status and delivery, then the order as the form sent it (bill-to and
// ship-to blocks, shipping and contact options, notes) when the stand-in kept it, and the
// lines; it runs on over as many pages as it needs (TextPdfWriter).
class RequestCopyPdf
{
public:
    static QByteArray make(const ServiceRequestRow &request,
                           const std::optional<OrderRecord> &order = std::nullopt);
};
