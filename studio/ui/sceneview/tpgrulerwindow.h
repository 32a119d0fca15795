// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/controls/rsruler.h"

#include <QWidget>

#include <functional>

namespace studio {

class TpgScrollBoxView;

// The scene view framed by a ruler above and one on the left, with the unit corner where
// they meet. The rulers follow the view's zoom and scroll position and show the mouse.
class TfrRulerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TfrRulerWindow(QWidget *parent = nullptr);

    TpgScrollBoxView *SceneView() const { return m_view; }
    TRsRuler *TopRuler() const { return m_top; }
    TRsRuler *LeftRuler() const { return m_left; }
    TRsRulerCorner *Corner() const { return m_corner; }

    TRulerUnit GetUnits() const { return m_corner->Units(); }
    void SetUnits(TRulerUnit units);
    bool GetRulersVisible() const { return m_topPanel->isVisibleTo(this); }
    void SetRulersVisible(bool visible);
    // Pixels, millimetres, centimetres, inches, and round again.
    void rsCornerClick();

    // The mouse over the view in the rulers' units (x, y), the zoom, and whether it is over
    // the picture.
    std::function<void(TRulerUnit units, double x, double y, double zoom, bool inside)>
        OnPosition;

    // The view's box or zoom changed: the rulers follow.
    void ViewChanged();
    void ViewMouseMove(const QPoint &position);

private:
    QWidget *m_topPanel;
    QWidget *m_leftPanel;
    TRsRulerCorner *m_corner;
    TRsRuler *m_top;
    TRsRuler *m_left;
    TpgScrollBoxView *m_view;
};

} // namespace studio
