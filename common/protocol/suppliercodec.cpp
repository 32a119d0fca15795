// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/suppliercodec.h"

#include "common/protocol/lengthblocks.h"
#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

namespace {

// Encodes and decodes the list-shaped parts of supplier data and two supplier requests. Trade
// shows and representatives are "~" lists held in one record field: entry() cleans each text on
// the way out, and TildeEntries gives access by position on the way in. The media list is binary,
// a count followed by two length-prefixed blocks an item. List decoders keep what they could read
// before the data ran out, while the request decoders refuse malformed input as a whole with
// nullopt.
QByteArray entry(QByteArray text)
{
    text.removeIf([](char c) { return c == '~' || c == '\t' || c == '\0'; });
    return text;
}

// A "~" list's entries; a missing one reads as empty.
class TildeEntries
{
public:
    explicit TildeEntries(QByteArrayView field)
        : m_entries(field.toByteArray().split('~'))
    { }
    qsizetype count() const { return m_entries.size(); }
    // Only the upper end is checked, so n must not be negative; the decoders below count up from
    // 0.
    QByteArray at(qsizetype n) const { return n < m_entries.size() ? m_entries.at(n) : QByteArray(); }
    // A whole-field decimal within 32 bits; nullopt otherwise.
    std::optional<int> number(qsizetype n) const
    {
        bool ok = false;
        const int value = at(n).trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

private:
    QList<QByteArray> m_entries;
};

} // namespace

QByteArray EncodeSupplierTradeShows(const QList<SupplierTradeShow> &shows)
{
    QList<QByteArray> entries { QByteArray::number(shows.size()) };
    // Six entries a show. The empty one keeps the booth at base + 4 and the visit mark at base +
    // 5, where DecodeSupplierTradeShows looks for them.
    for (const SupplierTradeShow &show : shows)
        entries << QByteArray::number(show.id) << entry(show.name) << entry(show.startDate)
                << QByteArray() << entry(show.booth) << QByteArray(show.visit ? "1" : "0");
    return entries.join('~');
}

QList<SupplierTradeShow> DecodeSupplierTradeShows(QByteArrayView field)
{
    const TildeEntries entries(field);
    const int count = entries.number(0).value_or(0);
    QList<SupplierTradeShow> shows;
    for (qsizetype i = 0; i < count; ++i) {
        // Entry 0 is the count, so the first show starts at entry 1 and the second at entry 7.
        const qsizetype base = 1 + 6 * i;
        // The entries present bound the loop, whatever the count claims. The second show needs
        // entries 7 to 12; with 12 entries in all, 7 + 5 >= 12 ends the list after the first show.
        if (base + 5 >= entries.count())
            break;
        shows.append({ entries.number(base).value_or(0), entries.at(base + 1),
                       entries.at(base + 2), entries.at(base + 4), entries.at(base + 5) == "1" });
    }
    return shows;
}

QByteArray EncodeSupplierRepresentatives(const QList<SupplierRepresentative> &reps)
{
    QList<QByteArray> entries;
    for (const SupplierRepresentative &rep : reps)
        entries << QByteArray::number(rep.id) << entry(rep.company) << entry(rep.contact);
    return entries.join('~');
}

QList<SupplierRepresentative> DecodeSupplierRepresentatives(QByteArrayView field)
{
    const TildeEntries entries(field);
    QList<SupplierRepresentative> reps;
    for (qsizetype k = 0; 3 * k < entries.count(); ++k) {
        const int id = entries.number(3 * k).value_or(0);
        // The encoder writes no count, so the id alone marks the end. A missing or unreadable id
        // becomes 0 through value_or() and stops here too; a representative sent with id 0 would
        // hide those after it.
        if (id <= 0)
            break;
        reps.append({ id, entries.at(3 * k + 1), entries.at(3 * k + 2) });
    }
    return reps;
}

QByteArray EncodeMediaListReply(const QList<MediaItem> &items)
{
    QByteArray out;
    WireFrame::appendInt32(out, qint32(items.size()));
    // Both blocks are written for each item, the thumbnail's even when it is empty, because the
    // decoder reads them in pairs.
    for (const MediaItem &item : items) {
        LengthBlocks::append(out, TextFields::join({ TextFields::noTabs(item.title),
                                            QByteArray::number(item.mediaId),
                                            TextFields::noTabs(item.description),
                                            TextFields::noTabs(item.fileType) }));
        LengthBlocks::append(out, item.thumbnail);
    }
    return out;
}

MediaListReply DecodeMediaListReply(QByteArrayView reply)
{
    MediaListReply decoded;
    // Without the four bytes of the count nothing can be read, and complete stays false.
    if (reply.size() < 4)
        return decoded;
    const qint32 count = WireFrame::readInt32(reply.data());
    qsizetype cursor = 4;
    for (qint32 n = 0; n < count; ++n) {
        QByteArray text, picture;
        // The cursor carries the position from block to block and nothing else in the loop moves
        // it, so the text has to be read before the picture. If the third of three pictures is cut
        // short, the caller gets two items with complete still false.
        if (!LengthBlocks::read(reply, cursor, text) || !LengthBlocks::read(reply, cursor, picture))
            return decoded;
        const TabRecord record(text);
        decoded.items.append({ record.raw(MediaItemField::Title).toByteArray(),
                               record.integer(MediaItemField::MediaId),
                               record.raw(MediaItemField::Description).toByteArray(),
                               record.raw(MediaItemField::FileType).toByteArray(), picture });
    }
    // A count below 1 skips the loop and gets here as well, so an empty list counts as complete.
    decoded.complete = true;
    return decoded;
}

QByteArray EncodeCatalogPdfRequest(qint32 supplierNumber)
{
    return WireFrame::textPayload(QByteArray::number(supplierNumber));
}

std::optional<qint32> DecodeCatalogPdfRequest(QByteArrayView payload)
{
    const std::optional<int> number = TextFields::strictInt(WireFrame::replyText(payload));
    if (!number || *number <= 0)
        return std::nullopt;
    return *number;
}

QByteArray EncodeShowVisitRequest(const ShowVisitRequest &request)
{
    QByteArray text = QByteArray::number(request.exhibitorId) + '\t'
        + (request.visit ? "1" : "0") + '\t';
    // The first field tells the two forms apart. Exhibitor 42 with a visit gives "42\t1\t";
    // supplier 7 and show 3 without an exhibitor give "0\t1\t7\t3\t".
    if (request.exhibitorId == 0)
        text += QByteArray::number(request.supplierNumber) + '\t'
            + QByteArray::number(request.showId) + '\t';
    return WireFrame::textPayload(text);
}

std::optional<ShowVisitRequest> DecodeShowVisitRequest(QByteArrayView payload)
{
    QList<QByteArray> fields = WireFrame::replyText(payload).split('\t');
    if (fields.isEmpty() || !fields.last().isEmpty())
        return std::nullopt; // every field ends with a tab
    fields.removeLast();
    QList<int> numbers;
    for (const QByteArray &field : fields) {
        const std::optional<int> number = TextFields::strictInt(field);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    // The size is tested first because numbers[1] exists only from two fields on.
    if (numbers.size() < 2 || (numbers[1] != 0 && numbers[1] != 1))
        return std::nullopt;
    ShowVisitRequest request { numbers[0], numbers[1] == 1, 0, 0 };
    if (request.exhibitorId > 0 && numbers.size() == 2)
        return request;
    // What is left must be the form by supplier and show: exhibitor 0 and exactly four fields. A
    // negative exhibitor id ends here, as does an exhibitor with extra fields. The size test has
    // to precede the reads of numbers[2] and numbers[3].
    if (request.exhibitorId != 0 || numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    request.supplierNumber = numbers[2];
    request.showId = numbers[3];
    return request;
}
