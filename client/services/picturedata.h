// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Pictures read from files and streams, whole or not at all. Qt's decoders show a JPEG, GIF or
// BMP cut short as far as it goes (the rest grey or black) without an error, so a damaged
// cache file would never be fetched again; these formats must reach their end.

// A cached or downloaded picture is never near this large.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// False when data is a JPEG, PNG, GIF or BMP file that stops before its format's end; true
// for a whole one and for anything else (the decoder judges those).
bool IsPictureDataComplete(const QByteArray &data);
// The picture in data when it is complete, claims no more than PictureReader::Page and
// decodes; scaled down into shown while it decodes when it is larger there (none: its size).
std::optional<QImage> DecodeWholePicture(const QByteArray &data, const QSize &shown = {});
// The same for a file: only a regular file, and only up to kMaxPictureFileBytes.
std::optional<QImage> ReadWholePictureFile(const QString &path);
