// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/sortheaderlabel.h"

#include <QMouseEvent>

// Makes a plain text label behave like a link: entering and leaving it switch the font and colour
// through one helper, and a left button release inside it emits the signal.
SortHeaderLabel::SortHeaderLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void SortHeaderLabel::setHovered(bool hovered)
{
    QFont f = font();
    f.setUnderline(hovered);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, hovered ? Qt::blue : Qt::black);
    setPalette(p);
}

void SortHeaderLabel::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QLabel::enterEvent(event);
}

void SortHeaderLabel::leaveEvent(QEvent *event)
{
    setHovered(false);
    QLabel::leaveEvent(event);
}

void SortHeaderLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt keeps sending mouse events to the pressed widget, so a release can arrive from outside;
    // dragging off the caption before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
