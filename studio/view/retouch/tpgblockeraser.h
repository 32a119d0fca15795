// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgmap.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>

namespace studio {

class TpgAffineTransform;

// The studio's pencil brush: a 5 x 5 one-byte mask, a soft round tip (0 keeps the photo, 255
// puts the colour).
std::unique_ptr<TpgByteMap> MakeStudioBrush();

// Paints over the photo with a weighted brush while the mouse is held down: a stamp at the
// press and along a line to every following mouse position, to cover small marks by hand. The
// view forwards its user-tool mouse events (device pixels); a right click asks to stop.
//
// The photo and the view's transform are only referred to: whoever shows the tool sets them
// again each time it is chosen.
class TpgBlockEraser
{
public:
    using Event = std::function<void()>;

    const TpgMemoryMap *Mask() const { return m_mask.get(); }
    // Takes the mask (its first byte of each pixel is the weight); the hot spot is its centre.
    void SetMask(std::unique_ptr<TpgMemoryMap> mask);
    int HalfWidth() const { return m_halfWidth; }
    int HalfHeight() const { return m_halfHeight; }

    TpgBitmap *Bitmap() const { return m_bitmap; }
    void SetBitmap(TpgBitmap *bitmap) { m_bitmap = bitmap; }
    // Document to device; none means device pixels are bitmap pixels.
    const TpgAffineTransform *Transform() const { return m_transform; }
    void SetTransform(const TpgAffineTransform *transform) { m_transform = transform; }
    // The paint colour, as the bitmap holds a pixel.
    uint32_t Color() const { return m_color; }
    void SetColor(uint32_t color) { m_color = color; }

    int LastX() const { return m_lastX; }
    int LastY() const { return m_lastY; }

    // The user asked to stop (right click).
    Event OnStopEraser;
    // The bitmap changed.
    Event OnInvalidate;

    // Mouse positions in device pixels. A right click paints nothing and only asks to stop.
    void Click(int x, int y, bool rightButton);
    void StartDrag(int x, int y);
    void Drag(int x, int y);
    void CloseDrag(int x, int y);

    // The device point through the inverse transform, rounded half to even; false when the
    // transform cannot be inverted.
    bool MapToBitmap(int x, int y, QPoint &point) const;

    // One brush stamp with its hot spot on bitmap pixel (x, y), clipped to the bitmap.
    void StampAt(int x, int y);
    // Stamps (x0, y0) and then each point of the Bresenham line after it, up to (x1, y1).
    void StampLine(int x0, int y0, int x1, int y1);

private:
    void continueStroke(int x, int y);
    void invalidate();

    std::unique_ptr<TpgMemoryMap> m_mask;
    int m_halfWidth = 0;
    int m_halfHeight = 0;
    TpgBitmap *m_bitmap = nullptr;
    const TpgAffineTransform *m_transform = nullptr;
    uint32_t m_color = 0xFFFFFFFF;
    int m_lastX = 0;
    int m_lastY = 0;
};

} // namespace studio
