// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QLabel>

// A column caption of the match list that sorts by its column: blue and underlined while
// the mouse is over it, black and plain otherwise; a left click emits clicked.
class SortHeaderLabel : public QLabel
{
    Q_OBJECT
public:
    SortHeaderLabel(const QString &text, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHovered(bool hovered);
};
