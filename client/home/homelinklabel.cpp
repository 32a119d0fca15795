// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homelinklabel.h"

#include <QMouseEvent>

HomeLinkLabel::HomeLinkLabel(Look look, const QString &text, QWidget *parent)
    : ElidedLabel(text, parent)
    , m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    applyLook();
}

// Works at any time: if the mouse is already over the label, the highlight appears or goes at
// once.
void HomeLinkLabel::setLink(bool link)
{
    m_link = link;
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    applyLook();
}

// Derives font and colour afresh from m_look, m_link and m_hot, so a change to m_hot or m_link
// must be followed by this call. A hot label without a link keeps its resting look.
void HomeLinkLabel::applyLook()
{
    const bool lit = m_hot && m_link;
    QFont f = font();
    f.setUnderline(lit);
    f.setBold(m_look == Look::Navigation);
    setFont(f);

    QColor rest = Qt::black;
    if (m_look == Look::LinkRow || m_look == Look::Navigation)
        rest = QColor(0x80, 0x80, 0x80);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, lit ? hoverColor() : rest);
    setPalette(p);
}

// entered() is sent even when the label is no link; the news panel relies on this to hold its
// ticker.
void HomeLinkLabel::enterEvent(QEnterEvent *event)
{
    ElidedLabel::enterEvent(event);
    m_hot = true;
    applyLook();
    Q_EMIT entered();
}

void HomeLinkLabel::leaveEvent(QEvent *event)
{
    ElidedLabel::leaveEvent(event);
    m_hot = false;
    applyLook();
    Q_EMIT left();
}

void HomeLinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    ElidedLabel::mousePressEvent(event);
}

void HomeLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the left button pressed and released on the label; dragging off it before the
    // release cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    ElidedLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}
