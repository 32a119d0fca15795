// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <atomic>

// The most pixels a picture may claim, by what shows it.
struct PictureBounds
{
    int maxSide; // either side
    qint64 maxPixels; // width times height
};

// Pictures that come from the server or from files, read header first. A picture's header
// may claim any size, and a decoder fills what the data leaves out: a 170-byte JPEG claiming
// 5,700 pixels square decodes to 130 MB. So the claimed size is judged before any pixel is
// decoded (against the bounds of what shows it, and against the bytes that came), and a
// picture shown smaller than it is decodes at the size shown (JPEG scales while it decodes).
//
//   PictureReader reader(bytes, PictureReader::Thumbnail);
//   const QImage shown = reader.read(cell.size()); // null: reader.error() says why
class PictureReader
{
public:
    // List cells, media cards, the zoom panel, advertisements, printed thumbnails: the
    // server's thumbnails are at most 800 pixels a side (its high-resolution ones).
    static constexpr PictureBounds Thumbnail { 2048, qint64(2048) * 2048 };
    // Catalog pages and large product pictures: a page scanned at 600 dpi, with room.
    static constexpr PictureBounds Page { 12000, qint64(48) * 1000 * 1000 };
    // Beyond this many pixels a picture brings at least one byte for every MaxPixelsPerByte
    // of them: no real picture compresses further (a blank JPEG page brings one per few
    // hundred), while a header alone claims millions.
    static constexpr qint64 RatioFreePixels = 1000 * 1000;
    static constexpr qint64 MaxPixelsPerByte = 4096;

    // format: the format to read (as QImageReader names it); empty: told by the content.
    PictureReader(const QByteArray &data, PictureBounds bounds, const QByteArray &format = {});

    // The size the header claims; invalid when it does not say.
    QSize claimedSize() const { return m_claimed; }
    // True when the claimed size passes the bounds; refused pictures are never decoded.
    bool acceptable() const { return m_error.isEmpty(); }
    // The picture, scaled down into shown (keeping its proportions) when it is larger there;
    // at its own size when shown is empty. Null when refused or undecodable, with error().
    QImage read(const QSize &shown = {});
    // The picture at a size that covers needed (its proportions kept): a JPEG at the smallest
    // of a half, a quarter or an eighth of its size that does, which its decoder makes directly
    // at a fraction of the cost of a whole decode, where any other size (or scaling after the
    // decode) costs nearly as much as the whole. Otherwise as read(needed) gives it.
    QImage readCovering(const QSize &needed);
    QString error() const { return m_error; }

    // Pictures decoded by any reader since the program started: what tests count decodes by.
    static int decodes() { return s_decodes.load(); }

private:
    static inline std::atomic<int> s_decodes { 0 };

    QByteArray m_data;
    QBuffer m_buffer;
    QImageReader m_reader;
    QSize m_claimed;
    QString m_error;
};

// The picture in data within bounds, scaled into shown (PictureReader::read); null when
// refused or undecodable.
QImage ReadPicture(const QByteArray &data, PictureBounds bounds, const QSize &shown = {},
                   const QByteArray &format = {});
