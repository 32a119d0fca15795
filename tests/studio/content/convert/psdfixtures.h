// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// Photoshop files for the reader and conversion tests, written byte by byte.
namespace psdtest {

struct PsdLayout
{
    int width = 3;
    int height = 2;
    int mode = 3; // 1 grey, 3 RGB
    int depth = 8;
    int compression = 0; // 0 raw, 1 PackBits
    // One plane a channel, width x height samples (16-bit samples big-endian, two bytes each).
    std::vector<QByteArray> planes;
    QByteArray colourModeData;
    QByteArray imageResources;
    QByteArray layersAndMasks;
};

// Planes of the layout's size whose samples differ from channel to channel and pixel to pixel.
std::vector<QByteArray> VariedPlanes(int channels, int width, int height, int depth);
// One row of PackBits, with both repeat and literal packets.
QByteArray PackBits(const QByteArray &row);
QByteArray MakePsd(const PsdLayout &layout);

} // namespace psdtest
