// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/picturereader.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The frame sizes a sound or video file declares, read from its headers before the player is
// given it. The player's decoders make room for whatever a header claims, and the player
// takes a picture for a one-frame video: a 170-byte JPEG named ".mp4" claiming 16,000 pixels
// square took the client to 950 MB and held the window. Read here: a picture file (JPEG, PNG,
// GIF, BMP, TIFF, WebP) in place of the media, AVI (its main header, video formats and first
// frame), MP4/QuickTime (track and video sample sizes), Matroska/WebM (video track sizes and
// the first VP8 key frame) and Ogg Theora. Other files go to the player as they are.

// The largest frame the player is given: more than any media resource's video needs.
inline constexpr PictureBounds kMaxMediaFrame { 4096, qint64(4096) * 2304 };
// How much of a file the headers are looked for in.
inline constexpr qint64 kMediaHeadBytes = 4 * 1024 * 1024;

struct MediaFrameSize
{
    qint64 width = 0;
    qint64 height = 0;
};

// The frame sizes head (the start of a file) declares; none for formats not read here.
QList<MediaFrameSize> DeclaredMediaFrames(const QByteArray &head);
// Why the file at path must not be played: a frame it declares is larger than kMaxMediaFrame,
// or it is a picture refused by PictureReader within those bounds. Empty when it may be.
QString RefusedMediaReason(const QString &path);
