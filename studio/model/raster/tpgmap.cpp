// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/raster/tpgmap.h"

#include "studio/model/core/tpgerror.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace studio {

namespace {

// Asks for 2 MiB pages over a large picture's memory: a photo is then mapped in a few dozen
// faults rather than thousands of 4 KiB ones, each of which costs dearly on a virtual machine.
// Only the whole 2 MiB blocks inside the memory are asked for; elsewhere this does nothing.
void adviseLargePages([[maybe_unused]] uint8_t *memory, [[maybe_unused]] size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    const uintptr_t begin = (uintptr_t(memory) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (uintptr_t(memory) + bytes) & ~(kLargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace

void TpgMemoryMap::allocate(int width, int height, int bytesPerPixel, bool keep)
{
    if (width < 0 || height < 0)
        throw TpgError("Invalid size");
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel);
    if (bytes > uint64_t(std::numeric_limits<int64_t>::max()) / 2)
        throw TpgError("Out of memory");
    if (bytes == m_byteSize)
        return;
    if (bytes == 0) {
        m_pixels.reset();
        m_byteSize = m_capacity = m_written = 0;
        return;
    }
    if (keep && bytes <= m_capacity) {
        // Only bytes that may have been written need zeroing; the rest are still calloc's.
        const size_t end = std::min(size_t(bytes), m_written);
        if (end > m_byteSize)
            std::memset(Bits() + m_byteSize, 0, end - m_byteSize);
        m_byteSize = size_t(bytes);
        m_written = std::max(m_written, m_byteSize);
        return;
    }
    // A 24-bit picture gets room to become a 32-bit one in place, as a loaded photo does: until
    // written, that room is address space only.
    const uint64_t capacity = bytesPerPixel == 3 ? bytes / 3 * 4 : bytes;
    auto *memory = static_cast<uint8_t *>(std::calloc(size_t(capacity), 1));
    if (!memory)
        throw TpgError("Out of memory");
    adviseLargePages(memory, size_t(capacity));
    if (keep && m_byteSize > 0)
        std::memcpy(memory, Bits(), std::min(size_t(bytes), m_byteSize));
    m_pixels.reset(memory);
    m_byteSize = m_written = size_t(bytes);
    m_capacity = size_t(capacity);
}

void TpgMemoryMap::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    allocate(width, height, m_bytesPerPixel);
    m_width = width;
    m_height = height;
    Changed();
}

void TpgMemoryMap::Fill(uint8_t value)
{
    if (m_byteSize == 0)
        return;
    std::memset(Bits(), value, m_byteSize);
    Changed();
}

void TpgMemoryMap::Assign(const TpgMemoryMap &source)
{
    if (source.m_bytesPerPixel != m_bytesPerPixel)
        throw TpgError("Cannot assign");
    if (&source == this)
        return;
    allocate(source.m_width, source.m_height, m_bytesPerPixel, false);
    m_width = source.m_width;
    m_height = source.m_height;
    if (m_byteSize > 0)
        std::memcpy(Bits(), source.Bits(), m_byteSize);
    Changed();
}

uint8_t TpgMemoryMap::GetByte(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return Bits()[int64_t(y) * m_width + x];
}

void TpgMemoryMap::SetByte(int x, int y, uint8_t value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    Bits()[int64_t(y) * m_width + x] = value;
}

void TpgColorMap::takeFormat(const TpgColorFormat &format)
{
    const int bytesPerPixel = studio::BytesPerPixel(format);
    allocate(m_width, m_height, bytesPerPixel);
    m_format = format;
    m_bytesPerPixel = bytesPerPixel;
}

void TpgColorMap::SetColorFormat(const TpgColorFormat &format)
{
    takeFormat(format);
    Changed();
}

void TpgColorMap::Assign(const TpgMemoryMap &source)
{
    const auto *colorSource = dynamic_cast<const TpgColorMap *>(&source);
    if (!colorSource)
        throw TpgError("Cannot assign");
    if (colorSource == this)
        return;
    // The old bytes are all overwritten: none is kept through the change of format.
    allocate(colorSource->m_width, colorSource->m_height, colorSource->m_bytesPerPixel, false);
    m_format = colorSource->m_format;
    m_bytesPerPixel = colorSource->m_bytesPerPixel;
    TpgMemoryMap::Assign(source);
}

uint8_t *TpgColorMap::ScanLine(int row)
{
    if (row < 0 || row >= m_height || m_width == 0)
        return nullptr;
    return PixelAddress(0, row);
}

const uint8_t *TpgColorMap::ScanLine(int row) const
{
    if (row < 0 || row >= m_height || m_width == 0)
        return nullptr;
    return PixelAddress(0, row);
}

void TpgColorMap::GetPixelClamped(int x, int y, TpgColorValue &pixel) const
{
    pixel.fill(0);
    if (IsEmpty())
        return;
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    std::memcpy(pixel.data(), PixelAddress(x, y), size_t(m_bytesPerPixel));
}

void TpgColorMap::SampleBilinear(int x, int y, TpgColorValue &pixel) const
{
    if (m_format.channelSize != 0)
        return;
    pixel.fill(0);
    if (IsEmpty())
        return;
    x = std::max(x - 128, 0);
    y = std::max(y - 128, 0);
    const int c = std::min(x / 256, m_width - 1);
    const int r = std::min(y / 256, m_height - 1);
    const uint32_t fx = uint32_t(x % 256);
    const uint32_t fy = uint32_t(y % 256);
    const int c1 = c + 1 < m_width ? c + 1 : c;
    const int r1 = r + 1 < m_height ? r + 1 : r;
    const uint8_t *p00 = PixelAddress(c, r);
    const uint8_t *p10 = PixelAddress(c1, r);
    const uint8_t *p01 = PixelAddress(c, r1);
    const uint8_t *p11 = PixelAddress(c1, r1);
    for (int i = 0; i < m_bytesPerPixel; ++i) {
        const uint32_t top = p00[i] * (256 - fx) + p10[i] * fx;
        const uint32_t bottom = p01[i] * (256 - fx) + p11[i] * fx;
        pixel[size_t(i)] = uint8_t((top * (256 - fy) + bottom * fy) >> 16);
    }
}

uint32_t TpgBitmap::GetPixel(int x, int y) const
{
    if (IsEmpty())
        return 0;
    TpgColorValue pixel;
    GetPixelClamped(x, y, pixel);
    return ColorToRGBA(ColorFormat(), cfRGBA8, pixel);
}

void TpgBitmap::SetPixel(int x, int y, uint32_t color)
{
    const uint8_t rgba[4] = { uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16),
                              uint8_t(color >> 24) };
    ConvertPixels(cfRGBA8, ColorFormat(), rgba, 1, PixelAddress(x, y));
}

void ConvertColorFormat(TpgBitmap *bitmap, const TpgColorFormat &format)
{
    if (!bitmap || SameColorFormat(bitmap->ColorFormat(), format))
        return;
    const TpgColorFormat source = bitmap->ColorFormat();
    // A conversion that cannot be made raises here, before any pixel changes.
    TpgColorValue probe;
    ConvertColorValue(source, format, TpgColorValue {}, probe);
    // In place, a row at a time through a spare row, so a photo is never held twice: pixels
    // that grow go from the last row into memory grown first, others from the first row, the
    // memory shrinking after.
    const int width = bitmap->Width();
    const size_t sourceRow = size_t(width) * size_t(BytesPerPixel(source));
    const size_t targetRow = size_t(width) * size_t(BytesPerPixel(format));
    const bool grows = targetRow > sourceRow;
    if (grows || bitmap->IsEmpty())
        bitmap->SetColorFormat(format);
    if (!bitmap->IsEmpty()) {
        std::vector<uint8_t> spare(sourceRow);
        uint8_t *bits = bitmap->Bits();
        const auto convertRow = [&](int y) {
            std::memcpy(spare.data(), bits + size_t(y) * sourceRow, sourceRow);
            ConvertPixels(source, format, spare.data(), width, bits + size_t(y) * targetRow);
        };
        if (grows) {
            for (int y = bitmap->Height() - 1; y >= 0; --y)
                convertRow(y);
        } else {
            for (int y = 0; y < bitmap->Height(); ++y)
                convertRow(y);
            bitmap->SetColorFormat(format);
        }
    }
    bitmap->SetModified(true);
}

uint32_t ColorToARGB(uint32_t bgrColor, uint8_t opacity)
{
    const uint32_t red = bgrColor & 0xFF;
    const uint32_t green = (bgrColor >> 8) & 0xFF;
    const uint32_t blue = (bgrColor >> 16) & 0xFF;
    return uint32_t(opacity) << 24 | red << 16 | green << 8 | blue;
}

void SplitARGB(uint32_t color, uint8_t &opacity, uint32_t &bgrColor)
{
    opacity = uint8_t(color >> 24);
    const uint32_t red = (color >> 16) & 0xFF;
    const uint32_t green = (color >> 8) & 0xFF;
    const uint32_t blue = color & 0xFF;
    bgrColor = red | green << 8 | blue << 16;
}

} // namespace studio
