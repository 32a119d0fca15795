// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgcolorformat.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace studio {

// Raster pictures in memory: a block of width x height pixels, rows from the top, each row
// width x bytes-per-pixel bytes with no padding, so a row moves to or from a 24- or 32-bit
// picture in one copy.
class TpgMap
{
public:
    virtual ~TpgMap() = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int64_t PixelCount() const { return int64_t(m_width) * m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }

    virtual void SetSize(int width, int height) = 0;
    // After the pixels or the size changed.
    virtual void Changed() { }

protected:
    int m_width = 0;
    int m_height = 0;
};

class TpgMemoryMap : public TpgMap
{
public:
    // Nothing when the size is the current one. The new size holds only once its memory is
    // there: a size that cannot be held raises "Out of memory" and leaves the map as it was.
    // Bytes are kept up to the new length; added bytes are 0.
    void SetSize(int width, int height) override;
    int64_t ByteSize() const { return int64_t(m_byteSize); }
    int BytesPerPixel() const { return m_bytesPerPixel; }

    // Every byte set to value; an empty map is left alone.
    void Fill(uint8_t value);
    // From a memory map of the same bytes per pixel; any other raises "Cannot assign".
    virtual void Assign(const TpgMemoryMap &source);

    // Byte addressing for one-byte maps: 0 outside the map; writes outside are ignored.
    uint8_t GetByte(int x, int y) const;
    void SetByte(int x, int y, uint8_t value);

    uint8_t *Bits() { return m_pixels.get(); }
    const uint8_t *Bits() const { return m_pixels.get(); }

protected:
    // Resizes the memory for width x height pixels of bytesPerPixel, or raises and leaves it as
    // it was. keep holds the bytes up to the new length, added bytes 0; without it the caller
    // overwrites them all (a new length gives all 0, the same length leaves them).
    void allocate(int width, int height, int bytesPerPixel, bool keep = true);

    // Pictures run to tens of megabytes: memory from calloc comes zeroed by the system without
    // being written, where a vector would write every byte before a decoder overwrites it, and
    // growing within the memory taken moves nothing (realloc would copy or remap every page).
    struct FreeMemory
    {
        void operator()(uint8_t *memory) const { std::free(memory); }
    };
    std::unique_ptr<uint8_t, FreeMemory> m_pixels;
    size_t m_byteSize = 0;
    size_t m_capacity = 0;
    // Bytes from here to m_capacity are still zero as calloc gave them.
    size_t m_written = 0;
    int m_bytesPerPixel = 1;
};

// One byte per pixel (masks).
class TpgByteMap : public TpgMemoryMap
{ };

class TpgColorMap : public TpgMemoryMap
{
public:
    const TpgColorFormat &ColorFormat() const { return m_format; }
    // Takes the format; the memory follows the new bytes per pixel, the bytes are not
    // converted (ConvertColorFormat keeps the picture).
    void SetColorFormat(const TpgColorFormat &format);
    // From any colour map: its format first, then its pixels.
    void Assign(const TpgMemoryMap &source) override;

    // The row's first pixel; null outside the map.
    uint8_t *ScanLine(int row);
    const uint8_t *ScanLine(int row) const;
    // No range test: the caller keeps x and y inside the map.
    uint8_t *PixelAddress(int x, int y)
    {
        return Bits() + (int64_t(y) * m_width + x) * m_bytesPerPixel;
    }
    const uint8_t *PixelAddress(int x, int y) const
    {
        return Bits() + (int64_t(y) * m_width + x) * m_bytesPerPixel;
    }
    // The pixel at x and y clamped into the map; all zero (transparent black) for an empty map.
    void GetPixelClamped(int x, int y, TpgColorValue &pixel) const;
    // x and y in 1/256 of a pixel, pixel centres on the half positions. Nothing is written for
    // 16-bit channels; all zero for an empty map.
    void SampleBilinear(int x, int y, TpgColorValue &pixel) const;

private:
    void takeFormat(const TpgColorFormat &format);

    TpgColorFormat m_format {};
};

// A colour map that knows whether its picture changed since it was loaded: a changed picture
// is embedded in the project file.
class TpgBitmap : public TpgColorMap
{
public:
    void Changed() override { m_modified = true; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // The clamped pixel as 0xAARRGGBB; 0 for an empty map.
    uint32_t GetPixel(int x, int y) const;
    // No range test, and the bitmap is not marked modified.
    void SetPixel(int x, int y, uint32_t color);

private:
    bool m_modified = false;
};

// The bitmap's pixels converted into format, marking it modified; nothing when it already has
// exactly that format or is null.
void ConvertColorFormat(TpgBitmap *bitmap, const TpgColorFormat &format);

// Colour values of the window system (0x00BBGGRR) with an opacity, packed as 0xAARRGGBB, and
// back.
uint32_t ColorToARGB(uint32_t bgrColor, uint8_t opacity);
void SplitARGB(uint32_t color, uint8_t &opacity, uint32_t &bgrColor);

} // namespace studio
