// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/im/frmimchat.h"
#include "client/im/imsound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Records what would have been played; a sound lasts while sounding is set.
class RecordingPlayer : public IMSoundPlayer
{
public:
    void play(const QString &wavFile) override { plays << wavFile; }
    bool isPlaying(const QString &) const override { return sounding && !plays.isEmpty(); }
    QStringList plays;
    bool sounding = false;
};

// Records each conference window as it is shown, as "slot:call" or "slot:join": what the
// manager opened, whatever the window does afterwards.
class ChatWatcher : public QObject
{
public:
    ChatWatcher() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *chat = qobject_cast<TfrmIMChat *>(watched))
                opened << QStringLiteral("%1:%2")
                              .arg(chat->slot())
                              .arg(chat->isCaller() ? QStringLiteral("call")
                                                    : QStringLiteral("join"));
        }
        return false;
    }
    QStringList opened;
};

// Runs the events until done() holds or ms have passed; done()'s last answer.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Once a modal window of type Window is shown, hands it to act (the test's answer).
template<typename Window> void WhenModal(std::function<void(Window &)> act)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *window = qobject_cast<Window *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*window);
        }
    });
    timer->start(5);
}

// Runs the events for ms.
inline void RunEventsFor(int ms)
{
    WaitUntil([] { return false; }, ms);
}
