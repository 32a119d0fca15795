// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace studio {

class TpgAffineTransform;
class TpgCanvas;

// The viewer's background: a plain colour, a checkerboard or a colour with a grid. Every
// object calls its OnChange hook (set by its owner) after a property really changed, so the
// view repaints at once; setting the current value again calls nothing.

// A window-system colour (0x00BBGGRR) with an alpha.
class TColorObj
{
public:
    TColorObj(uint32_t color, uint8_t alpha)
        : m_color(color)
        , m_alpha(alpha)
    { }

    uint32_t Color() const { return m_color; }
    void SetColor(uint32_t color);
    uint8_t Alpha() const { return m_alpha; }
    void SetAlpha(uint8_t alpha);
    // The two as 0xAARRGGBB.
    uint32_t Argb() const;

    std::function<void()> OnChange;

private:
    void Changed();

    uint32_t m_color;
    uint8_t m_alpha;
};

class TPointObj
{
public:
    TPointObj(double x, double y)
        : m_x(x)
        , m_y(y)
    { }

    double X() const { return m_x; }
    void SetX(double x);
    double Y() const { return m_y; }
    void SetY(double y);

    std::function<void()> OnChange;

private:
    void Changed();

    double m_x;
    double m_y;
};

// Graph paper placed in document space, its lines drawn in device pixels so they stay sharp:
// lines every Size document units from Origin, coarsened by tens while they would be closer
// than four stroke widths.
class TGridObj
{
public:
    TGridObj();
    virtual ~TGridObj();
    TGridObj(const TGridObj &) = delete;
    TGridObj &operator=(const TGridObj &) = delete;

    TColorObj &Color() { return m_color; }
    TPointObj &Origin() { return m_origin; }
    TPointObj &Size() { return m_size; }
    double StrokeWidth() const { return m_strokeWidth; }
    void SetStrokeWidth(double width);

    // Nothing for a stroke below 0.1, or when a grid cell does not map to a positive, finite
    // size in device pixels (a zero size or a mirroring view).
    virtual void Draw(TpgCanvas &canvas, const TpgAffineTransform &transform);

    std::function<void()> OnChange;

private:
    void Changed();

    TColorObj m_color { 0xFFFFC0, 255 };
    TPointObj m_origin { 0.0, 0.0 };
    TPointObj m_size { 10.0, 10.0 };
    double m_strokeWidth = 1.0;
};

// A checkerboard of Size x Size device pixels fixed to the window, Color1 on the square at the
// device origin.
class TPatternObj
{
public:
    virtual ~TPatternObj() = default;

    int Size() const { return m_size; }
    void SetSize(int size);
    uint32_t Color1() const { return m_color1; }
    void SetColor1(uint32_t color);
    uint32_t Color2() const { return m_color2; }
    void SetColor2(uint32_t color);

    // Nothing for a size below 1.
    virtual void Draw(TpgCanvas &canvas, const TpgAffineTransform &transform);

    std::function<void()> OnChange;

private:
    void Changed();

    int m_size = 10;
    uint32_t m_color1 = 0xFFFFFF;
    uint32_t m_color2 = 0xC0C0C0;
};

enum TpgFillType : uint8_t {
    ftNone,
    ftSingleColor,
    ftCheckerPattern,
    ftGrid,
};

// The whole background; its own and its parts' changes reach OnChange.
class TFillObj
{
public:
    TFillObj();
    virtual ~TFillObj();
    TFillObj(const TFillObj &) = delete;
    TFillObj &operator=(const TFillObj &) = delete;

    TpgFillType FillType() const { return m_fillType; }
    void SetFillType(TpgFillType type);
    TColorObj &Fill() { return *m_fill; }
    TGridObj &Grid() { return *m_grid; }
    TPatternObj &Pattern() { return *m_pattern; }

    // Paints the canvas's whole device rectangle; the canvas state is kept.
    virtual void Draw(TpgCanvas &canvas, const TpgAffineTransform &transform);

    std::function<void()> OnChange;

private:
    void Changed();

    TpgFillType m_fillType = ftSingleColor;
    std::unique_ptr<TColorObj> m_fill;
    std::unique_ptr<TGridObj> m_grid;
    std::unique_ptr<TPatternObj> m_pattern;
};

} // namespace studio
