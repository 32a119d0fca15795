// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

class QApplication;
class QCoreApplication;

// Texts from the server, from files and from other users must never make the program open
// anything. Qt takes a text that looks like HTML for rich text, and rich text loads the
// pictures and style sheets it names, from local files and devices too (a FIFO blocks the
// window; /dev/zero reads until memory runs out), as soon as the text is set. So a label that
// shows such a text is made plain (setTextFormat(Qt::PlainText)) before its first text, and the
// boxes of the prompts service are plain. InertText keeps the rest from drifting back: every
// label still in Qt's automatic format when it is first shown becomes plain, so a text set
// later shows as written and loads nothing. A label that wants rich text (a link) says so with
// setTextFormat(Qt::RichText) and escapes every text it did not write.
class InertText : public QObject
{
public:
    // Installs the guard on the application; a second call does nothing.
    static void install(QApplication &app);
    // The guard installed on app, or null. Deleting it takes it off (tests that must run
    // without it).
    static QObject *installed(const QCoreApplication &app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
