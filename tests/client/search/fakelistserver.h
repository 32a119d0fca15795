// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/tabfields.h"
#include "client/search/matchlist/listactionhooks.h"
#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"
#include "common/protocol/storelinkcodec.h"
#include "common/wireframe.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The match list actions' server for tests: serves product (1003) and supplier (1004)
// records, product pictures (1007), the store link (1068), keyword ads (1082) and ad details
// (1083) through listActionHooks, and logs every request. Installs itself and empties the hooks
// again when it goes.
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
        hooks.productRecord = [this](qint32 id) {
            return text(Command::ProductRecord, EncodeRecordId(id), products.value(id));
        };
        hooks.supplierRecord = [this](qint32 id) {
            return text(Command::SupplierRecord, EncodeRecordId(id), suppliers.value(id));
        };
        hooks.storeLink = [this](const QList<qint32> &ids) {
            return text(Command::StoreLink, EncodeStoreLinkRequest(ids),
                        textReplies.value(Command::StoreLink));
        };
        hooks.adInfo = [this](qint32 id) {
            return text(Command::AdInfo, EncodeRecordId(id), textReplies.value(Command::AdInfo))
                .map(DecodeAdInfoReply);
        };
        hooks.productPicture = [this](const ProductPictureRequest &request) {
            payloads << qMakePair(quint16(Command::ProductPicture),
                                  EncodeProductPictureRequest(request));
            log << QStringLiteral("%1 %2").arg(Command::ProductPicture).arg(request.productId);
            return answered(pictures.value(request.productId));
        };
        hooks.keywordAds = [this](const KeywordAdsRequest &request) {
            payloads << qMakePair(quint16(Command::KeywordAds), EncodeKeywordAdsRequest(request));
            log << QString::number(Command::KeywordAds);
            const ServerCall<QByteArray> reply = streamReplies.contains(Command::KeywordAds)
                ? answered(streamReplies.value(Command::KeywordAds))
                : ServerCall<QByteArray> {};
            return reply.map([](const QByteArray &bytes) {
                return DecodeKeywordAdsReply(bytes, KeywordAdsRequest::MaxBoxes);
            });
        };
    }
    ~FakeListServer() { listActionHooks() = {}; }

    // A reply as the typed calls give it: an empty one is the server's "none".
    static ServerCall<QByteArray> answered(const QByteArray &reply)
    {
        return { reply.isEmpty() ? CallStatus::Refused : CallStatus::Answered, reply };
    }
    // Logs a text request ("code id", the id of a 4-byte payload, else 0) and answers reply.
    ServerCall<QByteArray> text(quint16 code, const QByteArray &payload, const QByteArray &reply)
    {
        payloads << qMakePair(code, payload);
        const qint32 id = payload.size() == 4 ? WireFrame::readInt32(payload.data()) : 0;
        log << QStringLiteral("%1 %2").arg(code).arg(id);
        return answered(reply);
    }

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
