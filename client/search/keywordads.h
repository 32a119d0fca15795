// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// The keyword advertisements beside the match list: up to ten boxes stacked in the list
// window, made on first use and reused; a box's links open the advertiser's products (a new
// search shown in the slot's match list) or web site.
class KeywordAdBoxes : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxBoxes = 10;
    static constexpr QSize BoxSize { 131, 81 };
    static constexpr int Gap = 12;

    // The boxes are children of window; the first stands at origin, each next one Gap below
    // the one before.
    KeywordAdBoxes(QWidget *window, QPoint origin, int slot);

    // How many boxes fit above bottom (the top of the list's bottom panel).
    static int BoxesThatFit(int bottom);

    // Fills the boxes with the ads for the tab's criteria (category and keywords), asking for
    // as many as fit above bottom, while logged in; nothing else.
    void Load(int bottom);
    void HideAll();
    // Hides the boxes that no longer fit above bottom.
    void HideOverflow(int bottom);

private:
    QWidget *m_window;
    QPoint m_origin;
    int m_slot;
};
