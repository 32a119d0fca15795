// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgcolorquantizer.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace studio {

namespace {

// Gives each pixel a palette index, with all the work done in the constructor. takeExactColors is
// tried first and gives up at the first colour too many; then medianCut counts the pixels into
// Bins, splits Boxes of them until there are enough, and makes each Box's mean a palette entry.
// dither has to come last, since it looks up that palette through nearest, which remembers its
// answers in m_nearest. Skipped pixels are passed over in each stage and keep the index 0 set at
// the start.
constexpr int kHistogramBits = 5;
constexpr int kHistogramSide = 1 << kHistogramBits;
constexpr int kNearestBits = 6;

int channel(uint32_t color, int which)
{
    return int((color >> (16 - 8 * which)) & 0xFF);
}

uint32_t packColor(int red, int green, int blue)
{
    return uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}

// The sums keep the full 8-bit values, so a palette colour is a true mean and not a cell's centre.
struct Bin
{
    uint32_t count = 0;
    std::array<uint64_t, 3> sums {};
};

int binIndex(int r, int g, int b)
{
    return (r * kHistogramSide + g) * kHistogramSide + b;
}

// A box of histogram cells, bounds inclusive, shrunk to the cells that hold pixels.
struct Box
{
    std::array<int, 3> lo {};
    std::array<int, 3> hi {};
    uint64_t count = 0;

    int longestAxis() const
    {
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[axis] - lo[axis])
                axis = a;
        return axis;
    }
    // A box of a single cell stays whole, so colours that agree in their top 5 bits per channel
    // are not told apart by the cuts.
    bool splittable() const { return hi[longestAxis()] > lo[longestAxis()]; }
    uint64_t volume() const
    {
        return uint64_t(hi[0] - lo[0] + 1) * uint64_t(hi[1] - lo[1] + 1)
            * uint64_t(hi[2] - lo[2] + 1);
    }
};

template<typename Visit> void forEachCell(const Box &box, Visit visit)
{
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b)
                visit(r, g, b);
}

void shrink(Box &box, const std::vector<Bin> &bins)
{
    // A box without pixels would keep these crossed bounds: forEachCell then visits nothing and
    // splittable is false.
    std::array<int, 3> lo { kHistogramSide, kHistogramSide, kHistogramSide };
    std::array<int, 3> hi { -1, -1, -1 };
    uint64_t count = 0;
    forEachCell(box, [&](int r, int g, int b) {
        const uint32_t n = bins[size_t(binIndex(r, g, b))].count;
        if (n == 0)
            return;
        count += n;
        const std::array<int, 3> cell { r, g, b };
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], cell[a]);
            hi[a] = std::max(hi[a], cell[a]);
        }
    });
    // Written only now, because forEachCell reads the box's bounds while it loops.
    box.lo = lo;
    box.hi = hi;
    box.count = count;
}

// Splits at the slice where half the box's pixels lie below, so both halves hold pixels.
std::pair<Box, Box> split(const Box &box, const std::vector<Bin> &bins)
{
    const int axis = box.longestAxis();
    std::array<uint64_t, kHistogramSide> slices {};
    forEachCell(box, [&](int r, int g, int b) {
        const std::array<int, 3> cell { r, g, b };
        slices[size_t(cell[axis])] += bins[size_t(binIndex(r, g, b))].count;
    });
    int cut = box.lo[axis];
    uint64_t below = slices[size_t(cut)];
    // The box must be shrunk and splittable: its first and last slices then hold pixels, and
    // stopping before hi leaves the last one to the second half. Slices of 10, 50, 30 and 10
    // pixels stop after the second, since 60 * 2 is no longer below 100, for halves of 60 and 40.
    while (cut + 1 < box.hi[axis] && below * 2 < box.count) {
        ++cut;
        below += slices[size_t(cut)];
    }
    Box first = box;
    Box second = box;
    first.hi[axis] = cut;
    second.lo[axis] = cut + 1;
    shrink(first, bins);
    shrink(second, bins);
    return { first, second };
}

// Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4. The box
// must hold pixels, or this divides by zero.
uint32_t meanColor(const Box &box, const std::vector<Bin> &bins)
{
    std::array<uint64_t, 3> sums {};
    forEachCell(box, [&](int r, int g, int b) {
        const Bin &bin = bins[size_t(binIndex(r, g, b))];
        for (int a = 0; a < 3; ++a)
            sums[size_t(a)] += bin.sums[size_t(a)];
    });
    std::array<int, 3> mean {};
    for (int a = 0; a < 3; ++a)
        mean[size_t(a)] = int((sums[size_t(a)] + box.count / 2) / box.count);
    return packColor(mean[0], mean[1], mean[2]);
}

} // namespace

// m_indices is sized from m_pixelCount, so the class must keep declaring m_pixelCount first.
TpgColorQuantizer::TpgColorQuantizer(const uint8_t *pixels, int bytesPerPixel, int width,
                                     int height, int maxColors, int skipBelowAlpha)
    : m_pixels(pixels)
    , m_bytesPerPixel(bytesPerPixel)
    , m_skipBelowAlpha(skipBelowAlpha)
    , m_pixelCount(size_t(width) * size_t(height))
    , m_indices(m_pixelCount, 0)
{
    // An index is one byte, so 256 entries are the most it can address.
    maxColors = std::clamp(maxColors, 1, 256);
    if (takeExactColors(maxColors))
        return;
    medianCut(maxColors);
    dither(width, height);
}

bool TpgColorQuantizer::takeExactColors(int maxColors)
{
    // One bit per 24-bit colour (2 MiB) finds the distinct colours without sorting the picture.
    std::vector<uint64_t> seen(size_t(1) << 18, 0);
    std::vector<uint32_t> distinct;
    for (size_t i = 0; i < m_pixelCount; ++i) {
        if (skipped(i))
            continue;
        const uint32_t value = color(i);
        // The upper 18 bits pick the word and the lower 6 the bit: colour 65 is bit 1 of word 1.
        uint64_t &word = seen[value >> 6];
        const uint64_t bit = uint64_t(1) << (value & 63);
        if (word & bit)
            continue;
        word |= bit;
        distinct.push_back(value);
        // m_palette and m_indices are still untouched here, so medianCut can start afresh.
        if (int(distinct.size()) > maxColors)
            return false;
    }
    // lower_bound below needs this order; every unskipped colour is in the list, so it finds an
    // exact match.
    std::sort(distinct.begin(), distinct.end());
    m_palette = distinct;
    for (size_t i = 0; i < m_pixelCount; ++i) {
        if (skipped(i))
            continue;
        const auto found = std::lower_bound(m_palette.begin(), m_palette.end(), color(i));
        m_indices[i] = uint8_t(found - m_palette.begin());
    }
    return true;
}

void TpgColorQuantizer::medianCut(int maxColors)
{
    std::vector<Bin> bins(size_t(kHistogramSide) * kHistogramSide * kHistogramSide);
    constexpr int shift = 8 - kHistogramBits;
    for (size_t i = 0; i < m_pixelCount; ++i) {
        if (skipped(i))
            continue;
        const uint32_t value = color(i);
        const int r = channel(value, 0);
        const int g = channel(value, 1);
        const int b = channel(value, 2);
        Bin &bin = bins[size_t(binIndex(r >> shift, g >> shift, b >> shift))];
        ++bin.count;
        bin.sums[0] += uint64_t(r);
        bin.sums[1] += uint64_t(g);
        bin.sums[2] += uint64_t(b);
    }

    Box all;
    all.hi = { kHistogramSide - 1, kHistogramSide - 1, kHistogramSide - 1 };
    shrink(all, bins);
    std::vector<Box> boxes { all };
    // Most cuts go to the boxes with the most pixels; the last quarter to large boxes, so a
    // small area of distinct colour still gets an entry.
    const size_t byCount = size_t(maxColors) * 3 / 4;
    // For 256 colours, boxes are chosen by pixel count until there are 192, and by count times
    // volume for the last 64.
    while (boxes.size() < size_t(maxColors)) {
        const bool countOnly = boxes.size() < byCount;
        size_t chosen = boxes.size();
        uint64_t best = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!boxes[i].splittable())
                continue;
            const uint64_t priority
                = countOnly ? boxes[i].count : boxes[i].count * boxes[i].volume();
            if (chosen == boxes.size() || priority > best) {
                chosen = i;
                best = priority;
            }
        }
        // No box spans more than one cell any longer, so the palette ends with fewer entries than
        // asked for.
        if (chosen == boxes.size())
            break;
        auto [first, second] = split(boxes[chosen], bins);
        boxes[chosen] = first;
        boxes.push_back(second);
    }

    m_palette.clear();
    for (const Box &box : boxes)
        if (box.count > 0)
            m_palette.push_back(meanColor(box, bins));
}

void TpgColorQuantizer::dither(int width, int height)
{
    if (m_palette.empty())
        return;
    m_nearest.assign(size_t(1) << (3 * kNearestBits), -1);
    // Errors in 1/16, one column of room on either side.
    std::vector<int> current(size_t(width + 2) * 3, 0);
    std::vector<int> next(size_t(width + 2) * 3, 0);
    for (int y = 0; y < height; ++y) {
        // What the row above left in next becomes this row's carry, and the spent row is cleared
        // to collect for the one below.
        std::swap(current, next);
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            if (skipped(i))
                continue;
            const uint32_t value = color(i);
            // Column x keeps its carry in slot x + 1, so the picture's edges write into the spare
            // slots without a test. The clamp keeps nearest's key within its table.
            std::array<int, 3> wanted {};
            for (int a = 0; a < 3; ++a)
                wanted[size_t(a)] = std::clamp(
                    channel(value, a) + current[size_t(x + 1) * 3 + size_t(a)] / 16, 0, 255);
            const uint8_t index = nearest(wanted[0], wanted[1], wanted[2]);
            m_indices[i] = index;
            for (int a = 0; a < 3; ++a) {
                // Measured against wanted, so error carried in travels on. The weights 7, 3, 5 and
                // 1 add up to 16: an error of 8 sends 56 sixteenths to the right, which alone
                // shift that pixel by 56 / 16 = 3 levels.
                const int error = wanted[size_t(a)] - channel(m_palette[index], a);
                current[size_t(x + 2) * 3 + size_t(a)] += error * 7;
                next[size_t(x) * 3 + size_t(a)] += error * 3;
                next[size_t(x + 1) * 3 + size_t(a)] += error * 5;
                next[size_t(x + 2) * 3 + size_t(a)] += error;
            }
        }
    }
}

uint8_t TpgColorQuantizer::nearest(int red, int green, int blue)
{
    constexpr int shift = 8 - kNearestBits;
    // Six bits a channel make an 18-bit key: (255, 0, 4) becomes 63, 0, 1 and so 63 * 4096 + 1 =
    // 258049.
    const size_t key = size_t(((red >> shift) << (2 * kNearestBits))
                              | ((green >> shift) << kNearestBits) | (blue >> shift));
    if (m_nearest[key] >= 0)
        return uint8_t(m_nearest[key]);
    // The cell's centre stands for every colour in it.
    const int half = 1 << (shift - 1);
    const int r = ((red >> shift) << shift) + half;
    const int g = ((green >> shift) << shift) + half;
    const int b = ((blue >> shift) << shift) + half;
    int best = 0;
    int bestDistance = 0;
    for (size_t i = 0; i < m_palette.size(); ++i) {
        const int dr = r - channel(m_palette[i], 0);
        const int dg = g - channel(m_palette[i], 1);
        const int db = b - channel(m_palette[i], 2);
        const int distance = dr * dr + dg * dg + db * db;
        if (i == 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    m_nearest[key] = int16_t(best);
    return uint8_t(best);
}

} // namespace studio
