// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homenewspanel.h"

#include "client/home/homelinklabel.h"

#include <QTimer>

using namespace Qt::StringLiterals;

// Creates the items once, empty and hidden; SetNewsLabel fills them later. From then on NewsMover
// drives the panel: each tick moves the first item and LayoutNews stacks the others below it.
HomeNewsPanel::HomeNewsPanel(QWidget *parent)
    : QFrame(parent)
    , NewsMover(new QTimer(this))
{
    setObjectName(u"Panel4"_s);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFrameShape(QFrame::StyledPanel);
    setMinimumHeight(120);

    for (int i = 0; i < NewsTicker::kItems; ++i) {
        auto *label = new HomeLinkLabel(HomeLinkLabel::Look::News, QString(), this);
        label->setObjectName(u"News"_s + QString::number(i + 1));
        label->setTag(i);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setLink(false);
        label->hide();
        // The mouse over any item holds the ticker, so the item can be read and clicked.
        connect(label, &HomeLinkLabel::entered, NewsMover, &QTimer::stop);
        // start() without an argument begins the current interval again, so an item left during a
        // pause gets the full pause once more.
        connect(label, &HomeLinkLabel::left, NewsMover, qOverload<>(&QTimer::start));
        // Captures the index rather than the link, so a click sends whatever link the item holds
        // at that moment, which is empty for an item without one.
        connect(label, &HomeLinkLabel::clicked, this,
                [this, i] { Q_EMIT linkClicked(m_links[i]); });
        m_items[i] = label;
    }
    m_items[0]->move(m_items[0]->x(), NewsTicker::kReadingLine);

    NewsMover->setInterval(m_pauseMs);
    connect(NewsMover, &QTimer::timeout, this, &HomeNewsPanel::NewsMoverTimer);
    NewsMover->start();
}

// The timer's present interval tells whether it is pausing or stepping, so it must be compared
// with the old m_pauseMs before the members change. At 5000 and 100, a timer set to 100 is
// stepping and receives stepMs.
void HomeNewsPanel::setIntervals(int pauseMs, int stepMs)
{
    if (NewsMover->interval() == m_pauseMs)
        NewsMover->setInterval(pauseMs);
    else
        NewsMover->setInterval(stepMs);
    m_pauseMs = pauseMs;
    m_stepMs = stepMs;
}

int HomeNewsPanel::itemWidth() const
{
    return width() * 97 / 100;
}

// The index must be below NewsTicker::kItems; it is not checked. Only the width is set here, so
// LayoutNews has to run afterwards to give the item its height and place.
void HomeNewsPanel::SetNewsLabel(int index, const QString &text, const QString &link)
{
    HomeLinkLabel *label = m_items[index];
    m_links[index] = link;
    if (text.isEmpty()) {
        label->hide();
        return;
    }
    // The line break leaves an empty line below each item, as the items were designed.
    label->setText(text + u'\n');
    label->resize(itemWidth(), label->height());
    label->setVisible(true);
    label->setLink(!link.isEmpty());
    label->setToolTip(link.isEmpty() ? QString() : u"Click here for more information"_s);
}

// Uses isHidden() because isVisible() is also false while the page around the panel is not shown,
// which would make filled items look absent.
NewsTicker::Items HomeNewsPanel::tickerItems() const
{
    NewsTicker::Items items;
    for (int i = 0; i < NewsTicker::kItems; ++i)
        items[i] = { !m_items[i]->isHidden(), m_items[i]->height() };
    return items;
}

// Sizes come first, because the stacking needs the heights that follow from the wrapped width. The
// first item's y is the anchor and is passed in as it stands. A panel 500 wide gives items of 485,
// set in by (500 - 485) / 2 = 7.
void HomeNewsPanel::LayoutNews()
{
    const int w = itemWidth();
    for (HomeLinkLabel *label : m_items)
        label->resize(w, label->heightForWidth(w));
    const NewsTicker::Tops tops = NewsTicker::Stack(m_items[0]->y(), tickerItems());
    const int left = (width() - w) / 2;
    for (int i = 0; i < NewsTicker::kItems; ++i)
        m_items[i]->move(left, tops[i]);
}

// The new interval applies to the wait after this move: long when the step asks for a pause, short
// otherwise.
void HomeNewsPanel::NewsMoverTimer()
{
    const NewsTicker::Step step = NewsTicker::Advance(m_items[0]->y(), tickerItems(), height());
    NewsMover->setInterval(step.pause ? m_pauseMs : m_stepMs);
    m_items[0]->move(m_items[0]->x(), step.firstTop);
    LayoutNews();
}

// A new width changes how the texts wrap and so their heights, which makes a fresh stacking
// necessary.
void HomeNewsPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    LayoutNews();
}
