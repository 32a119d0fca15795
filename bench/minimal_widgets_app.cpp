// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The smallest Qt Widgets program, the client's yardstick: a main window with a label, of the
// size the client's main window opens at (960 x 720), titled "Minimal", shown, ending once the
// label has been painted. Prints its resident memory at that moment.
#include "residentmemory.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>

namespace {

class QuitOnPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // exec() returns once the paint in progress is over.
        if (event->type() == QEvent::Paint)
            QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(960, 720);
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    window.setCentralWidget(label);
    QuitOnPaint quitOnPaint;
    label->installEventFilter(&quitOnPaint);
    window.show();
    app.exec();
    std::printf("resident memory: %ld KiB\n", ResidentKiB());
    return 0;
}
