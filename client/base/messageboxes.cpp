// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/messageboxes.h"

#include "platform/prompts.h"

void ShowWarningBox(const QString &caption, const QString &text, QWidget *owner)
{
    Prompts::instance().message(Prompts::Icon::Warning, caption, text, owner);
}

void ShowInfoBox(const QString &caption, const QString &text, QWidget *owner)
{
    Prompts::instance().message(Prompts::Icon::Information, caption, text, owner);
}

bool ShowHideableMessage(const QString &caption, const QString &text, bool &hideFlag, bool yesNo)
{
    if (hideFlag)
        return true;
    const Prompts::HideableResult result
        = Prompts::instance().hideableMessage(caption, text, yesNo);
    hideFlag = result.dontShowAgain;
    return result.answer;
}
