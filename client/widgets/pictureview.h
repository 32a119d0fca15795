// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>

// A picture view for catalog pages and product pictures: zoom as a percentage within
// MinZoom..MaxZoom, fitting the whole page or its width, the wheel scrolling by 15% of the
// visible area, panning with the hand, a quarter-turn rotation, and four selections
// (rectangle, ellipse, polygon, magic wand). What the copy, save, mail, print and design-studio
// commands take is selectedPicture(): the selection, or the whole picture when there is none.
// Shown smaller than 100% the picture is drawn through a smooth downscaling filter.
//
// The mouse: with the hand, a left drag pans and a right drag up or down zooms about the
// point pressed; Ctrl+wheel zooms about the pointer, the wheel alone scrolls (Shift+wheel
// across). The rectangle and ellipse tools select by dragging, the polygon by clicking its
// corners and double-clicking to close it, the magic wand by a click. Esc is the window's.
class PictureView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Tool { Hand, Rectangle, Ellipse, Polygon, MagicWand };
    static constexpr double MinZoom = 10;
    static constexpr double MaxZoom = 200;
    // Colour distance within which the magic wand takes a neighbour.
    static constexpr int WandTolerance = 30;
    // Share of the visible area one wheel notch scrolls.
    static constexpr double WheelStep = 0.15;
    // What a zoom button or a Ctrl+wheel notch adds or takes.
    static constexpr double ZoomStep = 10;

    explicit PictureView(QWidget *parent = nullptr);
    ~PictureView() override;

    // Shows the picture, without a selection; false (nothing changed) for a null picture.
    bool setPicture(const QImage &picture);
    // Decodes bytes of any format Qt reads, within PictureReader::Page; false with error set
    // when they are refused or do not decode.
    bool loadFromData(const QByteArray &bytes, QString *error = nullptr);
    void clear();
    bool hasPicture() const;
    const QImage &picture() const;

    double zoom() const;
    // Clamped to the zoom range (MinZoom..MaxZoom unless set otherwise).
    void setZoom(double percent);
    // The limits of setZoom and of zooming with the mouse; a window with other limits (a
    // product picture's 25..200) sets its own.
    void setZoomRange(double minimum, double maximum);
    double minimumZoom() const;
    double maximumZoom() const;
    // The fits show the whole page (or its whole width) even when that needs less than the
    // minimum zoom, and enlarge a small picture no further than the maximum.
    void fitWholePage();
    void fitPageWidth();

    // A quarter turn clockwise, with smoothing; the selection is removed first.
    void rotateClockwise();

    Tool tool() const;
    // Choosing a tool removes the selection.
    void setTool(Tool tool);
    bool hasSelection() const;
    void clearSelection();
    // Selections made by program (the mouse makes the same), in picture pixels.
    void selectRectangle(const QRect &area);
    void selectEllipse(const QRect &bounds);
    void selectPolygon(const QPolygon &points);
    void selectByColour(const QPoint &seed);
    // The selection's bounds within the picture; empty without a selection.
    QRect selectionBounds() const;
    // The selection cut to its bounds, transparent outside an ellipse, polygon or wand region;
    // the whole picture without a selection.
    QImage selectedPicture() const;

    // Where a point of the view (viewport coordinates) lies on the picture, in its pixels.
    QPointF mapToPicture(const QPointF &viewPoint) const;

    // The region of pixels connected to seed whose colour lies within tolerance of the seed's
    // (each channel), as an 8-bit mask the size of the picture (255 inside).
    static QImage MagicWandMask(const QImage &picture, const QPoint &seed, int tolerance);

Q_SIGNALS:
    void zoomChanged(double percent);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class Private;
    Private *d;
};

// What a zoom box entry asks for: a percentage ("150", "150%", clamped to minimum..maximum),
// the page width or the whole page (the words in any case), nothing (an empty box), or
// nothing valid (the box is restored with the warning "Invalid measurement").
struct ZoomEntry
{
    enum Kind { Percent, PageWidth, WholePage, Invalid, Empty };
    Kind kind = Invalid;
    double percent = 0;

    bool operator==(const ZoomEntry &) const = default;
};
ZoomEntry ParseZoomEntry(const QString &text, double minimum = PictureView::MinZoom,
                         double maximum = PictureView::MaxZoom);
