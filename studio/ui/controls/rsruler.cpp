// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/controls/rsruler.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <qdrawutil.h>

#include <cmath>

namespace studio {

// Draws rulers and the corner piece between them, and computes their scales. ChooseRulerStep turns
// a zoom into a label step; RulerLabels and RulerTicks use that step and MarkRange to list the
// marks that fall on a given length, without needing a widget. TRsRuler::paintEvent draws the
// frame and the band, then those marks through DrawScale, and inverts the hair line last. The
// property setters skip unchanged values, and m_hairLineUpdate tells paintEvent that a repaint
// came from the hair line setters.
QString RulerUnitAbbreviation(TRulerUnit unit)
{
    switch (unit) {
    case ruCenti: return QStringLiteral("cm");
    case ruMilli: return QStringLiteral("mm");
    case ruInch: return QStringLiteral("in");
    case ruPixel: return QStringLiteral("px");
    case ruNone: break;
    }
    return {};
}

QString RulerUnitName(TRulerUnit unit)
{
    switch (unit) {
    case ruCenti: return QStringLiteral("centimeter");
    case ruMilli: return QStringLiteral("millimeter");
    case ruInch: return QStringLiteral("inch");
    case ruPixel: return QStringLiteral("pixel");
    case ruNone: break;
    }
    return {};
}

RulerStep ChooseRulerStep(double pixelsPerUnit)
{
    // The negated comparison also catches NaN, for which a plain test against 0 would be false.
    if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
        return {};
    double b = 40.0 / pixelsPerUnit; // units per 40 pixels
    // A denormal scale would make b infinite and the decades below endless.
    if (!std::isfinite(b))
        return {};
    double m = 1.0;
    while (b > 10.0) {
        m *= 10.0;
        b /= 10.0;
    }
    if (b < 1.2)
        return { m, 5 };
    if (b < 2.5)
        return { 2 * m, 5 };
    // A step is split into ten minor ticks, so a step of 5 has one every 0.5 and needs every
    // second one long to mark whole units. A step of 2 has one every 0.2 and needs every fifth.
    if (b < 6.0)
        return { 5 * m, 2 };
    return { 10 * m, 5 };
}

namespace {

// The index range [first, last] of marks spaced `spacing` apart that fall on the ruler; empty
// (first > last) when nothing sensible can be drawn. The count is bounded by the length, so a
// wild offset cannot ask for millions of marks.
bool MarkRange(double spacing, double offset, int length, double &first, double &last)
{
    if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(offset))
        return false;
    // Rounding outwards takes in the marks at or just beyond both ends, so a label cut by the edge
    // is still drawn. With spacing 40, offset 100 and length 200 the range is 2 to 8.
    first = std::floor(offset / spacing);
    last = std::ceil((length + offset) / spacing);
    // Beyond 2^50 marks from the origin the indices no longer step by one.
    constexpr double kMostIndex = 1125899906842624.0;
    if (!(std::abs(first) < kMostIndex) || !(std::abs(last) < kMostIndex) || last < first)
        return false;
    // Rounding at both ends adds less than two to length / spacing, so this cap leaves an ordinary
    // range whole.
    const double most = std::ceil(std::max(length, 0) / spacing) + 2;
    last = std::min(last, first + most);
    return true;
}

} // namespace

std::vector<RulerLabel> RulerLabels(double pixelsPerUnit, double offset, int length)
{
    std::vector<RulerLabel> labels;
    const RulerStep step = ChooseRulerStep(pixelsPerUnit);
    const double major = step.step * pixelsPerUnit;
    double first = 0, last = 0;
    if (step.step == 0.0 || !MarkRange(major, offset, length, first, last))
        return labels;
    for (int k = 0; first + k <= last; ++k) {
        const double i = first + k;
        // The position is a product of the index rather than a running sum, so rounding errors do
        // not build up along the ruler. With a spacing of 40 and an offset of 100, mark 3 lands at
        // 21.
        labels.push_back({ i * major - offset + 1, i * step.step });
    }
    return labels;
}

std::vector<RulerTick> RulerTicks(double pixelsPerUnit, double offset, int length)
{
    std::vector<RulerTick> ticks;
    const RulerStep step = ChooseRulerStep(pixelsPerUnit);
    // Ten ticks to a label step, so every tenth index falls on a label; the same offset and the
    // same extra pixel as in RulerLabels keep the two aligned.
    const double minor = step.step * pixelsPerUnit / 10.0;
    double first = 0, last = 0;
    if (step.step == 0.0 || !MarkRange(minor, offset, length, first, last))
        return ticks;
    for (int k = 0; first + k <= last; ++k) {
        const double i = first + k;
        const double x = std::round(i * minor - offset + 1);
        // For a negative index fmod may return -0.0, which still equals 0.0, so the pattern
        // continues across the origin: with longEvery 5 the ticks -10, -5, 0 and 5 are long.
        const bool isLong = std::fmod(i, double(step.longEvery)) == 0.0;
        // Clamped before the cast, because converting a double outside the range of int is
        // undefined.
        ticks.push_back({ int(std::clamp(x, -1.0e9, 1.0e9)), isLong ? 8 : 6 });
    }
    return ticks;
}

TRsBaseRuler::TRsBaseRuler(QWidget *parent)
    : QWidget(parent)
    , m_scaleColor(palette().color(QPalette::Base))
    , m_tickColor(palette().color(QPalette::Text))
{}

void TRsBaseRuler::SetFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    update();
}

void TRsBaseRuler::SetScaleColor(const QColor &color)
{
    if (color == m_scaleColor)
        return;
    m_scaleColor = color;
    update();
}

void TRsBaseRuler::SetTickColor(const QColor &color)
{
    if (color == m_tickColor)
        return;
    m_tickColor = color;
    update();
}

// The base ignores the unit; TRsRuler and TRsRulerCorner override this to store it.
void TRsBaseRuler::SetUnits(TRulerUnit) { }

int TRsBaseRuler::Band() const
{
    return fontMetrics().boundingRect(QStringLiteral("0")).height() + 6;
}

void TRsBaseRuler::PaintFrame(QPainter &painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_flat)
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
}

TRsRuler::TRsRuler(QWidget *parent)
    : TRsBaseRuler(parent)
{
    resize(200, 33);
}

void TRsRuler::SetDirection(TRulerDir direction)
{
    if (direction == m_direction)
        return;
    const bool wasHorizontal = Horizontal();
    m_direction = direction;
    // Top and bottom rulers have the same shape, so moving between those two keeps the size, while
    // going from top to left turns 200 by 33 into 33 by 200.
    if (wasHorizontal != Horizontal())
        resize(height(), width());
    update();
}

void TRsRuler::SetUnits(TRulerUnit units)
{
    if (units == m_units)
        return;
    m_units = units;
    update();
}

void TRsRuler::SetHairLine(bool on)
{
    if (on == m_hairLine)
        return;
    m_hairLine = on;
    if (m_hairLinePos != -1) {
        // Makes paintEvent keep the position. Without the flag the repaint would reset it to -1,
        // and switching the hair line on would show nothing.
        m_hairLineUpdate = true;
        update(HairLineRect(m_hairLinePos));
    }
}

void TRsRuler::SetHairLinePos(int position)
{
    if (position == m_hairLinePos)
        return;
    const int old = m_hairLinePos;
    m_hairLinePos = position;
    // With the hair line off the position is only remembered, and an ordinary repaint before it is
    // switched on resets it to -1.
    if (!m_hairLine)
        return;
    m_hairLineUpdate = true;
    if (old != -1)
        update(HairLineRect(old));
    if (position != -1)
        update(HairLineRect(position));
}

void TRsRuler::SetHairLineStyle(THairLineStyle style)
{
    if (style == m_hairLineStyle)
        return;
    m_hairLineStyle = style;
    // Unless a hair line update is pending, this repaint drops the line, which comes back with the
    // next position set.
    update();
}

void TRsRuler::SetOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void TRsRuler::SetShowMinus(bool show)
{
    if (show == m_showMinus)
        return;
    m_showMinus = show;
    update();
}

void TRsRuler::SetScreenDpm(double dotsPerMillimetre)
{
    if (dotsPerMillimetre == m_screenDpm)
        return;
    m_screenDpm = dotsPerMillimetre;
    update();
}

void TRsRuler::SetScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

// The density is in dots per millimetre, so the default of 90 / 25.4 gives 90 pixels per inch and
// about 35.4 per centimetre at scale 1. For pixels and for no unit the scale alone counts.
double TRsRuler::PixelsPerUnit() const
{
    double perUnit = 1.0;
    switch (m_units) {
    case ruCenti: perUnit = m_screenDpm * 10.0; break;
    case ruMilli: perUnit = m_screenDpm; break;
    case ruInch: perUnit = m_screenDpm * 25.4; break;
    case ruPixel:
    case ruNone: break;
    }
    return perUnit * m_scale;
}

// For p = 50 on a top ruler, the line style covers column 49 alone and the other style covers
// columns 1 to 49. The setters repaint this rectangle and paintEvent inverts it, so both must get
// it from here or traces of the old line would remain.
QRect TRsRuler::HairLineRect(int p) const
{
    const int band = Band();
    const int w = width(), h = height();
    const bool line = m_hairLineStyle == hlsLine;
    QRect r;
    switch (m_direction) {
    case rdTop:
        r = line ? QRect(QPoint(p - 1, h - band - 1), QPoint(p, h - 8))
                 : QRect(QPoint(1, h - band - 1), QPoint(p, h - 8));
        break;
    case rdBottom:
        r = line ? QRect(QPoint(p - 1, 8), QPoint(p, band)) : QRect(QPoint(1, 8), QPoint(p, band + 1));
        break;
    case rdLeft:
        r = line ? QRect(QPoint(w - band, p - 1), QPoint(w - 8, p))
                 : QRect(QPoint(w - band, 1), QPoint(w - 8, p));
        break;
    case rdRight:
        r = line ? QRect(QPoint(8, p - 1), QPoint(band, p)) : QRect(QPoint(8, 1), QPoint(band, p));
        break;
    }
    // The window-system rectangles exclude their right and bottom edges.
    return QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)).normalized();
}

void TRsRuler::paintEvent(QPaintEvent *)
{
    // A repaint that was not asked for by the hair line erases it, as the fill does.
    if (!m_hairLineUpdate)
        m_hairLinePos = -1;
    m_hairLineUpdate = false;

    QPainter painter(this);
    PaintFrame(painter);
    const int inset = Inset(), band = Band();
    const int w = width(), h = height();
    QRect scale;
    // The band leaves free the 8 pixels along the edge that faces the content, which a long tick
    // fills exactly: rows h - 8 to h - 1 on a top ruler.
    switch (m_direction) {
    case rdTop: scale = QRect(QPoint(inset, h - band - 1), QPoint(w - inset, h - 8)); break;
    case rdBottom: scale = QRect(QPoint(inset, 8), QPoint(w - inset, band + 1)); break;
    case rdLeft: scale = QRect(QPoint(w - band, inset), QPoint(w - 8, h - inset)); break;
    case rdRight: scale = QRect(QPoint(8, inset), QPoint(band, h - inset)); break;
    }
    painter.fillRect(scale.adjusted(0, 0, -1, -1), ScaleColor());
    DrawScale(painter);
    if (m_hairLine && m_hairLinePos != -1) {
        // Difference with white inverts what is already there, labels and ticks included, so this
        // has to come after the scale is drawn.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(HairLineRect(m_hairLinePos), Qt::white);
    }
}

void TRsRuler::DrawScale(QPainter &painter)
{
    const int length = Horizontal() ? width() : height();
    const double perUnit = PixelsPerUnit();
    const int w = width(), h = height();
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::WindowText));
    for (const RulerLabel &label : RulerLabels(perUnit, m_offset, length)) {
        const double value = m_showMinus ? label.value : std::abs(label.value);
        // Fifteen digits keep large labels out of exponent form, which the default six would give
        // from 1000000 on. The test against 0 turns a negative zero into a plain 0.
        const QString text = QString::number(value == 0.0 ? 0.0 : value, 'g', 15);
        const int tw = metrics.horizontalAdvance(text), th = metrics.height();
        const int x = int(std::clamp(label.position, -1.0e9, 1.0e9));
        // Each label moves and may turn the painter, so the state is put back before the next one.
        painter.save();
        switch (m_direction) {
        case rdTop: painter.translate(x - tw / 2, h - th - 8); break;
        case rdBottom: painter.translate(x - tw / 2, 8); break;
        case rdLeft:
            // Turned by -90 degrees the text runs upwards, so it starts half its width below the
            // mark. On a right ruler it runs downwards and starts half its width above.
            painter.translate(w - th - 7, x + tw / 2);
            painter.rotate(-90);
            break;
        case rdRight:
            painter.translate(th + 7, x - tw / 2);
            painter.rotate(90);
            break;
        }
        painter.drawText(QRect(0, 0, tw, th), Qt::AlignLeft | Qt::AlignTop, text);
        painter.restore();
    }
    painter.setPen(TickColor());
    for (const RulerTick &tick : RulerTicks(perUnit, m_offset, length)) {
        const int x = tick.position, n = tick.length;
        switch (m_direction) {
        case rdTop: painter.drawLine(x, h - 1, x, h - n); break;
        case rdBottom: painter.drawLine(x, 0, x, n - 1); break;
        case rdLeft: painter.drawLine(w - 1, x, w - n, x); break;
        case rdRight: painter.drawLine(0, x, n - 1, x); break;
        }
    }
}

TRsRulerCorner::TRsRulerCorner(QWidget *parent)
    : TRsBaseRuler(parent)
{
    resize(24, 24);
    m_units = ruNone; // so the first SetUnits takes
    // The base starts out with ruCenti, so without the line above this call would return at once
    // and leave the text and the tooltip unset.
    SetUnits(ruCenti);
}

void TRsRulerCorner::SetPosition(TCornerPos position)
{
    if (position == m_position)
        return;
    m_position = position;
    update();
}

void TRsRulerCorner::SetUnits(TRulerUnit units)
{
    if (units == m_units)
        return;
    m_units = units;
    m_text = RulerUnitAbbreviation(units);
    setToolTip(RulerUnitName(units));
    update();
}

void TRsRulerCorner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintFrame(painter);
    const int inset = Inset(), band = Band();
    const int w = width(), h = height();
    // The L where the ends of the two bands meet, on the corner's own side.
    const bool right = m_position == cpRightTop || m_position == cpRightBottom;
    const bool bottom = m_position == cpLeftBottom || m_position == cpRightBottom;
    // As on the rulers, 8 pixels stay free on the sides that face the content. For cpLeftTop at 24
    // by 24 with an inset of 2, the horizontal arm spans columns 2 to 15 and the vertical arm rows
    // 2 to 15, and they overlap at the lower right.
    const int x1 = right ? 8 : inset, x2 = right ? w - inset : w - 8;
    const int y1 = bottom ? 8 : inset, y2 = bottom ? h - inset : h - 8;
    const QRect horizontal(QPoint(x1, bottom ? 8 : h - band), QPoint(x2 - 1, bottom ? band - 1 : h - 9));
    const QRect vertical(QPoint(right ? 8 : w - band, y1), QPoint(right ? band - 1 : w - 9, y2 - 1));
    painter.fillRect(horizontal, ScaleColor());
    painter.fillRect(vertical, ScaleColor());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(horizontal.united(vertical), Qt::AlignCenter, m_text);
}

void TRsRulerCorner::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    TRsBaseRuler::mouseReleaseEvent(event);
}

} // namespace studio
