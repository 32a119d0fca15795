// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/prdlstzoom.h"

#include "client/search/matchlist/frmprdlst.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/search/matchlist/prdlstcell.h"
#include "client/services/picturefiles.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/picturereader.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

namespace {

// The longer edge of the enlarged picture.
constexpr int kZoomEdge = 181;

} // namespace

// Decodes the cell's cached JPEG at display size, then fills and places the panel according to the
// cell's layout. A cell without a picture, or one whose picture cannot be decoded, returns before
// anything changes, so an enlargement already on screen stays.
void PrdLstZoom::ZoomPicMouseMove(int cell)
{
    PrdLstCell *c = m_list.cell(cell);
    const QByteArray &jpeg = m_list.m_cache.cell(cell).jpeg;
    // The ZoomIndex test keeps further mouse moves over the same cell from decoding its picture
    // again.
    if (!c || cell == m_list.ZoomIndex || jpeg.isEmpty())
        return;
    PictureReader reader(jpeg, PictureReader::Thumbnail);
    const QSize fitted = FittedImageSize(reader.claimedSize(), kZoomEdge);
    const QImage image = reader.read(fitted);
    if (image.isNull())
        return;
    QFrame *panel = m_list.ZoomPanel;
    PictureBox *pic = m_list.ZoomPic;
    pic->setBitmap(image);
    // The panel exceeds the picture by 5 pixels each way; integer division puts 2 of them left and
    // above, 3 right and below.
    panel->resize(fitted + QSize(5, 5));
    pic->setGeometry((panel->width() - fitted.width()) / 2,
                     (panel->height() - fitted.height()) / 2, fitted.width(), fitted.height());
    pic->setProperty("Tag", cell);
    panel->setProperty("Tag", cell);
    pic->setToolTip(m_list.cellHint(cell));

    const QRect r = c->geometry();
    QPoint at;
    if (c->view() == lvSideBySide) {
        at = r.topLeft() + c->Thumb->pos();
    } else if (c->view() == lvList) {
        at = QPoint(r.left() + c->Price->x() - panel->width(), r.top() + c->Thumb->y());
    } else {
        at = r.topLeft() + c->Tag->pos() + QPoint(14, 16);
        // A panel reaching past the scroll bar's left edge is aligned with the cell's right edge
        // instead.
        if (m_list.VertScroll->x() < at.x() + panel->width())
            at.setX(r.left() + r.width() - panel->width());
    }
    panel->move(at);
    panel->show();
    panel->raise();
    m_list.ZoomIndex = cell;
}

void PrdLstZoom::Panel1MouseMove()
{
    if (m_list.ZoomIndex == -1 && m_list.ZoomPanel->isHidden())
        return;
    m_list.ZoomPanel->hide();
    // Without this reset the same cell could not be enlarged again.
    m_list.ZoomIndex = -1;
}
