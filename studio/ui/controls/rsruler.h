// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace studio {

// The side of the content a ruler stands on.
enum TRulerDir { rdTop = 0, rdLeft = 1, rdRight = 2, rdBottom = 3 };
enum TRulerUnit { ruCenti = 0, ruMilli = 1, ruInch = 2, ruPixel = 3, ruNone = 4 };
enum TCornerPos { cpLeftTop = 0, cpRightTop = 1, cpLeftBottom = 2, cpRightBottom = 3 };
enum THairLineStyle { hlsLine = 0, hlsRect = 1 };

// "cm", "mm", "in", "px" and "" for no unit.
QString RulerUnitAbbreviation(TRulerUnit unit);
// "centimeter" ... as the hint.
QString RulerUnitName(TRulerUnit unit);

// The labelled step of a scale: labels every step units, a long tick every longEvery of the
// ten minor ticks between two labels. A step of 0 means no scale can be drawn (a zero,
// negative or non-finite number of pixels per unit).
struct RulerStep
{
    double step = 0.0;
    int longEvery = 0;
};
RulerStep ChooseRulerStep(double pixelsPerUnit);

struct RulerLabel
{
    double position = 0.0; // pixels along the ruler
    double value = 0.0; // units
};
struct RulerTick
{
    int position = 0;
    int length = 0; // 8 long, 6 short
};
// The labels and ticks that fall on a ruler of the given length scrolled by offset pixels.
std::vector<RulerLabel> RulerLabels(double pixelsPerUnit, double offset, int length);
std::vector<RulerTick> RulerTicks(double pixelsPerUnit, double offset, int length);

// What the ruler and its corner share: the edge, the colours, the unit.
class TRsBaseRuler : public QWidget
{
    Q_OBJECT

public:
    explicit TRsBaseRuler(QWidget *parent = nullptr);

    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    QColor ScaleColor() const { return m_scaleColor; }
    void SetScaleColor(const QColor &color);
    QColor TickColor() const { return m_tickColor; }
    void SetTickColor(const QColor &color);
    TRulerUnit Units() const { return m_units; }
    virtual void SetUnits(TRulerUnit units);

protected:
    int Inset() const { return m_flat ? 1 : 2; }
    // The scale band's thickness: the height of "0" plus 6.
    int Band() const;
    void PaintFrame(QPainter &painter);

    TRulerUnit m_units = ruCenti;

private:
    bool m_flat = false;
    QColor m_scaleColor;
    QColor m_tickColor;
};

// A numbered scale that follows the view's zoom (Scale) and scroll position (Offset), with a
// hair line that follows the mouse.
class TRsRuler : public TRsBaseRuler
{
    Q_OBJECT

public:
    explicit TRsRuler(QWidget *parent = nullptr);

    TRulerDir Direction() const { return m_direction; }
    // Between horizontal and vertical the width and height swap.
    void SetDirection(TRulerDir direction);
    void SetUnits(TRulerUnit units) override;
    bool HairLine() const { return m_hairLine; }
    void SetHairLine(bool on);
    // -1 for none. Repaints only the old and the new hair line.
    int HairLinePos() const { return m_hairLinePos; }
    void SetHairLinePos(int position);
    THairLineStyle HairLineStyle() const { return m_hairLineStyle; }
    void SetHairLineStyle(THairLineStyle style);
    double Offset() const { return m_offset; }
    void SetOffset(double offset);
    bool ShowMinus() const { return m_showMinus; }
    void SetShowMinus(bool show);
    double ScreenDpm() const { return m_screenDpm; }
    void SetScreenDpm(double dotsPerMillimetre);
    double Scale() const { return m_scale; }
    void SetScale(double scale);

    double PixelsPerUnit() const;
    // The rectangle the hair line at position inverts.
    QRect HairLineRect(int position) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool Horizontal() const { return m_direction == rdTop || m_direction == rdBottom; }
    void DrawScale(QPainter &painter);

    TRulerDir m_direction = rdTop;
    bool m_hairLine = false;
    int m_hairLinePos = -1;
    bool m_hairLineUpdate = false;
    THairLineStyle m_hairLineStyle = hlsLine;
    double m_offset = 0.0;
    bool m_showMinus = true;
    double m_screenDpm = 90.0 / 25.4;
    double m_scale = 1.0;
};

// The piece where two rulers meet: shows the unit and reports clicks.
class TRsRulerCorner : public TRsBaseRuler
{
    Q_OBJECT

public:
    explicit TRsRulerCorner(QWidget *parent = nullptr);

    TCornerPos Position() const { return m_position; }
    void SetPosition(TCornerPos position);
    // Also the text and the hint.
    void SetUnits(TRulerUnit units) override;
    QString Text() const { return m_text; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TCornerPos m_position = cpLeftTop;
    QString m_text;
};

} // namespace studio
