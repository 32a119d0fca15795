// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <functional>

namespace studio {

class TpgBitmap;

// Pixel operations of the colour tools on 32-bit pictures. A colour is the pixel as the bitmap
// holds it: byte i of the value (from the lowest) is memory byte i of the pixel (B, G, R, A),
// and every operation treats the four bytes alike, alpha included.

// The sum over the four bytes of |a byte - b byte|: 0 to 1020.
int ColorDistance(uint32_t a, uint32_t b);

// Weight 0 gives a, 255 gives b exactly; in between each byte is
// (a byte * (255 - w) + b byte * w) div 255. Weights outside 0..255 are clamped.
uint32_t BlendByWeight(uint32_t a, uint32_t b, int weight);

// Every pixel within limit (ColorDistance) of reference becomes replacement when limit < 1 or
// it matches exactly, else BlendByWeight(replacement, reference, round(d / limit * 255)): the
// soft edge fades toward the reference colour, so a pixel at the limit becomes the reference
// itself. Pixels farther away are untouched; bitmaps of other than 4 bytes per pixel too.
void ReplaceColorInMap(TpgBitmap *bitmap, uint32_t reference, uint32_t replacement, int limit);

// Answers whether a pixel belongs to the region, and may repaint it in place.
using TpgFloodFillTest = std::function<bool(uint32_t &pixel)>;

// Tests the 4-connected region around the seed (x, y): the seed, then every untested neighbour
// of each accepted pixel (the seed's neighbours even when the seed is rejected). Each pixel is
// tested at most once; a pixel reached only across a corner is never reached. Nothing happens
// without a bitmap of 4 bytes per pixel or a test, or with the seed outside the bitmap.
//
// The region is filled by whole runs of a row, kept on a list on the heap, never the thread's
// stack: regions of millions of pixels fill on threads with small stacks.
void FloodFillRegion(TpgBitmap *bitmap, int x, int y, const TpgFloodFillTest &test);

} // namespace studio
