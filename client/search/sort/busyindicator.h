// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QTimer;

// A ring of spokes whose bright one goes round while the widget is shown: the sign that a
// long step (a sort) is still working. One step per interval; it moves only while the event
// loop turns, so a stalled caller shows as a still ring.
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget *parent = nullptr);

    void setInterval(int ms);
    int step() const { return m_step; }

    static constexpr int Spokes = 12;

    QSize sizeHint() const override { return { 48, 48 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    int m_step = 0;
};
