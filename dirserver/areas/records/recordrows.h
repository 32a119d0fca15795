// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDateTime>
#include <QString>

// A request or order an account sent to a supplier through the service (commands 1030, 1061,
// 1062). Texts are Unicode; the handlers turn them into the wire's Windows-1252 bytes.
struct ServiceRequestRow
{
    int requestId = 0;
    int companyId = 0;
    int supplierId = 0;
    QString supplierName; // filled when read
    QDateTime submitted;
    QString status; // W pending, F faxed, E e-mailed, P printed, N none
    QString delivery; // E e-mail, F fax, L local
    QString destination;
    QDateTime delivered; // invalid while not delivered
    bool received = false;
    QString items; // the request's lines, one a line
};

// An order's latest status as its supplier uploaded it, under the customer number the
// supplier knows the distributor by (command 1069). The order is the account's that placed it:
// a customer number another account types in never opens it.
struct TrackedOrderRow
{
    int orderId = 0;
    int companyId = 0; // the account that placed the order
    int supplierId = 0;
    QString supplierName; // filled when read
    QString customerNumber;
    QString orderNumber;
    QString poNumber;
    QString status;
    QDateTime timeStamp;
};
