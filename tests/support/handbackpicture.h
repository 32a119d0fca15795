// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

// The picture the hand-back driver delivers, known to the test that reads it back: noise that
// compresses badly (so encoding takes a while) yet is the same in both processes.
inline uint32_t HandBackNoisePixel(int x, int y)
{
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h | 0xFF000000u; // opaque
}
