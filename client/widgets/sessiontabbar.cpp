// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/sessiontabbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

// Keeps the tab that carries slot 0 at index 0 and takes the close button from whatever is
// inserted there. The mouse handlers share three fields: a press records where it fell and whether
// it hit the first tab, a move of that tab is only noted, and the release puts the order right,
// clears the state and then reports the refused drag.
SessionTabBar::SessionTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("Tabs"));
    setMovable(true);
    setTabsClosable(true);
    setDocumentMode(true);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

int SessionTabBar::slotAt(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    // A tab without a number as its data gives -1, so it is not taken for slot 0, the home tab.
    bool ok = false;
    const int slot = tabData(index).toInt(&ok);
    return ok ? slot : -1;
}

void SessionTabBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    if (index == 0) {
        // The home tab is never closed.
        const auto side = static_cast<ButtonPosition>(
            style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
        if (QWidget *button = tabButton(0, side)) {
            // The bar only hides a button it gives up, so the button is deleted here.
            setTabButton(0, side, nullptr);
            button->deleteLater();
        }
    }
}

void SessionTabBar::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    m_homePressed = event->button() == Qt::LeftButton && tabAt(m_pressPos) == 0;
    m_homeDragged = false;
    QTabBar::mousePressEvent(event);
}

void SessionTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_homePressed) {
        // The home tab stays where it is; the attempt is answered when the button goes up.
        if ((event->position().toPoint() - m_pressPos).manhattanLength()
            >= QApplication::startDragDistance()) {
            m_homeDragged = true;
        }
        // The base class does not see this move, so it never starts dragging the tab.
        event->accept();
        return;
    }
    QTabBar::mouseMoveEvent(event);
}

void SessionTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class ends its own drag before the order is put right.
    QTabBar::mouseReleaseEvent(event);
    const bool refused = m_homePressed && m_homeDragged;
    m_homePressed = false;
    m_homeDragged = false;
    keepHomeFirst();
    if (refused)
        Q_EMIT homeTabMoveRefused();
}

void SessionTabBar::keepHomeFirst()
{
    // A tab dropped in front of the home tab goes behind it again.
    for (int index = 1; index < count(); ++index) {
        if (slotAt(index) == 0) {
            moveTab(index, 0);
            return;
        }
    }
}
