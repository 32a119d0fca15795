// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayList>

// A video as an AVI file of JPEG frames (Motion JPEG), written byte by byte: the one video
// format that needs no encoder beyond the JPEG writer we have, and that the usual players
// (FFmpeg, GStreamer) play. One video stream, every frame a key frame, with its index.
class MjpegAvi
{
public:
    // frames: JPEG files of width × height pixels each.
    static QByteArray make(const QByteArrayList &frames, int width, int height,
                           int framesPerSecond);
};
