// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/sceneview/tpgrulerwindow.h"

#include "studio/ui/sceneview/tpgscrollboxview.h"
#include "studio/view/viewer/tpgcontentprovider.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>

namespace studio {

namespace {

// Surrounds the scene view with a ruler on top, one on the left and a corner button that cycles
// the units. The view reports through two callbacks: ViewChanged copies its resolution, scale and
// box position to the rulers, and ViewMouseMove works out the pointer position from those ruler
// values. A position is therefore only as current as the last ViewChanged. OnPosition, when set,
// receives the result.
constexpr int kRulerThickness = 24;

void SetUpRuler(TRsBaseRuler *ruler)
{
    ruler->SetFlat(false);
    ruler->SetScaleColor(ruler->palette().color(QPalette::Base));
    ruler->SetTickColor(ruler->palette().color(QPalette::Text));
}

} // namespace

TfrRulerWindow::TfrRulerWindow(QWidget *parent)
    : QWidget(parent)
    , m_topPanel(new QWidget(this))
    , m_leftPanel(new QWidget(this))
    , m_corner(new TRsRulerCorner(m_topPanel))
    , m_top(new TRsRuler(m_topPanel))
    , m_left(new TRsRuler(m_leftPanel))
    , m_view(new TpgScrollBoxView(this))
{
    m_topPanel->setFixedHeight(kRulerThickness);
    m_leftPanel->setFixedWidth(kRulerThickness);
    auto *topRow = new QHBoxLayout(m_topPanel);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    m_corner->setFixedSize(kRulerThickness, kRulerThickness);
    topRow->addWidget(m_corner);
    topRow->addWidget(m_top, 1);
    auto *leftColumn = new QHBoxLayout(m_leftPanel);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    m_left->SetDirection(rdLeft);
    leftColumn->addWidget(m_left);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The top panel spans both columns. Its corner is as wide as the left panel, so the top ruler
    // begins exactly where the view does.
    grid->addWidget(m_topPanel, 0, 0, 1, 2);
    grid->addWidget(m_leftPanel, 1, 0);
    grid->addWidget(m_view, 1, 1);

    SetUpRuler(m_corner);
    m_corner->SetPosition(cpLeftTop);
    for (TRsRuler *ruler : { m_top, m_left }) {
        SetUpRuler(ruler);
        ruler->SetHairLine(true);
        ruler->SetHairLinePos(-1);
        ruler->SetHairLineStyle(hlsLine);
        ruler->SetShowMinus(true);
        // Provisional; ViewChanged replaces it with the real dots per millimetre.
        ruler->SetScreenDpm(1);
    }
    SetUnits(ruPixel);
    connect(m_corner, &TRsRulerCorner::clicked, this, &TfrRulerWindow::rsCornerClick);
    m_view->OnVirtualWindowChanged = [this] { ViewChanged(); };
    m_view->OnMouseMove = [this](const QPoint &position) { ViewMouseMove(position); };
}

void TfrRulerWindow::SetUnits(TRulerUnit units)
{
    m_corner->SetUnits(units);
    m_top->SetUnits(units);
    m_left->SetUnits(units);
}

void TfrRulerWindow::SetRulersVisible(bool visible)
{
    m_topPanel->setVisible(visible);
    m_leftPanel->setVisible(visible);
}

// Cycles from pixels to millimetres, centimetres, inches and back to pixels; ruNone enters the
// cycle at millimetres.
void TfrRulerWindow::rsCornerClick()
{
    switch (GetUnits()) {
    case ruPixel: SetUnits(ruMilli); break;
    case ruMilli: SetUnits(ruCenti); break;
    case ruCenti: SetUnits(ruInch); break;
    case ruInch: SetUnits(ruPixel); break;
    case ruNone: SetUnits(ruMilli); break;
    }
}

void TfrRulerWindow::ViewChanged()
{
    // Without a provider 90 dpi is assumed, about 3.54 dots per millimetre. The horizontal
    // resolution serves both rulers.
    const double dpi = m_view->Provider() ? m_view->Provider()->Resolution().x : 90.0;
    for (TRsRuler *ruler : { m_top, m_left })
        ruler->SetScreenDpm(dpi / 25.4);
    m_top->SetScale(m_view->HorizontalScale());
    // The sign is turned so that ViewMouseMove can simply add the offset: with the box's left edge
    // at 100, the offset is -100 and a pointer at 130 lies 30 pixels into the box.
    m_top->SetOffset(-m_view->BoxLeft());
    m_left->SetScale(m_view->VerticalScale());
    m_left->SetOffset(-m_view->BoxTop());
}

void TfrRulerWindow::ViewMouseMove(const QPoint &position)
{
    m_top->SetHairLinePos(position.x());
    m_left->SetHairLinePos(position.y());
    // Outside the box the hair lines are switched off, yet the position is still reported, with
    // inside set to false.
    const bool inside = m_view->GetBoxRect().contains(position);
    m_top->SetHairLine(inside);
    m_left->SetHairLine(inside);
    if (!OnPosition)
        return;
    const double x = (position.x() + m_top->Offset()) / m_top->PixelsPerUnit();
    const double y = (position.y() + m_left->Offset()) / m_left->PixelsPerUnit();
    // The geometric mean gives one zoom for two scales: 2 and 0.5 yield 1, and equal scales yield
    // themselves.
    const double zoom = std::sqrt(m_top->Scale() * m_left->Scale());
    OnPosition(GetUnits(), x, y, zoom, inside);
}

} // namespace studio
