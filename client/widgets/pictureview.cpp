// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/pictureview.h"

#include "client/widgets/picturereader.h"
#include "client/widgets/pictureselection.h"
#include "client/widgets/scaledpicturecache.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

namespace {

// A right drag of this many pixels up doubles the zoom (down halves it).
constexpr double kDragPixelsPerDoubling = 100;

// Notches of a wheel event (a standard notch is 120 eighths of a degree).
double notches(int angleDelta)
{
    // Dividing as double keeps the parts of a notch that finer wheels report: 30 gives 0.25.
    return angleDelta / 120.0;
}

} // namespace

// State and geometry behind the view. Picture coordinates are unscaled picture pixels, view
// coordinates are viewport pixels, and zoom (a percentage) with origin() links the two. The scroll
// position lives in the scroll bars alone, so ranges have to be refreshed whenever the picture,
// the zoom or the viewport changes. Mouse presses start a drag, moves update it and a release ends
// it.
class PictureView::Private
{
public:
    // What the held button is doing. A polygon is placed by separate clicks, so it has no value
    // here and is under way while the polygon field is not empty.
    enum class Drag { None, Pan, Zoom, Shape };

    explicit Private(PictureView *view)
        : q(view)
    { }

    QSize contentSize() const;
    QPointF origin() const;
    QPointF toView(const QPointF &picturePoint) const;
    QPointF toPicture(const QPointF &viewPoint) const;
    // The picture point clamped to the picture's edges (x in 0..width).
    QPointF toPictureClamped(const QPointF &viewPoint) const;
    void updateScrollBars();
    // Sets the zoom without limits, keeping picturePoint under viewPoint.
    void applyZoom(double percent, const QPointF &viewPoint, const QPointF &picturePoint);
    void zoomAbout(double percent, const QPointF &viewPoint);
    void setSelection(const PictureSelection &selection);
    QRect dragRectangle() const;
    void paintOutline(QPainter &painter, const QPainterPath &picturePath) const;
    void updateCursor();

    PictureView *q;
    QImage picture;
    // Holds its own source, which must be replaced together with picture or the old one would be
    // painted.
    ScaledPictureCache display;
    // In percent and above zero throughout, as applyZoom ignores anything else; the conversions
    // divide by it.
    double zoom = 100;
    double minimum = MinZoom;
    double maximum = MaxZoom;
    Tool tool = Tool::Hand;
    PictureSelection selection;

    Drag drag = Drag::None;
    QPoint pressView;
    // Clamped to the picture for shapes, but not for a zoom drag, whose anchor may lie beside the
    // picture.
    QPointF pressPicture;
    QPointF currentPicture;
    // The scroll bar values when a pan began.
    QPoint pressScroll;
    double pressZoom = 100;
    QPolygon polygon; // the corners placed so far
};

QSize PictureView::Private::contentSize() const
{
    // The invalid size (-1 by -1) makes both scroll ranges come out as 0.
    if (picture.isNull())
        return {};
    // A thin picture at a low zoom would round to nothing: 10 pixels at 1% is 0.1, kept as 1.
    return QSize(qMax(1, int(std::lround(picture.width() * zoom / 100))),
                 qMax(1, int(std::lround(picture.height() * zoom / 100))));
}

QPointF PictureView::Private::origin() const
{
    // Centred along an axis the picture does not fill, scrolled along one it overflows.
    const QSize content = contentSize();
    const QSize view = q->viewport()->size();
    // Integer division keeps the origin on whole pixels: 501 in a view of 800 starts at 149, not
    // 149.5. A content exactly as large as the view takes the scroll branch, where the range is 0
    // and so is the value.
    const double x = content.width() < view.width() ? (view.width() - content.width()) / 2
                                                    : -q->horizontalScrollBar()->value();
    const double y = content.height() < view.height() ? (view.height() - content.height()) / 2
                                                      : -q->verticalScrollBar()->value();
    return { x, y };
}

QPointF PictureView::Private::toView(const QPointF &picturePoint) const
{
    return picturePoint * zoom / 100 + origin();
}

// Takes off the origin, then undoes the zoom. At 200% with the origin at (-100, 0), view point
// (50, 30) is picture point (75, 15). Points beside the picture come out negative or beyond its
// size.
QPointF PictureView::Private::toPicture(const QPointF &viewPoint) const
{
    return (viewPoint - origin()) * 100 / zoom;
}

QPointF PictureView::Private::toPictureClamped(const QPointF &viewPoint) const
{
    const QPointF p = toPicture(viewPoint);
    return { qBound(0.0, p.x(), double(picture.width())),
             qBound(0.0, p.y(), double(picture.height())) };
}

void PictureView::Private::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = q->viewport()->size();
    QScrollBar *h = q->horizontalScrollBar();
    QScrollBar *v = q->verticalScrollBar();
    // setRange also pulls the current value into the new range, so a shrinking picture cannot stay
    // scrolled past its end.
    h->setRange(0, qMax(0, content.width() - view.width()));
    v->setRange(0, qMax(0, content.height() - view.height()));
    h->setPageStep(view.width());
    v->setPageStep(view.height());
    h->setSingleStep(qMax(1, int(view.width() * WheelStep)));
    v->setSingleStep(qMax(1, int(view.height() * WheelStep)));
}

void PictureView::Private::applyZoom(double percent, const QPointF &viewPoint,
                                     const QPointF &picturePoint)
{
    // Without a picture a valid zoom is still remembered and announced, and applies to the next
    // picture set; zero or less is ignored.
    if (picture.isNull() || percent <= 0) {
        if (percent > 0 && percent != zoom) {
            zoom = percent;
            Q_EMIT q->zoomChanged(zoom);
        }
        return;
    }
    const bool changed = percent != zoom;
    zoom = percent;
    // Must come before setValue, which would otherwise cut the new position to the old zoom's
    // range.
    updateScrollBars();
    // Solves view = picture * zoom / 100 - scroll for scroll: picture point 300 at 200% under view
    // point 100 needs 500. Where the picture fits the view, the range of 0 discards the result and
    // origin() centres it.
    const QPointF scroll = picturePoint * zoom / 100 - viewPoint;
    q->horizontalScrollBar()->setValue(int(std::lround(scroll.x())));
    q->verticalScrollBar()->setValue(int(std::lround(scroll.y())));
    // The scroll values may stay the same while the scale changes, so the repaint is asked for
    // here.
    q->viewport()->update();
    // Sent last, so that a slot reading the view finds the new zoom and scroll position together.
    if (changed)
        Q_EMIT q->zoomChanged(zoom);
}

void PictureView::Private::zoomAbout(double percent, const QPointF &viewPoint)
{
    // toPicture() is evaluated as an argument, so it still uses the old zoom and finds the point
    // now under viewPoint.
    applyZoom(qBound(minimum, percent, maximum), viewPoint, toPicture(viewPoint));
}

void PictureView::Private::setSelection(const PictureSelection &next)
{
    // Going from no selection to no selection stays silent, while replacing one by another is
    // announced even if they are equal. The repaint happens either way, and callers count on it.
    const bool changed = !selection.isEmpty() || !next.isEmpty();
    selection = next;
    q->viewport()->update();
    if (changed)
        Q_EMIT q->selectionChanged();
}

QRect PictureView::Private::dragRectangle() const
{
    // Every pixel the drag touches, from pixel edges outwards.
    const double left = std::floor(qMin(pressPicture.x(), currentPicture.x()));
    const double top = std::floor(qMin(pressPicture.y(), currentPicture.y()));
    const double right = std::ceil(qMax(pressPicture.x(), currentPicture.x()));
    const double bottom = std::ceil(qMax(pressPicture.y(), currentPicture.y()));
    // From (3.4, 5.6) to (7.2, 6.1) this is x 3 to 8 and y 5 to 7, so 5 by 2 pixels. A click that
    // does not move gives one pixel at a fractional point, but an empty rectangle at whole
    // coordinates.
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void PictureView::Private::paintOutline(QPainter &painter, const QPainterPath &picturePath) const
{
    const QPointF o = origin();
    // The path is mapped instead of the painter, so the painter must be in plain viewport
    // coordinates when this is called.
    const QPainterPath path
        = QTransform(zoom / 100, 0, 0, zoom / 100, o.x(), o.y()).map(picturePath);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Solid white under black dashes stays visible on dark and light pictures alike; width 0 is
    // one pixel wide at any zoom.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.drawPath(path);
}

void PictureView::Private::updateCursor()
{
    // Reads drag and tool, so callers set both before calling.
    q->viewport()->setCursor(drag == Drag::Pan        ? Qt::ClosedHandCursor
                                 : tool == Tool::Hand ? Qt::OpenHandCursor
                                                      : Qt::CrossCursor);
    // The polygon's loose end follows the pointer between clicks, when no button is held; without
    // tracking no move events would arrive then.
    q->viewport()->setMouseTracking(tool == Tool::Polygon);
}

PictureView::PictureView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , d(new Private(this))
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    // paintEvent() fills the exposed area itself.
    viewport()->setAutoFillBackground(false);
    d->updateCursor();
}

PictureView::~PictureView()
{
    delete d;
}

bool PictureView::setPicture(const QImage &picture)
{
    // A null picture is refused before anything changes, so the one on show stays with its
    // selection.
    if (picture.isNull())
        return false;
    d->picture = picture;
    d->display.setSource(picture);
    // Corners and a running drag refer to the old picture's pixels and cannot carry over. The zoom
    // does carry over.
    d->polygon.clear();
    d->drag = Private::Drag::None;
    d->updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // Also requests the repaint, whether or not there was a selection.
    d->setSelection({});
    return true;
}

bool PictureView::loadFromData(const QByteArray &bytes, QString *error)
{
    PictureReader reader(bytes, PictureReader::Page);
    const QImage image = reader.read();
    if (image.isNull()) {
        // error is optional and written only on failure; the picture on show is then kept.
        if (error)
            *error = reader.error();
        return false;
    }
    return setPicture(image);
}

void PictureView::clear()
{
    d->picture = QImage();
    d->display.clear();
    d->polygon.clear();
    d->drag = Private::Drag::None;
    d->updateScrollBars();
    d->setSelection({});
}

bool PictureView::hasPicture() const
{
    return !d->picture.isNull();
}

const QImage &PictureView::picture() const
{
    return d->picture;
}

double PictureView::zoom() const
{
    return d->zoom;
}

void PictureView::setZoom(double percent)
{
    const QPointF centre = QRectF(viewport()->rect()).center();
    d->zoomAbout(percent, centre);
}

void PictureView::setZoomRange(double minimum, double maximum)
{
    d->minimum = minimum;
    // A maximum below the minimum is raised to it: (50, 20) gives 50 to 50. The current zoom is
    // left alone until the next zoom change.
    d->maximum = qMax(minimum, maximum);
}

double PictureView::minimumZoom() const
{
    return d->minimum;
}

double PictureView::maximumZoom() const
{
    return d->maximum;
}

void PictureView::fitWholePage()
{
    if (!hasPicture())
        return;
    // With the whole page in view no scroll bar is needed.
    const QSize room = maximumViewportSize();
    // The tighter side decides: a 1000 by 1500 page in 800 by 600 allows 80% across but 40% down,
    // so 40%.
    const double percent = 100
        * qMin(double(room.width()) / d->picture.width(),
               double(room.height()) / d->picture.height());
    // Only the maximum is applied, so a large page can be fitted below the minimum zoom.
    d->applyZoom(qMin(percent, d->maximum), QPointF(), QPointF());
}

void PictureView::fitPageWidth()
{
    if (!hasPicture())
        return;
    const QSize room = maximumViewportSize();
    double percent = 100.0 * room.width() / d->picture.width();
    // A page taller than the view brings the vertical scroll bar, which takes width.
    if (d->picture.height() * percent / 100 > room.height()
        && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        // For the same 1000 by 1500 page, 80% makes it 1200 high in a room of 600; with a bar 16
        // wide the width left is 784, so 78.4%.
        const int bar
            = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        percent = 100.0 * (room.width() - bar) / d->picture.width();
    }
    // The picture row at the top of the view, taken while the old zoom still holds, so the reader
    // keeps their place: scrolled to 300 at 150% is row 200.
    const double top = verticalScrollBar()->value() * 100 / d->zoom;
    d->applyZoom(qMin(percent, d->maximum), QPointF(), QPointF(0, top));
}

void PictureView::rotateClockwise()
{
    if (!hasPicture())
        return;
    // Selection and corners are in the unturned picture's coordinates and would mark other pixels
    // afterwards.
    clearSelection();
    d->polygon.clear();
    // A quarter turn moves pixels without resampling; the smoothing matters for no other angle.
    d->picture = d->picture.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    d->display.setSource(d->picture);
    // Width and height have changed places, so both ranges change although the zoom does not.
    d->updateScrollBars();
    viewport()->update();
}

PictureView::Tool PictureView::tool() const
{
    return d->tool;
}

void PictureView::setTool(Tool tool)
{
    d->tool = tool;
    d->drag = Private::Drag::None;
    d->polygon.clear();
    // Choosing a tool drops the selection, even when it is the tool already in use.
    clearSelection();
    d->updateCursor();
}

bool PictureView::hasSelection() const
{
    return !d->selection.isEmpty();
}

void PictureView::clearSelection()
{
    d->setSelection({});
}

void PictureView::selectRectangle(const QRect &area)
{
    d->setSelection(PictureSelection::rectangle(area, d->picture.size()));
}

void PictureView::selectEllipse(const QRect &bounds)
{
    d->setSelection(PictureSelection::ellipse(bounds, d->picture.size()));
}

void PictureView::selectPolygon(const QPolygon &points)
{
    d->setSelection(PictureSelection::polygon(points, d->picture.size()));
}

void PictureView::selectByColour(const QPoint &seed)
{
    // Without a picture its rectangle is empty and contains no seed, so this covers that case as
    // well.
    if (!d->picture.rect().contains(seed)) {
        clearSelection();
        return;
    }
    d->setSelection(PictureSelection::region(MagicWandMask(d->picture, seed, WandTolerance)));
}

QRect PictureView::selectionBounds() const
{
    return d->selection.bounds();
}

QImage PictureView::selectedPicture() const
{
    // With no selection this is the whole picture, which is null when none is set.
    return d->selection.isEmpty() ? d->picture : d->selection.cut(d->picture);
}

QPointF PictureView::mapToPicture(const QPointF &viewPoint) const
{
    return d->toPicture(viewPoint);
}

QImage PictureView::MagicWandMask(const QImage &picture, const QPoint &seed, int tolerance)
{
    return MagicWandRegion(picture, seed, tolerance);
}

void PictureView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    if (!hasPicture())
        return;
    const QSize content = d->contentSize();
    const QPoint origin = d->origin().toPoint();
    // Only the part of the picture that needs repainting; the white fill above already covers the
    // margins.
    const QRect shown = QRect(origin, content) & event->rect();
    if (shown.isEmpty())
        return;
    if (content.width() <= d->picture.width()) {
        // Downscaled once per zoom; a repaint or a pan only copies.
        const QImage scaled = d->display.scaled(content);
        // scaled has the content's size, so taking off the origin turns viewport positions into
        // positions in it.
        painter.drawImage(shown, scaled, shown.translated(-origin));
    } else {
        // Enlarged: only the part in view, interpolated.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(shown);
        painter.translate(origin);
        painter.scale(d->zoom / 100, d->zoom / 100);
        // The margins give interpolation its neighbouring pixels at the edge of the repainted
        // part; the clip hides the surplus. At 400%, content x 400 to 1200 grows to 399 to 1201,
        // is 99.75 to 300.25 in the picture, rounds outwards to 99 to 301 and ends as 98 to 302.
        const QRectF wanted = QRectF(shown.translated(-origin)).adjusted(-1, -1, 1, 1);
        const QRect source
            = QRectF(wanted.topLeft() * 100 / d->zoom, wanted.bottomRight() * 100 / d->zoom)
                  .toAlignedRect()
                  .adjusted(-1, -1, 1, 1)
            & d->picture.rect();
        // The painter is scaled, so the position is given in picture pixels.
        painter.drawImage(source.topLeft(), d->display.source(), source);
        painter.restore();
    }

    // The painter is back in viewport coordinates here, as paintOutline needs. With no selection
    // the path is empty and nothing is drawn.
    d->paintOutline(painter, d->selection.outline());
    if (d->drag == Private::Drag::Shape) {
        QPainterPath rubber;
        if (d->tool == Tool::Ellipse)
            rubber.addEllipse(QRectF(d->dragRectangle()));
        else
            rubber.addRect(QRectF(d->dragRectangle()));
        d->paintOutline(painter, rubber);
    }
    if (!d->polygon.isEmpty()) {
        QPainterPath corners;
        // Corners are pixel indices and are shifted to the pixel centres; currentPicture is
        // already an exact point and is not.
        corners.addPolygon(QPolygonF(d->polygon).translated(0.5, 0.5));
        corners.lineTo(d->currentPicture);
        d->paintOutline(painter, corners);
    }
}

void PictureView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A scroll bar appearing or vanishing resizes the viewport too, so the ranges are recomputed
    // for that as well.
    d->updateScrollBars();
}

void PictureView::scrollContentsBy(int, int)
{
    // origin() reads the scroll bars at paint time, so a repaint is all that scrolling takes.
    viewport()->update();
}

void PictureView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Each notch adds ZoomStep percentage points, rather than multiplying the zoom, and the
        // point under the pointer stays put.
        d->zoomAbout(d->zoom + notches(delta.y()) * ZoomStep, event->position());
        event->accept();
        return;
    }
    double across = notches(delta.x());
    double down = notches(delta.y());
    // Shift turns a purely vertical wheel sideways; an event with a horizontal part of its own is
    // left as it is.
    if ((event->modifiers() & Qt::ShiftModifier) && across == 0)
        std::swap(across, down);
    const QSize view = viewport()->size();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // Subtracted because turning the wheel up is positive and must lower the scroll value.
    h->setValue(h->value() - int(std::lround(across * WheelStep * view.width())));
    v->setValue(v->value() - int(std::lround(down * WheelStep * view.height())));
    event->accept();
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    if (!hasPicture())
        return;
    const QPointF at = event->position();
    d->pressView = at.toPoint();
    // Clamping lets a shape be started from the margin: it begins at the picture's nearest edge.
    d->pressPicture = d->toPictureClamped(at);
    d->currentPicture = d->pressPicture;
    switch (d->tool) {
    case Tool::Hand:
        if (event->button() == Qt::LeftButton) {
            d->drag = Private::Drag::Pan;
            d->pressScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        } else if (event->button() == Qt::RightButton) {
            d->drag = Private::Drag::Zoom;
            d->pressZoom = d->zoom;
            // Replaces the clamped point: for a press beside the picture, the clamped one would
            // make the picture jump to bring its edge under the pointer.
            d->pressPicture = d->toPicture(at);
        }
        break;
    case Tool::Rectangle:
    case Tool::Ellipse:
        if (event->button() == Qt::LeftButton) {
            clearSelection();
            d->drag = Private::Drag::Shape;
        }
        break;
    case Tool::Polygon:
        if (event->button() == Qt::LeftButton) {
            if (d->polygon.isEmpty())
                clearSelection();
            // The clamped point may equal the width, one past the last pixel: on a picture 100
            // wide, a click at the right edge gives 100 and is taken back to 99.
            const QPoint corner(qMin(int(d->pressPicture.x()), d->picture.width() - 1),
                                qMin(int(d->pressPicture.y()), d->picture.height() - 1));
            if (d->polygon.isEmpty() || d->polygon.last() != corner)
                d->polygon << corner;
            viewport()->update();
        }
        break;
    case Tool::MagicWand:
        if (event->button() == Qt::LeftButton) {
            const QPointF p = d->toPicture(at);
            // floor, not truncation: -0.3 becomes -1, outside the picture, where int() alone would
            // give pixel 0. An outside seed clears the selection.
            selectByColour(QPoint(int(std::floor(p.x())), int(std::floor(p.y()))));
        }
        break;
    }
    d->updateCursor();
    event->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    switch (d->drag) {
    case Private::Drag::Pan: {
        // Measured from the press, not from the last move, so pulling past the end of a range and
        // back returns to the same place.
        const QPoint moved = at.toPoint() - d->pressView;
        horizontalScrollBar()->setValue(d->pressScroll.x() - moved.x());
        verticalScrollBar()->setValue(d->pressScroll.y() - moved.y());
        break;
    }
    case Private::Drag::Zoom: {
        // View y grows downwards, so moving up gives a positive value. From 100%, 50 pixels up
        // gives about 141% and 100 pixels down gives 50%.
        const double up = d->pressView.y() - at.y();
        const double percent = d->pressZoom * std::pow(2.0, up / kDragPixelsPerDoubling);
        d->applyZoom(qBound(d->minimum, percent, d->maximum), d->pressView, d->pressPicture);
        break;
    }
    case Private::Drag::Shape:
        d->currentPicture = d->toPictureClamped(at);
        viewport()->update();
        break;
    case Private::Drag::None:
        // No button is held here: this draws the line from the last corner to the pointer.
        if (!d->polygon.isEmpty()) {
            d->currentPicture = d->toPictureClamped(at);
            viewport()->update();
        }
        break;
    }
    event->accept();
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    if (d->drag == Private::Drag::Shape) {
        d->currentPicture = d->toPictureClamped(event->position());
        // Ended before selecting, so that slots of selectionChanged and later repaints no longer
        // see a rubber band.
        d->drag = Private::Drag::None;
        if (d->tool == Tool::Ellipse)
            selectEllipse(d->dragRectangle());
        else
            selectRectangle(d->dragRectangle());
    }
    // Any button's release ends a pan or a zoom drag.
    d->drag = Private::Drag::None;
    d->updateCursor();
    event->accept();
}

void PictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (d->tool != Tool::Polygon || event->button() != Qt::LeftButton) {
        // Qt sends a double click in place of the second press, so it is passed on as one;
        // otherwise quick second clicks would be lost.
        mousePressEvent(event);
        return;
    }
    // The first click of the pair has already placed the last corner, so none is added. The
    // corners are copied and cleared first, so no slot sees an unfinished polygon; with fewer than
    // three distinct ones the result is no selection.
    const QPolygon corners = d->polygon;
    d->polygon.clear();
    selectPolygon(corners);
    viewport()->update();
    event->accept();
}

ZoomEntry ParseZoomEntry(const QString &text, double minimum, double maximum)
{
    QString entry = text.trimmed();
    if (entry.isEmpty())
        return { ZoomEntry::Empty, 0 };
    // " 150 % " is trimmed to "150 %", loses the sign and is trimmed again to "150".
    if (entry.endsWith(QLatin1Char('%')))
        entry = entry.chopped(1).trimmed();
    if (entry.compare(QLatin1String("Page Width"), Qt::CaseInsensitive) == 0)
        return { ZoomEntry::PageWidth, 0 };
    if (entry.compare(QLatin1String("Whole Page"), Qt::CaseInsensitive) == 0)
        return { ZoomEntry::WholePage, 0 };
    // Only a lone "%" gets here empty; blank text was answered above.
    if (entry.isEmpty())
        return { ZoomEntry::Invalid, 0 };
    // Digits 0 to 9 only, so signs, decimal points and inner spaces are invalid: "-5" and "12.5"
    // are refused, not rounded.
    for (const QChar c : entry) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return { ZoomEntry::Invalid, 0 };
    }
    // Any number of digits: a long one is simply above the maximum.
    const double percent = entry.size() > 9 ? maximum : entry.toDouble();
    // Numbers out of range are accepted and moved to the nearest limit: "5" with a minimum of 10
    // gives 10.
    return { ZoomEntry::Percent, qBound(minimum, percent, maximum) };
}
