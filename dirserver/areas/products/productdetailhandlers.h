// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrecords.h"
#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// The product detail window's commands: 1050 product record (the record of 1003, built by the
// same ProductRecords), 1051 the reader's preferred mark on a product. Layouts are in
// docs/protocol.md.
class ProductDetailHandlers : public AreaHandlers
{
public:
    explicit ProductDetailHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray setPreferred(const ClientConnection &connection, const QByteArray &payload) const;

    ServerContext &m_context;
    ProductRecords m_records;
};
