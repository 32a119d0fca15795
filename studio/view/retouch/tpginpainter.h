// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/render/tpgscanconvert.h"
#include "studio/view/retouch/tpgpaintknot.h"

#include <QPointF>

#include <vector>

namespace studio {

class TpgBitmap;

// Repaints the inside of a lasso polygon from the photo's own texture along its border, so an
// old imprint disappears into the surrounding surface. Every vertex keeps a knot (a small patch
// of the photo); every pixel the polygon touches becomes the mix of the knots' patches, each
// repeated in mirror image around its knot and weighted 1 / (d^4 + 1) by its distance d, knots
// under 1 % of the strongest left out.
//
//   TpgInPainter painter;
//   painter.Run(photo, lasso.Polygons().front().points);
//   photo->Changed();
class TpgInPainter
{
public:
    int PatchSize() const { return m_patchSize; }
    // Sides below 1 count as 1.
    void SetPatchSize(int size);

    // The knots of the last Run; a test may set its own before calling PixelAt.
    TpgPaintKnotList &Knots() { return m_knots; }
    const TpgPaintKnotList &Knots() const { return m_knots; }

    // Takes every vertex's patch first, then replaces every pixel the polygon (non-zero rule)
    // covers wholly or in part inside the bitmap. A polygon of fewer than three distinct
    // vertices, a missing bitmap or one of other than 4 bytes per pixel changes nothing. The
    // caller marks the bitmap changed.
    void Run(TpgBitmap *bitmap, const std::vector<QPointF> &polygon);

    // The new colour of pixel (x, y) from the current knots; 0 without knots.
    uint32_t PixelAt(int x, int y);

    // The knot's patch, repeated in mirror image, at bitmap position (x, y).
    static uint32_t Sample(const TpgPaintKnot &knot, int x, int y);

private:
    int m_patchSize = 6;
    TpgPaintKnotList m_knots;
    // One weight per knot, reused for every pixel.
    std::vector<double> m_weights;
    std::vector<TpgCoverageSpan> m_spans;
};

} // namespace studio
