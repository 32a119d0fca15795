// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgcolorformat.h"

#include "studio/model/core/tpgerror.h"

#include <cstring>

namespace studio {

namespace {

// Converts pixels between channel layouts, inversion settings and alpha modes, always into 8-bit
// channels. ConvertPixels picks ConvertToRGB or ConvertToRGBA from the destination layout, while
// ColorToRGBA goes straight to the latter. Both converters first pass the source format through
// this check, which refuses wide channels and unknown layouts before a byte is written. They then
// rearrange the channels, and the later steps work in place on the destination: inversion if the
// two settings differ, then, with four channels, the change of alpha mode.
void CheckSource(const TpgColorFormat &sourceFormat)
{
    if (sourceFormat.channelSize != 0)
        throw TpgError("Unsupported bits per channel");
    if (sourceFormat.layout > 3)
        throw TpgError("Unsupported color conversion");
}

} // namespace

int BytesPerPixel(const TpgColorFormat &format)
{
    // A nonzero channelSize counts as two bytes, so four wide channels take 8 bytes, which just
    // fills a TpgColorValue.
    const int bytesPerChannel = format.channelSize == 0 ? 1 : 2;
    return bytesPerChannel * (format.layout + 1);
}

bool SameColorFormat(const TpgColorFormat &a, const TpgColorFormat &b)
{
    return a.layout == b.layout && a.channelSize == b.channelSize && a.alphaMode == b.alphaMode
        && a.inverted == b.inverted && a.extra == b.extra;
}

void ConvertPixels(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                   const uint8_t *source, int count, uint8_t *destination)
{
    if (destinationFormat.channelSize != 0)
        throw TpgError("Unsupported color conversion");
    switch (destinationFormat.layout) {
    case 2:
        ConvertToRGB(sourceFormat, destinationFormat, source, count, destination);
        break;
    case 3:
        ConvertToRGBA(sourceFormat, destinationFormat, source, count, destination);
        break;
    default:
        throw TpgError("Unsupported color conversion");
    }
}

void ConvertColorValue(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                       const TpgColorValue &source, TpgColorValue &destination)
{
    // Clears the bytes the pixel will not fill. Source and destination must be different objects,
    // or the source would be wiped before it is read; a refused source format leaves the
    // destination all zero.
    destination.fill(0);
    ConvertPixels(sourceFormat, destinationFormat, source.data(), 1, destination.data());
}

uint32_t ColorToRGBA(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                     const TpgColorValue &source)
{
    uint8_t pixel[4] = { 0, 0, 0, 0 };
    ConvertToRGBA(sourceFormat, destinationFormat, source.data(), 1, pixel);
    // Built with shifts, so pixel[0] is the lowest byte whatever the byte order of the machine: 11
    // 22 33 FF in hex gives 0xFF332211.
    return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16
        | uint32_t(pixel[3]) << 24;
}

void ConvertToRGBA(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                   const uint8_t *source, int count, uint8_t *destination)
{
    CheckSource(sourceFormat);
    if (count <= 0)
        return;
    const size_t n = static_cast<size_t>(count);
    uint8_t *d = destination;
    // The narrower layouts grow to four bytes per pixel from the front, so for them the
    // destination must not overlap the source: the first pixel written would cover source bytes
    // not read yet.
    switch (sourceFormat.layout) {
    case 0:
        for (size_t i = 0; i < n; ++i, d += 4) {
            d[0] = d[1] = d[2] = source[i];
            d[3] = 255;
        }
        break;
    case 1:
        for (size_t i = 0; i < n; ++i, d += 4) {
            d[0] = d[1] = d[2] = source[2 * i + 1];
            d[3] = source[2 * i];
        }
        break;
    case 2:
        for (size_t i = 0; i < n; ++i, d += 4) {
            d[0] = source[3 * i];
            d[1] = source[3 * i + 1];
            d[2] = source[3 * i + 2];
            d[3] = 255;
        }
        break;
    default:
        // Four channels on both sides need no rearranging, and memmove allows the buffers to
        // overlap or be the same.
        std::memmove(destination, source, 4 * n);
        break;
    }

    if (sourceFormat.inverted != destinationFormat.inverted) {
        d = destination;
        // Steps by pixel so that the alpha byte d[3] is left as it is.
        for (size_t i = 0; i < n; ++i, d += 4) {
            d[0] = uint8_t(255 - d[0]);
            d[1] = uint8_t(255 - d[1]);
            d[2] = uint8_t(255 - d[2]);
        }
    }

    // Without source alpha each pixel was given 255, where straight and premultiplied colours are
    // equal, so the alpha modes need no comparison.
    const bool hasAlpha = sourceFormat.layout == 1 || sourceFormat.layout == 3;
    if (!hasAlpha || sourceFormat.alphaMode == destinationFormat.alphaMode)
        return;
    d = destination;
    switch (sourceFormat.alphaMode) {
    case 0:
        // c·a / 255 rounded, without a division.
        for (size_t i = 0; i < n; ++i, d += 4) {
            const unsigned a = d[3];
            if (a == 255)
                continue;
            for (int c = 0; c < 3; ++c) {
                // For c = 200 and a = 128, t is 25728, t >> 8 is 100, and (25728 + 100) >> 8 gives
                // 100; the exact quotient is 100.39.
                const unsigned t = d[c] * a + 128;
                d[c] = uint8_t((t + (t >> 8)) >> 8);
            }
        }
        break;
    case 2:
        for (size_t i = 0; i < n; ++i, d += 4) {
            const unsigned a = d[3];
            // Opaque pixels are the same in both modes, and an alpha of 0 would divide by zero
            // below, so its colour bytes stay as they are.
            if (a == 255 || a == 0)
                continue;
            // 65280 is 255 * 256, so k is 255 / a with eight fraction bits. For a = 128, k is 510
            // and a colour byte of 100 becomes 51000 >> 8 = 199. The result fits a byte as long as
            // the colour byte does not exceed a.
            const unsigned k = 65280 / a;
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t((k * d[c]) >> 8);
        }
        break;
    default:
        // Reached only after the channels have been written, so the destination already holds
        // converted pixels when this is raised.
        throw TpgError("Unsuppored alpha mode");
    }
}

void ConvertToRGB(const TpgColorFormat &sourceFormat, const TpgColorFormat &destinationFormat,
                  const uint8_t *source, int count, uint8_t *destination)
{
    CheckSource(sourceFormat);
    if (count <= 0)
        return;
    const size_t n = static_cast<size_t>(count);
    const int stride = sourceFormat.layout + 1;
    uint8_t *d = destination;
    for (size_t i = 0; i < n; ++i, d += 3) {
        // With three or four source bytes the write offset 3 * i never passes the read offset,
        // which is what makes in-place use possible; one- and two-byte sources need a separate
        // destination.
        const uint8_t *s = source + i * static_cast<size_t>(stride);
        switch (sourceFormat.layout) {
        case 0:
            d[0] = d[1] = d[2] = s[0];
            break;
        case 1:
            d[0] = d[1] = d[2] = s[1];
            break;
        default:
            // Three bytes copied; of four, alpha is dropped. Read before writing so a buffer
            // converted in place stays right.
            const uint8_t c0 = s[0], c1 = s[1], c2 = s[2];
            d[0] = c0;
            d[1] = c1;
            d[2] = c2;
            break;
        }
    }
    if (sourceFormat.inverted != destinationFormat.inverted) {
        d = destination;
        // No alpha byte to step over here, so all 3 * n bytes are flipped in one run.
        for (size_t i = 0; i < 3 * n; ++i)
            d[i] = uint8_t(255 - d[i]);
    }
}

} // namespace studio
