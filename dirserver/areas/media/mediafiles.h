// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/media/mediarow.h"

#include <QByteArray>
#include <QString>

// The files of the media resources, made from their rows: a PDF of text pages, a picture (JPEG
// or PNG) drawn by the picture painter, a WAV tone, a Motion-JPEG AVI of painted frames, and
// for any other type a short text. The same row gives the same bytes everywhere.
class MediaFiles
{
public:
    static QByteArray file(const MediaRow &item, const QString &companyName);
    // The list's thumbnail: a JPEG, nothing, or for a row that asks for it a PNG.
    static QByteArray thumbnail(const MediaRow &item);

    static constexpr int kThumbnailSize = 120;
    static constexpr int kPictureSize = 480;
    static constexpr int kVideoWidth = 160;
    static constexpr int kVideoHeight = 120;
    static constexpr int kVideoFrames = 10;
    static constexpr int kVideoFramesPerSecond = 5;
    static constexpr int kToneMilliseconds = 1500;
};
