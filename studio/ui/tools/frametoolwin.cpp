// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frametoolwin.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

namespace studio {

// Provides the common frame of the tool panels: a title strip on top and an empty body layout
// below that derived panels fill through Body(). The strip's picture comes from a shared list and
// an index; whenever either is set, pbTitlePaint works out the current picture and passes it to
// the strip, which stores it and repaints.
TpgTitleStrip::TpgTitleStrip(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(17);
}

void TpgTitleStrip::SetImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void TpgTitleStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Qt has no workspace role; Dark is what an MDI area uses for its background.
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_image.isNull())
        painter.drawPixmap(1, 1, m_image);
}

TfrToolWin::TfrToolWin(QWidget *parent)
    : QWidget(parent)
{
    resize(275, 240);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    pnlTop = new TpgTitleStrip(this);
    auto *stripLayout = new QVBoxLayout(pnlTop);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    lbTitle = new QLabel(QStringLiteral("Title"), pnlTop);
    lbTitle->setAlignment(Qt::AlignCenter);
    // A label does not normally paint its own background; without this the Window colour set below
    // would not show.
    lbTitle->setAutoFillBackground(true);
    QPalette palette = lbTitle->palette();
    palette.setColor(QPalette::Window, QColor(179, 26, 52));
    palette.setColor(QPalette::WindowText, Qt::white);
    lbTitle->setPalette(palette);
    lbTitle->setFont(QFont(QStringLiteral("Tahoma"), 8));
    stripLayout->addWidget(lbTitle);
    outer->addWidget(pnlTop);

    m_body = new QVBoxLayout;
    m_body->setContentsMargins(4, 2, 4, 4);
    outer->addLayout(m_body);
    // Takes up the spare height, so the body stays at the top of a tall panel.
    outer->addStretch(1);
}

QString TfrToolWin::Title() const
{
    return lbTitle->text();
}

void TfrToolWin::SetTitle(const QString &title)
{
    lbTitle->setText(title);
}

void TfrToolWin::SetImages(const std::vector<QPixmap> *images)
{
    // Only the pointer is kept, so the list must outlive its use here or be replaced with null
    // first.
    m_images = images;
    pbTitlePaint();
}

void TfrToolWin::SetImageIndex(int index)
{
    m_imageIndex = index;
    pbTitlePaint();
}

void TfrToolWin::pbTitlePaint()
{
    // Null is tested before the size is read, and a negative index before the cast to unsigned. If
    // a test fails, a null pixmap clears the picture, so the list and the index can be set in
    // either order.
    const bool shown = m_images && m_imageIndex >= 0 && size_t(m_imageIndex) < m_images->size();
    pnlTop->SetImage(shown ? (*m_images)[size_t(m_imageIndex)] : QPixmap());
}

} // namespace studio
