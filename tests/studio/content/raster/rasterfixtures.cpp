// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/studio/content/raster/rasterfixtures.h"

#include "studio/model/core/tpgerror.h"

#include <QBuffer>

using namespace studio;

namespace rastertest {

TpgColorMap NoiseMap(const TpgColorFormat &format, int width, int height)
{
    TpgColorMap map;
    map.SetColorFormat(format);
    map.SetSize(width, height);
    const int bytesPerPixel = map.BytesPerPixel();
    for (int y = 0; y < height; ++y) {
        uint8_t *row = map.ScanLine(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
                row[x * bytesPerPixel + c] = uint8_t(x * 7 + y * 13 + c * 61 + (x * y) % 5);
        if (bytesPerPixel == 4)
            for (int x = 0; x < width; ++x)
                row[x * 4 + 3] = uint8_t((x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255);
    }
    return map;
}

std::vector<uint8_t> Bytes(const TpgColorMap &map)
{
    return { map.Bits(), map.Bits() + map.ByteSize() };
}

QByteArray Encode(TpgRasterFormat &&format, const TpgColorMap &map)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    format.SaveToStream(buffer, map);
    return bytes;
}

TpgColorMap Decode(TpgRasterFormat &&format, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgColorMap map;
    format.LoadFromStream(buffer, map);
    return map;
}

std::string ReadError(TpgRasterFormat &&format, const QByteArray &bytes)
{
    try {
        Decode(std::move(format), bytes);
    } catch (const TpgError &error) {
        return error.what();
    }
    return {};
}

uint32_t PngCrc(const QByteArray &typeAndData)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : typeAndData) {
        crc ^= uint8_t(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace rastertest
