// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/widgets/elidedlabel.h"

// A clickable text of the home page. It turns dark red and underlined while the mouse is over
// it, and back to its resting look when the mouse leaves; the look depends on where it stands.
// Texts are shown as plain text, whatever the server put into them; a one-line text that does not
// fit ends in "..." and shows whole in its hint.
class HomeLinkLabel : public ElidedLabel
{
    Q_OBJECT
public:
    enum class Look {
        List, // the lists' entries: black, plain at rest
        LinkRow, // the web links at the bottom: grey, plain at rest
        Navigation, // the services column: grey bold, bold also under the mouse
        News, // the news items: black, plain; only items with a link light up
    };

    // The hover colour, 0x341BB3 as a BGR colour value.
    static QColor hoverColor() { return QColor(0xB3, 0x1B, 0x34); }

    explicit HomeLinkLabel(Look look, const QString &text = QString(), QWidget *parent = nullptr);

    // The index of the entry in its list (the labels' Tag).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Whether the mouse lights the label up and shows the hand (on by default; news items
    // only with a link).
    bool isLink() const { return m_link; }
    void setLink(bool link);

    bool isHot() const { return m_hot; }

Q_SIGNALS:
    void clicked();
    void entered();
    void left();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyLook();

    Look m_look;
    int m_tag = 0;
    bool m_link = true;
    bool m_hot = false;
    bool m_pressed = false;
};
