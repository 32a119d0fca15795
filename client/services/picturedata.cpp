// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/picturedata.h"

#include "client/widgets/picturereader.h"
#include "platform/regularfile.h"

#include <QByteArrayView>
#include <QtEndian>

#include <cstdlib>

namespace {

// The bytes of data from pos on, read without running past its end.
class Cursor
{
public:
    explicit Cursor(const QByteArray &data, qsizetype pos = 0)
        : m_data(data)
        , m_pos(pos)
    { }
    bool has(qsizetype n) const { return n >= 0 && m_pos + n <= m_data.size(); }
    uchar at(qsizetype offset = 0) const { return uchar(m_data.at(m_pos + offset)); }
    bool skip(qsizetype n)
    {
        if (!has(n))
            return false;
        m_pos += n;
        return true;
    }
    qsizetype pos() const { return m_pos; }

private:
    const QByteArray &m_data;
    qsizetype m_pos;
};

bool isRestart(uchar marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Segments up to the end-of-image marker; entropy-coded data after each start of scan runs
// to the next marker that is not a stuffed 0xFF or a restart.
bool jpegComplete(const QByteArray &data)
{
    Cursor c(data, 2);
    while (c.has(2)) {
        if (c.at() != 0xFF)
            return false;
        while (c.has(1) && c.at() == 0xFF)
            c.skip(1);
        if (!c.has(1))
            return false;
        const uchar marker = c.at();
        c.skip(1);
        if (marker == 0xD9)
            return true;
        if (isRestart(marker) || marker == 0x01)
            continue;
        if (!c.has(2))
            return false;
        if (!c.skip((c.at() << 8) | c.at(1)))
            return false;
        if (marker != 0xDA)
            continue;
        while (c.has(2) && !(c.at() == 0xFF && c.at(1) != 0x00 && !isRestart(c.at(1))))
            c.skip(1);
    }
    return false;
}

// Chunks (length, type, data, CRC) up to IEND.
bool pngComplete(const QByteArray &data)
{
    Cursor c(data, 8);
    while (c.has(8)) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + c.pos());
        const bool end = data.mid(c.pos() + 4, 4) == "IEND";
        if (length > quint32(kMaxPictureFileBytes) || !c.skip(12 + qsizetype(length)))
            return false;
        if (end)
            return true;
    }
    return false;
}

// Data sub-blocks: a length byte and that many bytes, up to a length of 0.
bool skipGifSubBlocks(Cursor &c)
{
    while (c.has(1)) {
        const uchar length = c.at();
        if (!c.skip(1 + length))
            return false;
        if (length == 0)
            return true;
    }
    return false;
}

bool skipGifColorTable(Cursor &c, uchar flags)
{
    return !(flags & 0x80) || c.skip(3 * (2 << (flags & 0x07)));
}

// Header, screen descriptor, then images and extensions up to the trailer byte.
bool gifComplete(const QByteArray &data)
{
    Cursor c(data, 6);
    if (!c.has(7))
        return false;
    const uchar screenFlags = c.at(4);
    if (!c.skip(7) || !skipGifColorTable(c, screenFlags))
        return false;
    while (c.has(1)) {
        const uchar block = c.at();
        c.skip(1);
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            if (!c.skip(1) || !skipGifSubBlocks(c))
                return false;
        } else if (block == 0x2C) {
            if (!c.has(9))
                return false;
            const uchar imageFlags = c.at(8);
            // The descriptor, the local colours, the LZW code size, the image data.
            if (!c.skip(9) || !skipGifColorTable(c, imageFlags) || !c.skip(1)
                || !skipGifSubBlocks(c)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return false;
}

// The file size the header gives and, for uncompressed pixels, the rows the info header asks
// for.
bool bmpComplete(const QByteArray &data)
{
    if (data.size() < 54)
        return false;
    const auto u32
        = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    const auto i32 = [&](qsizetype at) { return qFromLittleEndian<qint32>(data.constData() + at); };
    const quint64 size = quint64(data.size());
    if (u32(2) > size)
        return false;
    const quint32 infoSize = u32(14);
    const quint32 compression = u32(30);
    if (infoSize < 40 || compression != 0)
        return true;
    const quint64 bitCount = qFromLittleEndian<quint16>(data.constData() + 28);
    const quint64 width = quint64(std::abs(qint64(i32(18))));
    const quint64 height = quint64(std::abs(qint64(i32(22))));
    const quint64 stride = (bitCount * width + 31) / 32 * 4;
    const quint64 pixelsAt = u32(10);
    return pixelsAt <= size && (stride == 0 || height <= (size - pixelsAt) / stride);
}

// The formats whose end is checked, told by their first bytes; the name is QImageReader's.
struct KnownFormat
{
    QByteArrayView magic;
    const char *name;
    bool (*complete)(const QByteArray &);
};

constexpr KnownFormat kKnownFormats[] = {
    { "\xFF\xD8", "jpeg", jpegComplete },
    { "\x89PNG\r\n\x1A\n", "png", pngComplete },
    { "GIF87a", "gif", gifComplete },
    { "GIF89a", "gif", gifComplete },
    { "BM", "bmp", bmpComplete },
};

const KnownFormat *knownFormatOf(const QByteArray &data)
{
    for (const KnownFormat &format : kKnownFormats) {
        if (data.startsWith(format.magic))
            return &format;
    }
    return nullptr;
}

} // namespace

bool IsPictureDataComplete(const QByteArray &data)
{
    const KnownFormat *format = knownFormatOf(data);
    return !format || format->complete(data);
}

std::optional<QImage> DecodeWholePicture(const QByteArray &data, const QSize &shown)
{
    const KnownFormat *format = knownFormatOf(data);
    if (format && !format->complete(data))
        return std::nullopt;
    // Told the format, Qt loads its one decoder; asked to guess, it loads and asks every
    // image plugin installed, with the libraries behind them.
    const QImage picture = ReadPicture(data, PictureReader::Page, shown,
                                       format ? QByteArray(format->name) : QByteArray());
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

std::optional<QImage> ReadWholePictureFile(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, kMaxPictureFileBytes);
    if (content.status != RegularFile::Status::Opened || !content.whole)
        return std::nullopt;
    return DecodeWholePicture(content.data);
}
