// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgrowshrinker.h"

#include "studio/model/raster/tpgmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace studio {

namespace {

constexpr int kSums = 5;

int64_t shrunk(int64_t size, int factor)
{
    return (size + factor - 1) / factor;
}

} // namespace

int ShrinkFactor(int64_t width, int64_t height, int64_t maxPixels)
{
    if (width <= 0 || height <= 0 || maxPixels <= 0 || width * height <= maxPixels)
        return 1;
    // The square root is a close start, unless one side alone is over the bound; the edge
    // blocks may need a step or two more.
    int factor = std::max(1, int(std::sqrt(double(width) * double(height) / double(maxPixels))));
    factor = std::max<int64_t>(factor, (std::max(width, height) + maxPixels - 1) / maxPixels);
    while (shrunk(width, factor) * shrunk(height, factor) > maxPixels)
        ++factor;
    return factor;
}

TpgRowShrinker::TpgRowShrinker(TpgColorMap &target, int64_t width, int64_t height, int factor)
    : m_target(target)
    , m_width(width)
    , m_height(height)
    , m_factor(std::max(1, factor))
{
    m_target.SetColorFormat(cfRGBA8);
    m_target.SetSize(int(shrunk(width, m_factor)), int(shrunk(height, m_factor)));
    if (m_factor > 1)
        m_sums.assign(size_t(m_target.Width()) * kSums, 0);
}

void TpgRowShrinker::AddRow(const uint8_t *bgra)
{
    if (m_outRow >= m_target.Height())
        return;
    if (m_factor == 1) {
        // Nothing to average: the row as it is, transparent pixels keeping their colour.
        std::memcpy(m_target.ScanLine(m_outRow++), bgra, size_t(m_width) * 4);
        return;
    }
    for (int64_t x = 0; x < m_width; ++x) {
        const uint8_t *in = bgra + x * 4;
        uint64_t *sum = m_sums.data() + (x / m_factor) * kSums;
        const uint64_t alpha = in[3];
        sum[0] += in[0] * alpha;
        sum[1] += in[1] * alpha;
        sum[2] += in[2] * alpha;
        sum[3] += alpha;
        sum[4] += 1;
    }
    // The blocks of the bottom edge end with the picture.
    if (++m_rowsInBlock == std::min<int64_t>(m_factor, m_height - int64_t(m_outRow) * m_factor))
        flush();
}

void TpgRowShrinker::flush()
{
    uint8_t *out = m_target.ScanLine(m_outRow);
    for (int x = 0; x < m_target.Width(); ++x) {
        const uint64_t *sum = m_sums.data() + size_t(x) * kSums;
        const uint64_t alpha = sum[3];
        for (int c = 0; c < 3; ++c)
            out[x * 4 + c] = alpha == 0 ? 0 : uint8_t((sum[c] + alpha / 2) / alpha);
        out[x * 4 + 3] = sum[4] == 0 ? 0 : uint8_t((alpha + sum[4] / 2) / sum[4]);
    }
    std::fill(m_sums.begin(), m_sums.end(), 0);
    m_rowsInBlock = 0;
    ++m_outRow;
}

} // namespace studio
