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
