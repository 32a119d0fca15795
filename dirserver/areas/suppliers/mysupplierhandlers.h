// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// What an account writes about a supplier from the supplier information window: 1028 its own
// information (checked against its rights field group by field group), 1065 all the supplier's
// products preferred or not, 1075 a request for the supplier's order tracking, 1033 a note to
// the supplier and 1018 a correction to the directory. Layouts: docs/protocol.md.
class MySupplierHandlers : public AreaHandlers
{
public:
    explicit MySupplierHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The longest texts the window lets the user type.
    static constexpr int kMaxContact = 50;
    static constexpr int kMaxEmail = 100;
    static constexpr int kMaxCustomerNumber = 15;
    static constexpr int kMaxPricingNote = 50;
    static constexpr int kMaxPricingDetail = 1000;
    static constexpr int kMaxPercentDigits = 3;
    static constexpr int kMaxYearDigits = 4;
    static constexpr int kMaxNoteSubject = 200;
    static constexpr int kMaxNoteMessage = 1500;

private:
    QByteArray saveInfo(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray setProductsPreferred(const ClientConnection &connection,
                                    const QByteArray &payload) const;
    QByteArray requestTracking(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray sendNote(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray correction(const ClientConnection &connection, const QByteArray &payload) const;

    bool isSupplier(int supplierId) const;

    ServerContext &m_context;
};
