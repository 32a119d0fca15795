// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A picture of one colour in format ("JPEG", "PNG").
inline QByteArray OneColourPicture(int width, int height, const QColor &colour, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The bytes a server sends for a picture: a JPEG of one colour.
inline QByteArray JpegBytes(int width, int height, const QColor &colour = Qt::darkCyan)
{
    return OneColourPicture(width, height, colour, "JPEG");
}

// A JPEG of 170 bytes whose header claims width x height pixels: one grey component, tables
// with a single code each, and 30 bytes of blocks before its end (the decoder fills the rest
// of the claimed size with grey). Whole as a JPEG file goes (it reaches its end marker).
inline QByteArray HugeClaimJpegBytes(int width, int height)
{
    const QByteArray oneCode = QByteArray(1, '\x01') + QByteArray(16, '\0');
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg.append("\xFF\xDB\x00\x43\x00", 5).append(64, '\x01');
    jpeg.append("\xFF\xC0\x00\x0B\x08", 5);
    for (const int side : { height, width })
        jpeg.append(char(side >> 8)).append(char(side & 0xFF));
    jpeg.append("\x01\x01\x11\x00", 4);
    jpeg.append("\xFF\xC4\x00\x14\x00", 5).append(oneCode);
    jpeg.append("\xFF\xC4\x00\x14\x10", 5).append(oneCode);
    jpeg.append("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10).append(30, '\0');
    return jpeg.append("\xFF\xD9", 2);
}

// A file reply: the file's bytes and an 8-byte file time.
inline QByteArray FileReplyBytes(const QByteArray &file)
{
    return file + QByteArray(8, '\x01');
}

// A PNG of one colour, as a user's art file.
inline QByteArray PngBytes(int width, int height, const QColor &colour = Qt::red)
{
    return OneColourPicture(width, height, colour, "PNG");
}

// A GIF whose image data are plain 8-bit codes (128 colours, a clear code every 100 pixels),
// since Qt writes no GIF: row y has colour y.
inline QByteArray GifBytes(int width, int height)
{
    QByteArray out("GIF89a");
    const auto u16 = [&](int v) {
        out += char(v & 0xFF);
        out += char(v >> 8);
    };
    u16(width);
    u16(height);
    out += QByteArray("\x86\x00\x00", 3); // global colour table of 128 entries
    for (int i = 0; i < 128; ++i) {
        out += char(i * 2);
        out += char(255 - i * 2);
        out += char(i);
    }
    out += '\x2C';
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    out += '\0';
    out += '\x07'; // LZW code size: clear 128, end 129
    QByteArray codes;
    for (int i = 0; i < width * height; ++i) {
        if (i % 100 == 0)
            codes += '\x80';
        codes += char((i / width) % 128);
    }
    codes += '\x81';
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out += char(block.size()) + block;
    }
    out += QByteArray("\x00\x3B", 2);
    return out;
}
