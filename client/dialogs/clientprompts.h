// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/widgetprompts.h"

// The client's prompts: the standard boxes plus its own notice window (TfrmInfoMsgHide) and
// password check-point (TfrmPass).
class ClientPrompts : public WidgetPrompts
{
public:
    HideableResult hideableMessage(const QString &caption, const QString &text,
                                   bool yesNo) override;
    bool passwordCheck(const std::function<bool(const QString &)> &accept) override;
};
