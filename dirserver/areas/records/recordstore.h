// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/records/recordrows.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>

#include <optional>

class DirStore;

// The accounts' requests to suppliers and the order tracking the suppliers uploaded, in the
// tables of a DirStore. It reads the suppliers' names and the customer numbers accounts keep
// (the suppliers area's tables) and never writes them.
class RecordStore
{
public:
    explicit RecordStore(const DirStore &store);

    bool insertRequest(const ServiceRequestRow &request) const;
    bool insertOrder(const TrackedOrderRow &order) const;

    // The account's requests submitted from start to end (whole days), to one supplier or,
    // for 0, to all; oldest first.
    QList<ServiceRequestRow> requests(int companyId, const QDate &start, const QDate &end,
                                      int supplierId) const;
    std::optional<ServiceRequestRow> request(int requestId) const;
    bool setReceived(int requestId, bool received) const;

    // Whether the supplier has uploaded any tracking at all.
    bool hasTracking(int supplierId) const;
    // The customer number the account keeps for the supplier; empty for none.
    QString customerNumber(int companyId, int supplierId) const;
    // The account's orders with the supplier under a customer number, with a time stamp from
    // start to end.
    QList<TrackedOrderRow> orders(int companyId, int supplierId, const QString &customerNumber,
                                  const QDate &start, const QDate &end) const;
    // The account's orders with every supplier under the customer number it keeps for it.
    QList<TrackedOrderRow> ordersOfAccount(int companyId, const QDate &start,
                                           const QDate &end) const;

    // Times as the tables keep them, and as the wire shows them ("M/d/yyyy h:mm AP").
    static QString storedTime(const QDateTime &time);
    static QByteArray wireTime(const QDateTime &time);

private:
    QList<TrackedOrderRow> readOrders(QSqlQuery &query) const;

    const DirStore &m_store;
};
