// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/mediahandlers.h"

#include "dirserver/areas/media/mediafiles.h"
#include "dirserver/areas/media/mediastore.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/suppliercodec.h"
#include "common/win1252codec.h"

#include <QTimeZone>

namespace {

// A constant instead of the clock, so that the same row gives the same reply at any time.
QDateTime fileTime()
{
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace

MediaHandlers::MediaHandlers(ServerContext &context)
    : m_context(context)
{ }

// The callbacks capture this, so the object must live as long as the table may call them.
void MediaHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::MediaList, Access::LoggedIn, {},
        [this](ClientConnection &, const QByteArray &p) { return mediaList(p); }, Payload::Fixed);
    table.add(
        Command::MediaFile, Access::LoggedIn, {},
        [this](ClientConnection &, const QByteArray &p) { return mediaFile(p); }, Payload::Fixed);
}

QByteArray MediaHandlers::mediaList(const QByteArray &payload)
{
    // A supplier without media, an unknown one and a payload that does not read: the count 0.
    const std::optional<qint32> supplierId = CommandTable::intPayload(payload);
    QList<MediaItem> items;
    if (supplierId && *supplierId > 0) {
        for (const MediaRow &row : MediaStore(m_context.store).itemsOf(*supplierId)) {
            // The cache takes ownership of the picture. Its cost is its size in bytes, but at
            // least 1, so that empty thumbnails also count towards the budget.
            if (!m_thumbnails.contains(row.mediaId)) {
                auto *picture = new QByteArray(MediaFiles::thumbnail(row));
                m_thumbnails.insert(row.mediaId, picture, qMax<qsizetype>(1, picture->size()));
            }
            // Looked up again because QCache deletes an object at once if it costs more than the
            // whole budget; the item then goes out without a thumbnail. The pointer holds only
            // until the next insert, so the bytes are copied into the item first.
            const QByteArray *thumbnail = m_thumbnails.object(row.mediaId);
            items.append({ Win1252Codec::fromUnicode(row.title), row.mediaId,
                           Win1252Codec::fromUnicode(row.description),
                           Win1252Codec::fromUnicode(row.fileType),
                           thumbnail ? *thumbnail : QByteArray() });
        }
    }
    return EncodeMediaListReply(items);
}

// An unreadable payload, an id of 0 or below and an unknown id all give an empty reply.
QByteArray MediaHandlers::mediaFile(const QByteArray &payload)
{
    const std::optional<qint32> mediaId = CommandTable::intPayload(payload);
    if (!mediaId || *mediaId <= 0)
        return {};
    if (const QByteArray *file = m_files.object(*mediaId))
        return *file;
    const MediaStore media(m_context.store);
    const std::optional<MediaRow> row = media.item(*mediaId);
    if (!row)
        return {};
    // The time follows the file's bytes and is cached with them, so a later hit is already the
    // complete reply.
    auto *file = new QByteArray(MediaFiles::file(*row, media.companyName(row->supplierId))
                                + FileTimeBytes(fileTime()));
    // Copied before the insert, which may delete the object at once if it exceeds the budget. The
    // copy shares its data, so it costs little.
    const QByteArray reply = *file;
    m_files.insert(*mediaId, file, file->size());
    return reply;
}
