// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/records/recordrows.h"

#include <QByteArray>
#include <QString>

// The copy of a request the order history opens (command 1062): one page of text with the
// request's number, supplier, times, status, delivery and lines (TextPdfWriter).
class RequestCopyPdf
{
public:
    static QByteArray make(const ServiceRequestRow &request);
};
