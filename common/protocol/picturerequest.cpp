// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/picturerequest.h"

#include "common/wireframe.h"

#include <cstring>

namespace {

// Byte offsets within the record; each follows from the one before plus its width. The page name
// ends at 8 + 5 = 13, the advertisement name at 15 + 31 = 46, the previous page at 47 + 5 = 52 and
// the next page at 52 + 8 = 60, the record's size.
constexpr int kPageName = 8;
constexpr int kQuality = 13;
constexpr int kKind = 14;
constexpr int kAdName = 15;
constexpr int kAvailable = 46;
constexpr int kPrevious = 47;
constexpr int kNext = 52;

// Copies the text up to its first zero byte and at most width - 1 bytes of it: "12345" in a width
// of 5 is stored as "1234". No terminator is written, so out must already be zero-filled and reach
// past offset + width.
void putText(QByteArray &out, int offset, int width, const QByteArray &text)
{
    qsizetype length = text.indexOf('\0');
    if (length < 0)
        length = text.size();
    length = qMin<qsizetype>(length, width - 1);
    std::memcpy(out.data() + offset, text.constData(), size_t(length));
}

// The text at offset, when its terminator lies inside the width.
std::optional<QByteArray> getText(QByteArrayView bytes, int offset, int width)
{
    // sliced() needs the whole field to lie inside bytes, which is why the decoder checks the size
    // before it calls this.
    const QByteArrayView field = bytes.sliced(offset, width);
    const qsizetype end = field.indexOf('\0');
    if (end < 0)
        return std::nullopt;
    return field.first(end).toByteArray();
}

void putInt(QByteArray &out, int offset, qint32 value)
{
    // Shifting the unsigned value writes the lowest byte first whatever the machine's byte order:
    // 258 becomes 02 01 00 00. The four bytes must already exist in out.
    for (int i = 0; i < 4; ++i)
        out[offset + i] = char(quint32(value) >> (8 * i));
}

} // namespace

QByteArray EncodePictureRecord(const PictureRecord &record)
{
    // The zero fill supplies the terminators and the padding that putText() leaves out.
    QByteArray out(PictureRecord::Size, '\0');
    putInt(out, 0, record.supplierId);
    putInt(out, 4, record.catalogYear);
    putText(out, kPageName, PictureRecord::PageNameWidth, record.pageName);
    out[kQuality] = record.quality;
    out[kKind] = record.kind;
    putText(out, kAdName, PictureRecord::AdNameWidth, record.adPictureName);
    out[kAvailable] = char(record.available);
    putText(out, kPrevious, PictureRecord::PageNameWidth, record.previousPage);
    putText(out, kNext, PictureRecord::NextPageWidth, record.nextPage);
    return out;
}

std::optional<PictureRecord> DecodePictureRecord(QByteArrayView bytes)
{
    // This must stay ahead of the reads below, which use fixed offsets without checking bounds.
    if (bytes.size() != PictureRecord::Size)
        return std::nullopt;
    const auto page = getText(bytes, kPageName, PictureRecord::PageNameWidth);
    const auto adName = getText(bytes, kAdName, PictureRecord::AdNameWidth);
    const auto previous = getText(bytes, kPrevious, PictureRecord::PageNameWidth);
    const auto next = getText(bytes, kNext, PictureRecord::NextPageWidth);
    if (!page || !adName || !previous || !next)
        return std::nullopt;
    PictureRecord record;
    record.supplierId = WireFrame::readInt32(bytes.data());
    record.catalogYear = WireFrame::readInt32(bytes.data() + 4);
    record.pageName = *page;
    record.quality = bytes[kQuality];
    record.kind = bytes[kKind];
    record.adPictureName = *adName;
    // Through quint8 a byte above 127 stays positive even where char is signed.
    record.available = quint8(bytes[kAvailable]);
    record.previousPage = *previous;
    record.nextPage = *next;
    return record;
}

QByteArray EncodeProductPictureRequest(const ProductPictureRequest &request)
{
    QByteArray payload;
    WireFrame::appendInt32(payload, request.supplierId);
    WireFrame::appendInt32(payload, request.productId);
    payload.append(request.variant);
    // Fills up to offset 12, where the size stands: 4 + 4 + 1 + 3 = 12, and its four bytes make
    // 16.
    payload.append(3, '\0');
    WireFrame::appendInt32(payload, request.size);
    return payload;
}

std::optional<ProductPictureRequest> DecodeProductPictureRequest(QByteArrayView bytes)
{
    if (bytes.size() != ProductPictureRequest::Size)
        return std::nullopt;
    // The three filler bytes at 9 to 11 are not looked at, and neither the variant nor the size is
    // checked for its range.
    return ProductPictureRequest { WireFrame::readInt32(bytes.data()),
                                   WireFrame::readInt32(bytes.data() + 4), bytes[8],
                                   WireFrame::readInt32(bytes.data() + 12) };
}
