// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

class QApplication;
class QUrl;
class QVariant;

// Texts from the server, from files and from other users must never make the program open
// anything. Qt takes a text that looks like HTML for rich text, and rich text loads the
// pictures, style sheets and backgrounds it names, from local files and devices too (a FIFO
// blocks the window; /dev/zero reads until memory runs out). InertText closes both doors for
// the whole process:
// - no text document (labels, message boxes, tool tips, text views) loads a resource: each gets
//   an empty picture instead; only the program's compiled-in resources (qrc) still load;
// - a label that did not ask for rich text shows its text as written. A label that wants rich
//   text says so with setTextFormat(Qt::RichText) and escapes every text it did not write.
class InertText : public QObject
{
public:
    // Installs the guard on the application; a second call does nothing.
    static void install(QApplication &app);
    // What a document gets for url: nothing for a compiled-in resource (it loads as usual), an
    // empty picture for everything else.
    static QVariant resourceFor(const QUrl &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
