// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QLabel>
#include <QStringList>

// A plain text (a name, a link, a short body) that may be smaller than its text: what does not
// fit ends in "...", and the tool tip then shows the whole text before the label's own hint. A
// layout may shrink it to a few characters; it asks for its whole text when there is room.
// With word wrap on, the whole lines that fit its height show, the last ending in "...", never
// a line cut through.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    // The text does not fit and shows cut.
    bool isElided() const;
    // What the label shows.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The wrapped lines that fit, the last elided when text remains.
    QStringList wrappedLines() const;
};
