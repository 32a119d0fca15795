// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QApplication>
#include <QString>

namespace studio {

inline constexpr char kStudioTitle[] = "TAVO Mocklane";

// The studio's application object: every event it delivers passes the error display, so a
// failure in a mouse, key or timer handler is shown and the program goes on.
class TpgStudioApplication : public QApplication
{
public:
    TpgStudioApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows a failure's text in a box captioned with the program's title. A failure raised while
// a box is already up (a paint behind the box) is not shown again.
void ShowStudioError(const QString &text);

// What the studio sets on its application before its window: texts from files and from the
// client shown as written (InertText).
void PrepareStudioApplication(QApplication &app);

// tavodesign's entry: the window on the command line's picture or project, the event loop,
// and at the end the hand-back's last duty.
int RunStudioProgram(int argc, char **argv);

} // namespace studio
