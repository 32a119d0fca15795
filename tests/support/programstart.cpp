// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/programstart.h"

#include "platform/inerttext.h"
#include "tests/support/privatefolders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Long enough for a start under the sanitizers on a loaded machine.
constexpr int kLimitMs = 120'000;

// The run under way: the application the program makes calls watch() as it is made.
ProgramStart *current = nullptr;

class StartWatch : public QObject
{
public:
    explicit StartWatch(QCoreApplication *app)
        : QObject(app)
        , m_deadline(kLimitMs)
    {
        app->installEventFilter(this);
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &StartWatch::poll);
        poll->start(20);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !current->windowShown) {
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow()) {
                current->windowShown = true;
                current->firstWindow = widget->windowTitle();
                current->textsPlainBeforeFirstWindow
                    = InertText::installed(*QCoreApplication::instance()) != nullptr;
            }
        }
        return false;
    }

private:
    void poll()
    {
        const bool late = m_deadline.hasExpired();
        if (late && !current->timedOut) {
            current->timedOut = true;
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        }
        if (!late && (!current->windowShown || QApplication::activeModalWidget()))
            return;
        // Only the program's own loop ends the start: a quit asked for before it runs, or
        // from a local loop of the start, goes nowhere or ends only that loop, so it is asked
        // again until the start function returns.
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(late ? 1 : 0);
    }

    QDeadlineTimer m_deadline;
};

void watch()
{
    if (current)
        new StartWatch(QCoreApplication::instance());
}

} // namespace

ProgramStart RunProgramStart(const std::function<int(int &, char **)> &start,
                             const QStringList &arguments)
{
    static const bool added = [] {
        qAddPreRoutine(watch);
        return true;
    }();
    Q_UNUSED(added);
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the program makes its own application";

    ProgramStart run;
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(arguments.size());

    current = &run;
    run.result = start(argc, argv.data());
    current = nullptr;
    return run;
}
