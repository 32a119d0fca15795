// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/mediaframeclaims.h"

#include "platform/regularfile.h"

#include <QtEndian>

#include <cstdlib>
#include <functional>

namespace {

// Each reader is bounded by the bytes of head it has; headers deeper than a few levels are
// never needed.
constexpr int kMaxDepth = 8;

// Bounds-checked access to the head, on which the parsers below rely: a read outside the data
// gives zero or an empty view. It keeps a reference, so the byte array must outlive it.
class Bytes
{
public:
    explicit Bytes(const QByteArray &data)
        : m_data(data)
    { }
    qsizetype size() const { return m_data.size(); }
    bool has(qsizetype pos, qsizetype n) const
    {
        // Comparing n with what is left avoids the sum pos + n, which could overflow for a huge
        // claimed size. With 10 bytes, pos 8 allows n up to 2.
        return pos >= 0 && n >= 0 && pos <= m_data.size() && n <= m_data.size() - pos;
    }
    QByteArrayView at(qsizetype pos, qsizetype n) const
    {
        return has(pos, n) ? QByteArrayView(m_data).sliced(pos, n) : QByteArrayView();
    }
    quint64 be(qsizetype pos, int n) const
    {
        // Most significant byte first: 07 80 gives 0x0780, 1920. A range not wholly inside the
        // data gives 0, not a partial number.
        quint64 v = 0;
        for (int i = 0; has(pos, n) && i < n; ++i)
            v = (v << 8) | uchar(m_data[pos + i]);
        return v;
    }
    quint64 le(qsizetype pos, int n) const
    {
        quint64 v = 0;
        // Starts at the last byte, the most significant one here: 80 07 gives 1920.
        for (int i = n - 1; has(pos, n) && i >= 0; --i)
            v = (v << 8) | uchar(m_data[pos + i]);
        return v;
    }
    const QByteArray &data() const { return m_data; }

private:
    const QByteArray &m_data;
};

// Recognises a picture by its leading bytes, whatever the file is called. The two TIFF marks hold
// a NUL, at which a plain literal would be cut short, so their length is given. WebP shares RIFF
// with AVI and is told apart by the form name at byte 8.
bool isPicture(QByteArrayView data)
{
    return data.startsWith("\xFF\xD8\xFF") || data.startsWith("\x89PNG\r\n\x1A\n")
        || data.startsWith("GIF8") || data.startsWith("BM")
        || data.startsWith(QByteArrayView("II*\0", 4))
        || data.startsWith(QByteArrayView("MM\0*", 4))
        || (data.startsWith("RIFF") && data.size() >= 12 && data.sliced(8, 4) == "WEBP");
}

// A picture's claimed size, as the frame of a one-frame video.
void pictureFrame(QByteArrayView data, QList<MediaFrameSize> &frames)
{
    const QSize size = PictureReader(data.toByteArray(), kMaxMediaFrame).claimedSize();
    if (size.isValid())
        frames.append({ size.width(), size.height() });
}

// RIFF chunks: the main header, each video stream's format, and the first frame of the
// stream data when it is a picture (motion JPEG).
void aviFrames(const Bytes &b, qsizetype pos, qsizetype end, int depth,
               QList<MediaFrameSize> &frames)
{
    // Holds the type from the last strh at this level, so that the strf after it is read as a
    // picture format only for a video stream.
    QByteArrayView streamType;
    while (depth < kMaxDepth && b.has(pos, 8) && pos + 8 <= end) {
        const QByteArrayView id = b.at(pos, 4);
        const qsizetype size = qsizetype(b.le(pos + 4, 4));
        const qsizetype data = pos + 8;
        // The end of this chunk, held within its parent even when the claimed size runs past it.
        const qsizetype stop = qMin(end, size > end - data ? end : data + size);
        if (id == "LIST" && b.has(data, 4)) {
            if (b.at(data, 4) == "movi") {
                for (qsizetype c = data + 4; b.has(c, 8) && c + 8 <= stop;) {
                    const QByteArrayView chunk = b.at(c, 4);
                    const qsizetype length = qsizetype(b.le(c + 4, 4));
                    // Stream chunks are named by number and kind, such as "00dc" or "00db" for
                    // video and "01wb" for sound. Only the first video chunk is looked at.
                    if (chunk.endsWith("dc") || chunk.endsWith("db")) {
                        const QByteArrayView frame
                            = b.at(c + 8, qMin<qsizetype>(length, stop - c - 8));
                        if (isPicture(frame))
                            pictureFrame(frame, frames);
                        break;
                    }
                    if (length > stop - c - 8)
                        break;
                    // Chunks are padded to an even length: 5 bytes of data advance 8 + 5 + 1 = 14.
                    c += 8 + length + (length & 1);
                }
            } else {
                // Other lists hold chunks of their own, which begin after the four-byte list type.
                aviFrames(b, data + 4, stop, depth + 1, frames);
            }
        } else if (id == "avih" && size >= 40) {
            frames.append({ qint64(b.le(data + 32, 4)), qint64(b.le(data + 36, 4)) });
        } else if (id == "strh" && size >= 4) {
            streamType = b.at(data, 4);
        } else if (id == "strf" && streamType == "vids" && size >= 12) {
            // A bitmap header marks top-down rows with a negative height, so -1080 counts as 1080.
            // Widening to 64 bits first lets even the lowest 32-bit value be negated.
            frames.append({ std::abs(qint64(qint32(b.le(data + 4, 4)))),
                            std::abs(qint64(qint32(b.le(data + 8, 4)))) });
        }
        // A chunk that claims more than its parent holds has nothing readable after it.
        if (size > end - data)
            break;
        pos = data + size + (size & 1);
    }
}

// QuickTime atoms: each track's header size and the sizes of video sample descriptions.
void mp4Frames(const Bytes &b, qsizetype pos, qsizetype end, int depth, QByteArray &handler,
               QList<MediaFrameSize> &frames)
{
    static const QList<QByteArrayView> containers = { "moov", "trak", "mdia", "minf", "stbl" };
    while (depth < kMaxDepth && b.has(pos, 8) && pos + 8 <= end) {
        qint64 size = qint64(b.be(pos, 4));
        const QByteArrayView type = b.at(pos + 4, 4);
        qsizetype header = 8;
        // A size of 1 means that the real size follows the type as 64 bits, which makes the header
        // 16 bytes. If those bytes are missing, the 0 fails the check below and ends the walk.
        if (size == 1) {
            size = b.has(pos + 8, 8) ? qint64(b.be(pos + 8, 8)) : 0;
            header = 16;
        } else if (size == 0) {
            // A size of 0 means that the atom reaches to the end of its parent.
            size = end - pos;
        }
        // Also catches a 64-bit size that turned negative in the cast. Past this check each step
        // moves forward by at least 8 bytes, so the loop ends.
        if (size < header)
            break;
        const qsizetype data = pos + header;
        const qsizetype stop = size > end - pos ? end : pos + qsizetype(size);
        // The handler is shared by reference across the levels, as hdlr and stsd lie at different
        // depths of a track. Clearing it here keeps one track's type from being applied to the
        // next.
        if (type == "trak")
            handler.clear();
        if (containers.contains(type)) {
            mp4Frames(b, data, stop, depth + 1, handler, frames);
        } else if (type == "hdlr" && b.has(data + 8, 4)) {
            handler = b.at(data + 8, 4).toByteArray();
        } else if (type == "tkhd" && stop - data >= 84 && b.has(stop - 8, 8)) {
            // Width and height are the last eight bytes of the track header, so counting from the
            // end works for both its short and its long version. They are 16.16 fixed point:
            // 0x07800000 >> 16 is 1920.
            frames.append({ qint64(b.be(stop - 8, 4) >> 16), qint64(b.be(stop - 4, 4) >> 16) });
        } else if (type == "stsd" && handler == "vide") {
            const quint64 count = b.be(data + 4, 4);
            qsizetype entry = data + 8;
            // The claimed count is not relied on: the loop also stops when a 36-byte entry no
            // longer fits in the atom.
            for (quint64 i = 0; i < count && b.has(entry, 36) && entry + 36 <= stop; ++i) {
                frames.append({ qint64(b.be(entry + 32, 2)), qint64(b.be(entry + 34, 2)) });
                const qsizetype length = qsizetype(b.be(entry, 4));
                // A shorter length could not hold the fields just read, and zero would leave the
                // loop on the same entry.
                if (length < 36)
                    break;
                entry += length;
            }
        }
        if (size > end - pos)
            break;
        pos += qsizetype(size);
    }
}

// An EBML variable-length number at pos: its value and length (0: none). Ids keep their
// marker bit, sizes lose it; a size of all ones is unknown (-1).
std::pair<qint64, int> ebmlNumber(const Bytes &b, qsizetype pos, bool id)
{
    if (!b.has(pos, 1))
        return { 0, 0 };
    const uchar first = uchar(b.data()[pos]);
    int length = 1;
    // The position of the first set bit gives the length: 0x1A is 0001 1010, so four bytes. A
    // first byte of 0 counts to 9 and is refused below.
    while (length <= 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > (id ? 4 : 8) || !b.has(pos, length))
        return { 0, 0 };
    quint64 value = b.be(pos, length);
    if (!id) {
        // Each byte leaves seven value bits. For one byte the mask is 0x7F: 0x84 gives 4, and 0xFF
        // gives the unknown size.
        const quint64 mask = (quint64(1) << (7 * length)) - 1;
        value &= mask;
        if (value == mask)
            return { -1, length };
    }
    return { qint64(value), length };
}

// Matroska elements: video track sizes, and the frame size of the first VP8 key frame.
void matroskaFrames(const Bytes &b, qsizetype pos, qsizetype end, int depth,
                    QList<MediaFrameSize> &frames)
{
    enum : qint64 {
        Segment = 0x18538067,
        Tracks = 0x1654AE6B,
        TrackEntry = 0xAE,
        Video = 0xE0,
        PixelWidth = 0xB0,
        PixelHeight = 0xBA,
        Cluster = 0x1F43B675,
        BlockGroup = 0xA0,
        Block = 0xA1,
        SimpleBlock = 0xA3
    };
    // Width and height are separate sibling elements in either order, so they are gathered here
    // and reported once the level has been read.
    MediaFrameSize declared;
    while (depth < kMaxDepth && pos < end) {
        const auto [id, idLength] = ebmlNumber(b, pos, true);
        if (idLength == 0)
            break;
        const auto [size, sizeLength] = ebmlNumber(b, pos + idLength, false);
        if (sizeLength == 0)
            break;
        const qsizetype data = pos + idLength + sizeLength;
        // An unknown or too large size is taken to reach the parent's end.
        const qsizetype stop = size < 0 || size > end - data ? end : data + qsizetype(size);
        switch (id) {
        case Segment:
        case Tracks:
        case TrackEntry:
        case Video:
        case Cluster:
        case BlockGroup:
            matroskaFrames(b, data, stop, depth + 1, frames);
            break;
        case PixelWidth:
            declared.width = qint64(b.be(data, int(qMin<qsizetype>(8, stop - data))));
            break;
        case PixelHeight:
            declared.height = qint64(b.be(data, int(qMin<qsizetype>(8, stop - data))));
            break;
        case Block:
        case SimpleBlock: {
            // Track number, time, flags, then the frame: a VP8 key frame has its size after
            // a three-byte tag and the start code.
            const qsizetype frame = data + ebmlNumber(b, data, false).second + 3;
            if (b.at(frame + 3, 3) == "\x9D\x01\x2A") {
                // The low 14 bits are the size and the top two a scaling hint, which the mask
                // removes.
                frames.append(
                    { qint64(b.le(frame + 6, 2) & 0x3FFF), qint64(b.le(frame + 8, 2) & 0x3FFF) });
            }
            // Ends this level: blocks after the first in the same cluster or group are not read.
            return;
        }
        default:
            break;
        }
        // With an unknown size, everything up to the parent's end was already taken as this
        // element's content.
        if (size < 0)
            break;
        pos = stop;
    }
    if (declared.width || declared.height)
        frames.append(declared);
}

// The Theora identification header of the first Ogg page.
void theoraFrames(const Bytes &b, QList<MediaFrameSize> &frames)
{
    if (!b.has(26, 1))
        return;
    // An Ogg page header is 27 bytes with the segment count in its last byte, followed by one
    // length byte per segment. With one segment the packet starts at 28.
    const qsizetype packet = 27 + qsizetype(uchar(b.data()[26]));
    // After the seven-byte signature and three version bytes come the width and height in 16-pixel
    // blocks: 120 by 68 gives 1920 by 1088.
    if (b.at(packet, 7) == "\x80theora" && b.has(packet + 14, 6))
        frames.append({ qint64(b.be(packet + 10, 2)) * 16, qint64(b.be(packet + 12, 2)) * 16 });
}

bool tooLarge(const MediaFrameSize &frame)
{
    // Both limits count: 4096 by 2304 passes, while 4096 by 4096 has allowed sides but too many
    // pixels.
    return frame.width > kMaxMediaFrame.maxSide || frame.height > kMaxMediaFrame.maxSide
        || frame.width * frame.height > kMaxMediaFrame.maxPixels;
}

} // namespace

// Picks the parser by the leading bytes, not by a file name. Pictures are tested first because
// WebP also starts with RIFF.
QList<MediaFrameSize> DeclaredMediaFrames(const QByteArray &head)
{
    const Bytes b(head);
    QList<MediaFrameSize> frames;
    if (isPicture(head)) {
        pictureFrame(head, frames);
    } else if (head.startsWith("RIFF") && b.at(8, 4) == "AVI ") {
        // The chunks start after "RIFF", the size and the form name, 12 bytes in.
        aviFrames(b, 12, b.size(), 0, frames);
    } else if (head.startsWith("\x1A\x45\xDF\xA3")) {
        matroskaFrames(b, 0, b.size(), 0, frames);
    } else if (head.startsWith("OggS")) {
        theoraFrames(b, frames);
    } else {
        static const QList<QByteArrayView> firstAtoms
            = { "ftyp", "moov", "mdat", "free", "skip", "wide" };
        // An atom's type follows its four-byte size, so the mark is at byte 4.
        if (firstAtoms.contains(b.at(4, 4))) {
            QByteArray handler;
            mp4Frames(b, 0, b.size(), 0, handler, frames);
        }
    }
    return frames;
}

QString RefusedMediaReason(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, kMediaHeadBytes);
    if (content.status != RegularFile::Status::Opened)
        return QStringLiteral("The file could not be read.");
    if (isPicture(content.data)) {
        const PictureReader picture(content.data, kMaxMediaFrame);
        // Checked before the frame sizes so that the reader's own reason is the one given.
        if (!picture.acceptable())
            return picture.error();
    }
    for (const MediaFrameSize &frame : DeclaredMediaFrames(content.data)) {
        if (tooLarge(frame)) {
            return QStringLiteral("The file claims frames of %1 x %2 pixels, more than the "
                                  "player shows.")
                .arg(frame.width)
                .arg(frame.height);
        }
    }
    return {};
}
