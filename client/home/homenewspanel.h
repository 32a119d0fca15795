// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/home/newsticker.h"

#include <QFrame>
#include <QString>

#include <array>

class HomeLinkLabel;
class QTimer;

// The home page's "Information Center": ten news items scrolling up a white panel (Panel4),
// pausing whenever an item reaches the reading line. The mouse over an item stops the ticker;
// clicking an item with a link asks for the link to be opened.
class HomeNewsPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kPauseMs = 5000;
    static constexpr int kStepMs = 100;

    explicit HomeNewsPanel(QWidget *parent = nullptr);

    // Tests shorten the pause on an item and the scroll step.
    void setIntervals(int pauseMs, int stepMs);

    // One item: a non-empty text is shown (with the hand and hint when it has a link); an
    // empty one hides the item.
    void SetNewsLabel(int index, const QString &text, const QString &link);
    // Sizes every item to the panel's width and stacks them below the first.
    void LayoutNews();
    // One tick of the ticker (NewsMover).
    void NewsMoverTimer();

    HomeLinkLabel *item(int index) const { return m_items[index]; }
    QString link(int index) const { return m_links[index]; }
    QTimer *mover() const { return NewsMover; }

Q_SIGNALS:
    void linkClicked(const QString &link);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    NewsTicker::Items tickerItems() const;
    int itemWidth() const;

    std::array<HomeLinkLabel *, NewsTicker::kItems> m_items {};
    std::array<QString, NewsTicker::kItems> m_links;
    QTimer *NewsMover;
    int m_pauseMs = kPauseMs;
    int m_stepMs = kStepMs;
};
