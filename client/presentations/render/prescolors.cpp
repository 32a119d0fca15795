// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/prescolors.h"

#include <array>

namespace {

constexpr quint32 kSystemColorFlag = 0xFF000000;

// The usual values (0xRRGGBB) of the system colours by index; past the end, black.
constexpr std::array<QRgb, 25> kSystemColors = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1,
};

} // namespace

QColor PresColorToQColor(qint32 value)
{
    const quint32 bits = quint32(value);
    if ((bits & kSystemColorFlag) == kSystemColorFlag) {
        const quint32 index = bits & 0xFF;
        return QColor(index < kSystemColors.size() ? kSystemColors[index] : 0);
    }
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 PresColorValue(const QColor &color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}
