// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/progressclosingprompts.h"

#include "client/widgets/delayedprogress.h"

ProgressClosingPrompts::ProgressClosingPrompts(DelayedProgress &progress, Prompts &prompts)
    : m_progress(progress)
    , m_prompts(prompts)
{ }

Prompts &ProgressClosingPrompts::shown()
{
    m_progress.close();
    return m_prompts;
}

void ProgressClosingPrompts::message(Icon icon, const QString &caption, const QString &text,
                                     QWidget *owner)
{
    shown().message(icon, caption, text, owner);
}

bool ProgressClosingPrompts::question(const QString &caption, const QString &text, QWidget *owner,
                                      Answer defaultAnswer)
{
    return shown().question(caption, text, owner, defaultAnswer);
}

Prompts::Reply ProgressClosingPrompts::questionWithCancel(const QString &caption,
                                                          const QString &text, QWidget *owner,
                                                          Answer defaultAnswer)
{
    return shown().questionWithCancel(caption, text, owner, defaultAnswer);
}

bool ProgressClosingPrompts::confirm(const QString &caption, const QString &text, QWidget *owner)
{
    return shown().confirm(caption, text, owner);
}

Prompts::HideableResult ProgressClosingPrompts::hideableMessage(const QString &caption,
                                                                const QString &text, bool yesNo)
{
    return shown().hideableMessage(caption, text, yesNo);
}

bool ProgressClosingPrompts::passwordCheck(const std::function<bool(const QString &)> &accept)
{
    return shown().passwordCheck(accept);
}

QString ProgressClosingPrompts::openFileName(const QString &caption, const QString &folder,
                                             const QString &filter, QWidget *owner)
{
    return shown().openFileName(caption, folder, filter, owner);
}

QString ProgressClosingPrompts::saveFileName(const QString &caption, const QString &folder,
                                             const QString &filter, QWidget *owner,
                                             bool askOverwrite)
{
    return shown().saveFileName(caption, folder, filter, owner, askOverwrite);
}

QString ProgressClosingPrompts::saveFileNameWithFilter(const QString &caption,
                                                       const QString &folder,
                                                       const QStringList &filters, int &filterIndex,
                                                       QWidget *owner)
{
    return shown().saveFileNameWithFilter(caption, folder, filters, filterIndex, owner);
}

bool ProgressClosingPrompts::printDialog(QPrinter &printer, int minPage, int maxPage,
                                         QWidget *owner)
{
    return shown().printDialog(printer, minPage, maxPage, owner);
}
