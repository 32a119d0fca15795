// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Draws the sample catalog's pictures from what its rows hold: product pictures (a shape after the
// product's category in the product's colours, with or without a sample imprint, and the item
// number), advertisement banners and distributor logos. The same row always gives the same
// pixels: colours come from the row's seed or id, and text is drawn with PixelFont. Raster
// painting on a QImage needs no QGuiApplication.
class PicturePainter
{
public:
    enum class Variant { Decorated, Blank };

    // A square picture of size × size pixels.
    // seed: the product's picture seed; category picks the shape.
    static QImage product(quint32 seed, const QString &category, const QString &itemNumber,
                          Variant variant, int size);
    static QImage advertisement(int adId, const QString &advertiser);
    static QImage logo(int pictureId, const QString &companyName);

    // The picture as a file of format ("JPG" or "BMP"); empty when it cannot be written.
    static QByteArray encode(const QImage &image, const char *format);

    static constexpr int kAdWidth = 240;
    static constexpr int kAdHeight = 120;
    static constexpr int kLogoWidth = 160;
    static constexpr int kLogoHeight = 80;
    static constexpr int kJpegQuality = 85;
};
