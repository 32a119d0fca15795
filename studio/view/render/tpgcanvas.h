// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthunit.h"

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace studio {

class TpgAffineTransform;

// A QTransform that maps like the affine transform (x' = A·x + C·y + E, y' = B·x + D·y + F).
QTransform ToQTransform(const TpgAffineTransform &transform);
// 0xAARRGGBB as a QColor.
QColor ArgbColor(uint32_t argb);
// Dash and gap lengths as Qt wants them (in pen widths, in pairs: an odd list is repeated);
// empty for a solid line, which is also what a list that sums to nothing draws.
QList<qreal> DashPattern(const std::vector<double> &dashes, double width);

// Where the studio draws: a current transform from the caller's coordinates to device pixels,
// a fill and a stroke paint and an opacity, kept on a state stack of the canvas's own (so a
// canvas without a target still answers transforms), drawn through a QPainter.
//
// Colours are 0xAARRGGBB. Transforms multiply on the right like the model's: the transform
// given to MultiplyTransform acts on a point before the current one.
//
//   canvas.SaveState();
//   canvas.MultiplyTransform(view);
//   canvas.SetStroke(0xFF000000, 1.0 / canvas.ScaleFactor());
//   canvas.SetNoFill();
//   canvas.DrawRectangle(0, 0, 100, 50);
//   canvas.RestoreState();
class TpgCanvas
{
public:
    struct Stroke
    {
        bool enabled = false;
        uint32_t color = 0xFF000000;
        double width = 1.0;
        // Dash and gap lengths in the caller's units; empty for a solid line.
        std::vector<double> dashes;
        double dashOffset = 0.0;
        Qt::PenCapStyle cap = Qt::FlatCap;
        Qt::PenJoinStyle join = Qt::MiterJoin;
        double miterLimit = 4.0;
    };
    struct Fill
    {
        bool enabled = false;
        uint32_t color = 0xFF000000;
        Qt::FillRule rule = Qt::WindingFill;
    };

    TpgCanvas();
    virtual ~TpgCanvas();
    TpgCanvas(const TpgCanvas &) = delete;
    TpgCanvas &operator=(const TpgCanvas &) = delete;

    // The painter that drawing goes to, set up with the current state; null when the canvas
    // has no target (drawing then does nothing).
    virtual QPainter *Painter() = 0;
    // True when the canvas draws into a picture of its own that the owner copies out.
    virtual bool HasOwnPicture() const { return false; }
    // Where device pixel (0, 0) lies in the painter's own coordinates, negated: a painter that
    // draws a clip rectangle into a picture of its own is shifted by the rectangle's corner.
    virtual QPoint DeviceOffset() const { return QPoint(); }

    void SaveState();
    // Raises "Canvas state stack is empty" without a matching SaveState.
    void RestoreState();
    int StateDepth() const { return int(m_stack.size()); }

    const QTransform &Transform() const { return m_state.transform; }
    void SetTransform(const QTransform &transform);
    void MultiplyTransform(const QTransform &transform);
    void MultiplyTransform(const TpgAffineTransform &transform);
    // The square root of the current transform's area scale (1 for a degenerate transform).
    double ScaleFactor() const;

    const Fill &FillPaint() const { return m_state.fill; }
    const Stroke &StrokePaint() const { return m_state.stroke; }
    void SetFill(uint32_t color, Qt::FillRule rule = Qt::WindingFill);
    void SetNoFill();
    void SetStroke(uint32_t color, double width);
    void SetStrokePaint(const Stroke &stroke);
    void SetNoStroke();
    void SetDash(const std::vector<double> &dashes, double offset);
    double Opacity() const { return m_state.opacity; }
    // Multiplies into the current opacity (0 to 1).
    void MultiplyOpacity(double opacity);

    // Each draws with the current fill (first) and stroke.
    void DrawRectangle(double x, double y, double width, double height);
    void DrawEllipse(double cx, double cy, double rx, double ry);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawPath(const QPainterPath &path);
    // Draws a picture into the rectangle, under the current transform and opacity.
    void DrawImage(const QRectF &target, const QImage &image, const QRectF &source);
    // Sets the device pixels of rect to color, alpha included, whatever the transform.
    void FillDeviceRect(const QRect &rect, uint32_t color);

    // The device pixels being painted (the paint event's rectangle).
    const QRect &DeviceRect() const { return m_deviceRect; }
    virtual void SetDeviceRect(const QRect &rect);
    const TpgResolution &Resolution() const { return m_resolution; }
    void SetResolution(const TpgResolution &resolution) { m_resolution = resolution; }
    // 0 draws without anti-aliasing; 1 to 4 anti-alias edges, 2 and up also smooth scaled
    // pictures.
    int AntiAlias() const { return m_antiAlias; }
    void SetAntiAlias(int level);

protected:
    // Applies the current state to the painter before it draws; the offset maps device
    // pixels onto the painter's own coordinates.
    void Prepare(QPainter &painter, const QPoint &deviceOffset) const;

private:
    struct State
    {
        QTransform transform;
        Fill fill;
        Stroke stroke;
        double opacity = 1.0;
    };

    State m_state;
    std::vector<State> m_stack;
    QRect m_deviceRect;
    TpgResolution m_resolution;
    int m_antiAlias = 0;
};

// Draws onto a painter that someone else owns: the view's painter during its paint event.
class TpgPainterCanvas : public TpgCanvas
{
public:
    // Null detaches; the painter must outlive its attachment.
    void Attach(QPainter *painter) { m_painter = painter; }
    QPainter *Painter() override;

private:
    QPainter *m_painter = nullptr;
};

// Draws into a picture of its own (ARGB32 premultiplied). Its device rectangle's top-left is
// the picture's (0, 0): a view paints a clip rectangle into the picture and copies it out.
class TpgBitmapCanvas : public TpgCanvas
{
public:
    TpgBitmapCanvas();
    ~TpgBitmapCanvas() override;

    QPainter *Painter() override;
    bool HasOwnPicture() const override { return true; }
    // Grows the picture when the rectangle does not fit (the contents are then undefined).
    void SetDeviceRect(const QRect &rect) override;
    // Makes the picture exactly width x height (transparent) and the device rectangle
    // (0, 0, width, height).
    void SetSize(int width, int height);
    // The picture with everything drawn so far; ends the painter, which the next drawing
    // opens again.
    const QImage &Picture();

    QPoint DeviceOffset() const override;

private:
    void EndPainting();

    QImage m_picture;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace studio
