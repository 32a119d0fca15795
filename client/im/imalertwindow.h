// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

// The desktop alert of the manager's invitations: a frameless window that stays on top at the
// bottom right of the screen, fades in, and shows one message at a time with a pager
// ("2 of 3"), Previous and Next, Close (hides it, the messages stay) and Delete (shown only
// while more than one message is held). Each message is rich text and carries a tag, the
// conference id; a click on its link or text reports the message shown. It hides itself
// after its display time unless the pointer rests on it.
class IMAlertWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DisplayTimeMs = 600000;
    static constexpr int AlphaFrom = 100;
    static constexpr int AlphaTo = 230;

    explicit IMAlertWindow(QWidget *owner = nullptr);

    void addMessage(const QString &html, int tag);
    int count() const { return int(m_messages.size()); }
    int tag(int index) const;
    QString html(int index) const;
    // The message shown, from 0; -1 when none is held.
    int activeIndex() const { return m_active; }
    void setActiveIndex(int index);
    // Removes the message; the window hides when none is left.
    void deleteMessage(int index);
    // The first message with the tag; -1 when none.
    int indexOfTag(int tag) const;

    // "n of m".
    QString positionText() const;
    bool deleteButtonShown() const;

    // Shows the window at the bottom right of the screen, fading in, for the display time.
    void showAlert();

    // The parts tests press.
    QToolButton *nextButton() const { return m_next; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *closeButton() const { return m_close; }
    QToolButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    // The user clicked the message shown (its index when clicked).
    void messageClicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Message
    {
        QString html;
        int tag = 0;
    };

    void refresh();
    void fadeStep();

    QList<Message> m_messages;
    int m_active = -1;
    QLabel *m_text = nullptr;
    QLabel *m_position = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_close = nullptr;
    QToolButton *m_delete = nullptr;
    QTimer m_fade;
    QTimer m_display;
    int m_alpha = AlphaFrom;
};
