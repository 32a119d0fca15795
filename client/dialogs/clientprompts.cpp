// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/clientprompts.h"

#include "client/dialogs/frminfomsghide.h"
#include "client/dialogs/frmpass.h"

#include <QApplication>

// Both windows open over the active window (the main window while the client runs), which
// centres them on it.
Prompts::HideableResult ClientPrompts::hideableMessage(const QString &caption, const QString &text,
                                                       bool yesNo)
{
    HideableResult result;
    TfrmInfoMsgHide form(QApplication::activeWindow(), result.answer, yesNo, result.dontShowAgain,
                         text, caption);
    form.exec();
    return result;
}

bool ClientPrompts::passwordCheck(const std::function<bool(const QString &)> &accept)
{
    bool passed = false;
    TfrmPass form(QApplication::activeWindow(), passed, accept);
    form.exec();
    return passed;
}
