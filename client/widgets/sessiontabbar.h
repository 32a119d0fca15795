// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QTabBar>

// The tab bar of the session tabs: the home tab first, without a close button, and never
// moved; every other tab closable and movable. Each tab carries its session slot as its data.
class SessionTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit SessionTabBar(QWidget *parent = nullptr);

    // The slot the tab at index carries; -1 when there is no such tab.
    int slotAt(int index) const;

Q_SIGNALS:
    // The user tried to drag the home tab away.
    void homeTabMoveRefused();

protected:
    void tabInserted(int index) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void keepHomeFirst();

    QPoint m_pressPos;
    bool m_homePressed = false;
    bool m_homeDragged = false;
};
