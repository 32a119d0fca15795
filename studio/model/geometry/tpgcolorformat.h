// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <array>
#include <cstdint>

namespace studio {

// What the bytes of a colour or a pixel mean. All zero bytes is the one-channel 8-bit format.
struct TpgColorFormat
{
    // 0 one channel (grey), 1 alpha then grey, 2 three colour bytes, 3 three colour bytes then
    // alpha.
    uint8_t layout = 0;
    // 0 one byte per channel, 1 two bytes.
    uint8_t channelSize = 0;
    // 0 straight alpha, 2 premultiplied.
    uint8_t alphaMode = 0;
    // Colour bytes hold 255 minus the intensity relative to a format whose byte differs.
    uint8_t inverted = 0;
    // Takes part in equality only; 0 in every format the studio uses.
    uint32_t extra = 0;
};
static_assert(sizeof(TpgColorFormat) == 8);

// The standard paint and bitmap format: a pixel is the 32-bit colour 0xAARRGGBB in memory order.
inline constexpr TpgColorFormat cfRGBA8 { 3, 0, 0, 0, 0 };
inline constexpr TpgColorFormat cfRGBA8Premultiplied { 3, 0, 2, 0, 0 };
inline constexpr TpgColorFormat cfRGB8 { 2, 0, 0, 0, 0 };

// One pixel in some format; a converted value is padded with zero bytes.
using TpgColorValue = std::array<uint8_t, 8>;

int BytesPerPixel(const TpgColorFormat &format);
bool SameColorFormat(const TpgColorFormat &a, const TpgColorFormat &b);

// Into an 8-bit three- or four-channel destination; any other destination raises
// "Unsupported color conversion". Pixels already written stay written when a conversion
// fails part way.
void ConvertPixels(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                   const uint8_t *source, int count, uint8_t *destination);
void ConvertColorValue(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                       const TpgColorValue &source, TpgColorValue &destination);
// One pixel as a 32-bit value (memory order); the destination must have four channels.
uint32_t ColorToRGBA(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                     const TpgColorValue &source);

// Four bytes per pixel written; premultiplies or unpremultiplies when the source has alpha
// and the alpha modes differ.
void ConvertToRGBA(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                   const uint8_t *source, int count, uint8_t *destination);
// Three bytes per pixel written; alpha is dropped, never applied.
void ConvertToRGB(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                  const uint8_t *source, int count, uint8_t *destination);

} // namespace studio
