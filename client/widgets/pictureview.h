// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>

// A picture view for catalog pages and product pictures: zoom as a percentage within
// MinZoom..MaxZoom, fitting the whole page or its width, the wheel scrolling by 15% of the
// visible area, panning with the hand, a quarter-turn rotation, and four selections
// (rectangle, ellipse, polygon, magic wand). What the copy, save, mail, print and design-studio
// commands take is selectedPicture(): the selection, or the whole picture when there is none.
// Shown smaller than 100% the picture is drawn through a smooth downscaling filter.
class PictureView : public QWidget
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

    explicit PictureView(QWidget *parent = nullptr);
    ~PictureView() override;

    // Shows the picture, without a selection; false (nothing changed) for a null picture.
    bool setPicture(const QImage &picture);
    // Decodes bytes of any format Qt reads; false with error set when they do not decode.
    bool loadFromData(const QByteArray &bytes, QString *error = nullptr);
    void clear();
    bool hasPicture() const;
    const QImage &picture() const;

    double zoom() const;
    // Clamped to MinZoom..MaxZoom.
    void setZoom(double percent);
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
    // The selection cut to its bounds, transparent outside an ellipse, polygon or wand region;
    // the whole picture without a selection.
    QImage selectedPicture() const;

    // The region of pixels connected to seed whose colour lies within tolerance of the seed's
    // (each channel), as an 8-bit mask the size of the picture (255 inside).
    static QImage MagicWandMask(const QImage &picture, const QPoint &seed, int tolerance);

Q_SIGNALS:
    void zoomChanged(double percent);
    void selectionChanged();

private:
    class Private;
    Private *d;
};

// What a zoom box entry asks for: a percentage ("150", "150%", clamped to 10..200), the page
// width or the whole page (the words in any case), or nothing valid (the box is restored with
// the warning "Invalid measurement").
struct ZoomEntry
{
    enum Kind { Percent, PageWidth, WholePage, Invalid, Empty };
    Kind kind = Invalid;
    double percent = 0;

    bool operator==(const ZoomEntry &) const = default;
};
ZoomEntry ParseZoomEntry(const QString &text);
