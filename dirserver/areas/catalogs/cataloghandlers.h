// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include "common/protocol/picturerequest.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QString>

#include <optional>

class ClientConnection;
class CommandTable;

// The catalog pictures: 1020 picture info (is the page there, and its neighbours), 1008 the
// picture file, 1021 the catalog index; and 1081 the PDF catalog. Layouts are in
// docs/protocol.md.
//
// Catalog pages, covers, general-information pages and special sheets go out as JPEG in the
// ".tvp" container, advertisement pages as plain JPEG. Pages are drawn on the first request
// and kept, so paging back and forth answers at once; so are the PDF catalogs.
class CatalogHandlers : public AreaHandlers
{
public:
    explicit CatalogHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The width of a catalog page in each quality ('S' low, anything else high).
    static constexpr int kLowWidth = 850;
    static constexpr int kHighWidth = 1700;
    static constexpr qsizetype kCacheBudget = 96 * 1024 * 1024;
    static constexpr qsizetype kPdfCacheBudget = 8 * 1024 * 1024;

    // What a picture record asks for, once found.
    struct Target
    {
        enum class Which { CatalogPage, Cover, General, SpecialSheet, AdPage };
        Which which = Which::CatalogPage;
        int id = 0; // supplier, special or ad
        int page = 0; // a catalog page's number
        bool secondAdPage = false;
        QString advertiser;
        QByteArray previous;
        QByteArray next;
    };

private:
    QByteArray info(const ClientConnection &connection, const QByteArray &payload) const;
    QByteArray download(const ClientConnection &connection, const QByteArray &payload);
    QByteArray index(const QByteArray &payload) const;
    QByteArray catalogPdf(const QByteArray &payload);

    std::optional<Target> locate(const ClientConnection &connection,
                                 const PictureRecord &record) const;
    QImage draw(const Target &target, int width) const;

    ServerContext &m_context;
    // The files sent, by what they show and their quality.
    QCache<QString, QByteArray> m_files { kCacheBudget };
    // The PDF catalogs sent, by supplier.
    QCache<int, QByteArray> m_pdfs { kPdfCacheBudget };
};
