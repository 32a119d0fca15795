// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/forwardingprompts.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// Installed as the Prompts service while a step of the connect runs code that reports through
// boxes of its own (the update check, the update manager's start): notices (boxes with one OK
// button) are held back, so that one that ends the connect can be shown once the connect window
// is gone. Anything that asks the user shows the held notices first, so the order stays as given.
//
//   HeldNotices held;
//   if (!m_updates.run())
//       closingBoxes = held.release(); // shown by the caller after the window closed
class HeldNotices final : public ForwardingPrompts
{
public:
    HeldNotices();
    // Puts the previous service back and shows what is still held.
    ~HeldNotices() override;

    HeldNotices(const HeldNotices &) = delete;
    HeldNotices &operator=(const HeldNotices &) = delete;

    // Puts the previous service back; the held notices are shown (once) by the result, through
    // the service installed when it is called.
    std::function<void()> release();

    // Held until something asks the user or the holding ends.
    void message(Icon icon, const QString &caption, const QString &text,
                 QWidget *owner = nullptr) override;

private:
    struct Notice
    {
        Icon icon;
        QString caption;
        QString text;
        QPointer<QWidget> owner;
    };

    static void show(const QList<Notice> &notices, Prompts &prompts);
    // The previous service, once the notices held so far have gone to it.
    Prompts &target() override;

    Prompts *m_previous;
    bool m_installed = true;
    QList<Notice> m_held;
};
