// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

class ClientConnection;
class CommandTable;
struct KeywordAdRow;

// The keyword advertisements beside the match list: 1082 the ads of a search's category and
// keywords, 1083 an ad's advertiser. Accounts of subtype 7 see no advertisements. Layouts
// are in docs/protocol.md.
class KeywordAdHandlers : public AreaHandlers
{
public:
    explicit KeywordAdHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The list has ten boxes: no more ads are sent, whatever the request asks.
    static constexpr int kMaxAds = 10;
    // Side of an ad's square picture, in pixels.
    static constexpr int kPictureSide = 32;

    // The words of a search's keyword text as ads compare them: lower case, without the
    // operators AND, OR and NOT, a plural's 's' dropped ("Mugs*" is "mug").
    static QStringList searchWords(const QString &keywords);

private:
    bool seesAds(const ClientConnection &connection) const;
    QByteArray keywordAds(const ClientConnection &connection, const QByteArray &payload);
    QByteArray adInfo(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray picture(const KeywordAdRow &ad);

    ServerContext &m_context;
    QHash<int, QByteArray> m_pictures; // by ad id: a handful, drawn once
};
