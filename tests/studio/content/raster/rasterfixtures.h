// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"

#include <QByteArray>

#include <string>
#include <vector>

// Pictures for the format tests: maps with varied pixels, and a format's bytes in memory.
//
//   TpgColorMap map = NoiseMap(studio::cfRGBA8, 36, 23);
//   QByteArray png = Encode(TpgRasterPng(), map);
//   TpgColorMap back = Decode(TpgRasterPng(), png);
namespace rastertest {

// Every byte different from its neighbours; alpha (when the format has it) runs through
// transparent, half and opaque values.
studio::TpgColorMap NoiseMap(const studio::TpgColorFormat &format, int width, int height);
std::vector<uint8_t> Bytes(const studio::TpgColorMap &map);

QByteArray Encode(studio::TpgRasterFormat &&format, const studio::TpgColorMap &map);
studio::TpgColorMap Decode(studio::TpgRasterFormat &&format, const QByteArray &bytes);
// The error text a read raises, empty when it reads.
std::string ReadError(studio::TpgRasterFormat &&format, const QByteArray &bytes);

// PNG chunks carry a CRC over their type and data.
uint32_t PngCrc(const QByteArray &typeAndData);

// Files other programs write and ours do not, made by the libraries themselves: an interlaced
// (Adam7) PNG of an RGBA map, and a JPEG of width x height pixels all of one CMYK value, with or
// without Adobe's marker (whose writers store the inks inverted).
QByteArray InterlacedPng(const studio::TpgColorMap &rgba);
QByteArray CmykJpeg(int width, int height, const uint8_t cmyk[4], bool adobe);
// A valid progressive JPEG of 16 x 16 pixels (grey or colour) whose every coefficient of each
// component comes in its own scan, refined bit by bit: 704 scans a component.
QByteArray ManyScanJpeg(bool colour);

} // namespace rastertest
