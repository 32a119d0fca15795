// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/widgetprompts.h"

// The update manager's boxes: Qt's standard ones, or, for the process tests, lines appended to
// a file ("warning|information <TAB> caption <TAB> text", line breaks of the text as "\n"), so
// a run never stops at a box nobody can click.
class UpdatePrompts : public WidgetPrompts
{
public:
    explicit UpdatePrompts(const QString &recordFile = QString());

    void message(Icon icon, const QString &caption, const QString &text,
                 QWidget *owner = nullptr) override;
    // The update manager asks nothing of these kinds.
    HideableResult hideableMessage(const QString &caption, const QString &text,
                                   bool yesNo) override;
    bool passwordCheck(const std::function<bool(const QString &)> &accept) override;

private:
    QString m_recordFile;
};
