// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>
#include <QWidget>

// The client's image control: one picture (its bitmap), drawn stretched over the whole
// control, or, when proportional, as large as fits with its own shape, centred. Unlike a
// QLabel it draws the same whether enabled or not, so an advertisement that is not clickable
// (disabled) is not greyed out. Its preferred size is the picture's.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    const QImage &bitmap() const { return m_bitmap; }
    void setBitmap(const QImage &bitmap);
    // No picture: the control draws nothing.
    void clear();
    bool isEmpty() const { return m_bitmap.isNull(); }
    // A box of a fixed size that pictures of other shapes come into (an advertisement's)
    // keeps them undistorted.
    void setProportional(bool on);
    // Where the picture is drawn.
    QRect pictureRect() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // A left click released over the control while it is enabled.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_bitmap;
    bool m_proportional = false;
    bool m_pressed = false;
};
