// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/tabfields.h"
#include "client/search/matchlist/listactionhooks.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The match list actions' server for tests: serves product (1003) and supplier (1004)
// records, product pictures (1007) and any other reply by code through listActionHooks, and
// logs every request. Installs itself and empties the hooks again when it goes.
//
//   FakeListServer server;
//   server.products[7] = Record({ { ProductField::Name, "Mug" } });
//   ExportExcelSummary(nullptr, 1);
//   EXPECT_EQ(server.log, (QStringList { "1003 7", "1004 100" }));
class FakeListServer
{
public:
    FakeListServer()
    {
        ListActionHooks &hooks = listActionHooks();
        hooks.ensureConnected = [this] {
            ++connects;
            return connectsAllowed < 0 || connects <= connectsAllowed;
        };
        hooks.loggedIn = [this] { return loggedIn; };
        hooks.requestText = [this](quint16 code, const QByteArray &payload) {
            payloads << qMakePair(code, payload);
            const qint32 id = payload.size() == 4 ? WireFrame::readInt32(payload.data()) : 0;
            log << QStringLiteral("%1 %2").arg(code).arg(id);
            if (code == Command::ProductRecord)
                return products.value(id);
            if (code == Command::SupplierRecord)
                return suppliers.value(id);
            return textReplies.value(code);
        };
        hooks.requestStream = [this](quint16 code, const QByteArray &payload, QByteArray &stream) {
            payloads << qMakePair(code, payload);
            if (code == Command::ProductPicture && payload.size() >= 8) {
                const qint32 id = WireFrame::readInt32(payload.data() + 4);
                log << QStringLiteral("%1 %2").arg(code).arg(id);
                stream += pictures.value(id);
                return true;
            }
            log << QString::number(code);
            if (!streamReplies.contains(code))
                return false;
            stream += streamReplies.value(code);
            return true;
        };
    }
    ~FakeListServer() { listActionHooks() = {}; }

    FakeListServer(const FakeListServer &) = delete;
    FakeListServer &operator=(const FakeListServer &) = delete;

    // A tab record with the given fields set (the rest empty, each field ending in a tab).
    static QByteArray Record(const QList<QPair<int, QByteArray>> &fields)
    {
        QByteArray record;
        for (const auto &[n, value] : fields)
            SetTabField(record, n, value);
        return record;
    }

    QHash<qint32, QByteArray> products;
    QHash<qint32, QByteArray> suppliers;
    QHash<qint32, QByteArray> pictures; // by product id
    QHash<quint16, QByteArray> textReplies;
    QHash<quint16, QByteArray> streamReplies;
    // "code id" per request (the id of 4-byte payloads, else 0; pictures by product id).
    QStringList log;
    QList<QPair<quint16, QByteArray>> payloads;
    bool loggedIn = true;
    // How many connection checks pass; -1 all of them.
    int connectsAllowed = -1;
    int connects = 0;
};
