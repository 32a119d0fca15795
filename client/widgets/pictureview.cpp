// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/pictureview.h"

// Stand-in until the view is built: shows nothing, selects nothing.
class PictureView::Private
{
public:
    QImage picture;
    double zoom = 100;
    Tool tool = Tool::Hand;
};

PictureView::PictureView(QWidget *parent) : QWidget(parent), d(new Private) { }
PictureView::~PictureView() { delete d; }
bool PictureView::setPicture(const QImage &picture)
{
    if (picture.isNull())
        return false;
    d->picture = picture;
    return true;
}
bool PictureView::loadFromData(const QByteArray &bytes, QString *error)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull() && error)
        *error = QStringLiteral("The picture could not be read.");
    return setPicture(image);
}
void PictureView::clear() { d->picture = QImage(); }
bool PictureView::hasPicture() const { return !d->picture.isNull(); }
const QImage &PictureView::picture() const { return d->picture; }
double PictureView::zoom() const { return d->zoom; }
void PictureView::setZoom(double percent) { d->zoom = qBound(MinZoom, percent, MaxZoom); }
void PictureView::fitWholePage() { }
void PictureView::fitPageWidth() { }
void PictureView::rotateClockwise() { }
PictureView::Tool PictureView::tool() const { return d->tool; }
void PictureView::setTool(Tool tool) { d->tool = tool; }
bool PictureView::hasSelection() const { return false; }
void PictureView::clearSelection() { }
void PictureView::selectRectangle(const QRect &) { }
void PictureView::selectEllipse(const QRect &) { }
void PictureView::selectPolygon(const QPolygon &) { }
void PictureView::selectByColour(const QPoint &) { }
QImage PictureView::selectedPicture() const { return d->picture; }
QImage PictureView::MagicWandMask(const QImage &, const QPoint &, int) { return {}; }

ZoomEntry ParseZoomEntry(const QString &)
{
    return {};
}
