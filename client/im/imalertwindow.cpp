// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imalertwindow.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Keeps a list of rich-text messages and pages through them in a small window that fades in.
// Adding, deleting and paging change m_messages or m_active and then call refresh(), which derives
// the label, the pager text and the button states from those two. Two timers run beside this:
// m_fade raises the opacity after showAlert(), and m_display hides the window once the pointer has
// been away long enough. Hiding leaves the list and m_active alone, so a later showAlert() goes on
// from the same message.
constexpr int kFadeStepMs = 10;
constexpr int kFadeStep = 2;

QToolButton *alertButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

IMAlertWindow::IMAlertWindow(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(300, 100);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // m_active is read when the link is clicked, so the signal names the message then shown.
    connect(m_text, &QLabel::linkActivated, this, [this] { Q_EMIT messageClicked(m_active); });

    m_position = new QLabel(this);
    m_previous = alertButton(u"<"_s, u"Previous"_s, this);
    m_next = alertButton(u">"_s, u"Next"_s, this);
    m_delete = alertButton(u"Delete"_s, u"Delete"_s, this);
    m_close = alertButton(u"X"_s, u"Close"_s, this);
    connect(m_previous, &QToolButton::clicked, this, [this] { setActiveIndex(m_active - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setActiveIndex(m_active + 1); });
    connect(m_delete, &QToolButton::clicked, this, [this] { deleteMessage(m_active); });
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_previous);
    bar->addWidget(m_position);
    bar->addWidget(m_next);
    bar->addStretch();
    bar->addWidget(m_delete);
    bar->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(m_text, 1);

    m_fade.setInterval(kFadeStepMs);
    connect(&m_fade, &QTimer::timeout, this, &IMAlertWindow::fadeStep);
    m_display.setSingleShot(true);
    m_display.setInterval(DisplayTimeMs);
    connect(&m_display, &QTimer::timeout, this, &QWidget::hide);
    refresh();
}

void IMAlertWindow::addMessage(const QString &html, int tag)
{
    m_messages.append({ html, tag });
    // Only the first message becomes active by itself; later ones just lengthen the pager, so the
    // text being read is not replaced.
    if (m_active < 0)
        m_active = 0;
    refresh();
}

int IMAlertWindow::tag(int index) const
{
    return index >= 0 && index < count() ? m_messages.at(index).tag : 0;
}

QString IMAlertWindow::html(int index) const
{
    return index >= 0 && index < count() ? m_messages.at(index).html : QString();
}

void IMAlertWindow::setActiveIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    m_active = index;
    refresh();
}

void IMAlertWindow::deleteMessage(int index)
{
    if (index < 0 || index >= count())
        return;
    m_messages.removeAt(index);
    // Deleting the last of three while it is shown takes m_active from 2 to 1; deleting the only
    // message gives -1, the value for none.
    if (m_active >= count())
        m_active = count() - 1;
    refresh();
    if (m_messages.isEmpty())
        hide();
}

int IMAlertWindow::indexOfTag(int tag) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_messages.at(i).tag == tag)
            return i;
    }
    return -1;
}

QString IMAlertWindow::positionText() const
{
    // With no message m_active is -1, so this reads "0 of 0".
    return u"%1 of %2"_s.arg(m_active + 1).arg(count());
}

bool IMAlertWindow::deleteButtonShown() const
{
    // isHidden() tells the button's own state even while the window is not shown; isVisible()
    // would then be false in any case.
    return !m_delete->isHidden();
}

void IMAlertWindow::showAlert()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide from 0 it is
        // 1919, and the window, 300 wide, starts at 1620 and ends on the last column.
        move(area.right() - width() + 1, area.bottom() - height() + 1);
    }
    // A window already on the screen keeps its opacity. The start value is set before show(), so
    // that it does not first appear at the old one.
    if (isHidden()) {
        m_alpha = AlphaFrom;
        setWindowOpacity(m_alpha / 255.0);
        m_fade.start();
    }
    show();
    raise();
    // With the pointer already over the window the time starts in leaveEvent() instead.
    if (!underMouse())
        m_display.start();
}

void IMAlertWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on the message beside its link answers the invitation too.
    if (event->button() == Qt::LeftButton && m_active >= 0)
        Q_EMIT messageClicked(m_active);
    QWidget::mouseReleaseEvent(event);
}

void IMAlertWindow::enterEvent(QEnterEvent *event)
{
    m_display.stop();
    QWidget::enterEvent(event);
}

void IMAlertWindow::leaveEvent(QEvent *event)
{
    if (isVisible())
        m_display.start();
    QWidget::leaveEvent(event);
}

void IMAlertWindow::refresh()
{
    m_text->setText(html(m_active));
    m_position->setText(positionText());
    m_delete->setVisible(count() > 1);
    m_previous->setEnabled(m_active > 0);
    m_next->setEnabled(m_active + 1 < count());
}

void IMAlertWindow::fadeStep()
{
    // From 100 to 230 in steps of 2 takes 65 ticks of 10 ms, about two thirds of a second; the
    // minimum keeps other step sizes from passing AlphaTo.
    m_alpha = std::min(AlphaTo, m_alpha + kFadeStep);
    setWindowOpacity(m_alpha / 255.0);
    if (m_alpha >= AlphaTo)
        m_fade.stop();
}
