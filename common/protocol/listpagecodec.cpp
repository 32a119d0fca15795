// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/listpagecodec.h"

#include "common/wireframe.h"

namespace {

// The options are hundreds 100, 200, 400, 800 and 1600, each added at most once: in hundreds
// they are the bits 1 to 16, so every sum of them is a number of hundreds from 0 to 31 and no
// other. (As bits of the count itself they overlap, so a mask cannot tell.)
constexpr int kAllOptionHundreds = (ListPageOption::Pictures + ListPageOption::Tiles
                                    + ListPageOption::SideBySide + ListPageOption::HighRes
                                    + ListPageOption::CompanyNames)
    / 100;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QByteArray EncodeListPageRequest(const ListPageRequest &request)
{
    QByteArray out;
    out.reserve(4 * (request.ids.size() + 1));
    WireFrame::appendInt32(out, request.count());
    for (qint32 id : request.ids)
        WireFrame::appendInt32(out, id);
    return out;
}

std::optional<ListPageRequest> DecodeListPageRequest(QByteArrayView payload)
{
    if (payload.size() < 4 || payload.size() % 4 != 0)
        return std::nullopt;
    const qint32 count = WireFrame::readInt32(payload.data());
    if (count < 0)
        return std::nullopt;
    ListPageRequest request;
    // The last two decimal digits are the number of valid ids and the rest is the options: 1912
    // gives 12 ids and 1900, which is CompanyNames, Tiles and Pictures.
    request.validCount = count % 100;
    request.options = count - request.validCount;
    // One upper bound is enough, since every number of hundreds up to the full sum is a valid
    // combination: 3100 passes and 3200 does not.
    if (request.options / 100 > kAllOptionHundreds)
        return std::nullopt;
    // The count tells only how many ids are valid; the number of slots follows from the payload's
    // length. 20 bytes are the count and 4 slots, so a validCount of 5 is refused.
    const qsizetype slots = payload.size() / 4 - 1;
    if (request.validCount > slots)
        return std::nullopt;
    request.ids.reserve(slots);
    for (qsizetype i = 0; i < slots; ++i)
        request.ids.append(WireFrame::readInt32(payload.data() + 4 * (i + 1)));
    return request;
}

QByteArray EncodeListPageReply(const QList<ListPageItem> &items)
{
    QByteArray out;
    for (const ListPageItem &item : items) {
        QByteArray text = item.text;
        text.replace('\0', QByteArray());
        out += text;
        out += '\0';
        WireFrame::appendInt32(out, qint32(item.jpeg.size()));
        out += item.jpeg;
    }
    return out;
}

// The reply carries no count of its own, so n has to match the number of products it was made for.
// Too large an n fails at a missing end of text, too small a one at the leftover bytes after the
// loop.
std::optional<QList<ListPageItem>> DecodeListPageReply(QByteArrayView reply, int n,
                                                       QString *error)
{
    QList<ListPageItem> items;
    // Only the reservation is limited to 100; a larger n still reads all its items as the list
    // grows. A negative n reserves nothing and skips the loop.
    items.reserve(qMax(0, qMin(n, 100)));
    qsizetype at = 0;
    for (int k = 0; k < n; ++k) {
        const qsizetype zero = reply.indexOf('\0', at);
        if (zero < 0) {
            setError(error, QStringLiteral("The page's product %1 has no end of text.").arg(k + 1));
            return std::nullopt;
        }
        if (reply.size() - (zero + 1) < 4) {
            setError(error, QStringLiteral("The page's product %1 has no picture size.").arg(k + 1));
            return std::nullopt;
        }
        ListPageItem item;
        item.text = reply.sliced(at, zero - at).toByteArray();
        const qint32 size = WireFrame::readInt32(reply.data() + zero + 1);
        // Steps over the zero byte and the four size bytes: for the text "ab" at 0 the zero byte
        // is at 2, the size at 3 and the picture, or the next item, at 7.
        at = zero + 5;
        if (size > 0) {
            if (reply.size() - at < size) {
                setError(error,
                         QStringLiteral("The picture of the page's product %1 is cut short.")
                             .arg(k + 1));
                return std::nullopt;
            }
            item.jpeg = reply.sliced(at, size).toByteArray();
            at += size;
        }
        items.append(std::move(item));
    }
    if (at != reply.size()) {
        setError(error, QStringLiteral("The page reply has %1 bytes too many.").arg(reply.size() - at));
        return std::nullopt;
    }
    return items;
}
