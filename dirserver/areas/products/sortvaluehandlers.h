// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QSqlQuery>

#include <optional>

class CommandTable;

// The values the product list's sorts fetch that the products area keeps: 1010 proximity
// origin of a zip code, 1011 supplier locations, 1031 category sort ranks, 1053 item numbers
// and product codes. Layouts are in docs/protocol.md.
class SortValueHandlers : public AreaHandlers
{
public:
    explicit SortValueHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray proximityOrigin(const QByteArray &payload) const;
    QByteArray supplierLocations(const QByteArray &payload);
    QByteArray categoryRanks(const QByteArray &payload);
    QByteArray productCodes(const QByteArray &payload);

    // query, prepared on first use and kept: the lists run it once per id.
    QSqlQuery &prepared(std::optional<QSqlQuery> &query, const char *statement);

    ServerContext &m_context;
    std::optional<QSqlQuery> m_location;
    std::optional<QSqlQuery> m_category;
    std::optional<QSqlQuery> m_codes;
};
