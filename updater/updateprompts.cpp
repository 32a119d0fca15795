// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updateprompts.h"

#include <QFile>

// Turns the update's messages into boxes through WidgetPrompts or, when a record file is named,
// into lines of that file; the two other kinds of prompt return at once.
UpdatePrompts::UpdatePrompts(const QString &recordFile)
    : m_recordFile(recordFile)
{ }

void UpdatePrompts::message(Icon icon, const QString &caption, const QString &text, QWidget *owner)
{
    if (m_recordFile.isEmpty()) {
        WidgetPrompts::message(icon, caption, text, owner);
        return;
    }
    QFile file(m_recordFile);
    // A record file that cannot be opened drops the message, and the run goes on without it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line
        = (icon == Icon::Warning ? QStringLiteral("warning") : QStringLiteral("information"))
        + u'\t' + caption + u'\t' + QString(text).replace(u'\n', QStringLiteral("\\n")) + u'\n';
    file.write(line.toUtf8());
}

Prompts::HideableResult UpdatePrompts::hideableMessage(const QString &, const QString &, bool)
{
    return {};
}

bool UpdatePrompts::passwordCheck(const std::function<bool(const QString &)> &)
{
    return false;
}
