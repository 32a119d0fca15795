// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/forwardingprompts.h"

// Passes the calls overridden here on to the service that target() returns, and hands its answer
// back as it is. target() is asked anew for each call, so a derived class can act just before
// something is shown, or choose another receiver from one call to the next. Neither the service
// nor an answer is kept.
void ForwardingPrompts::message(Icon icon, const QString &caption, const QString &text,
                                QWidget *owner)
{
    target().message(icon, caption, text, owner);
}

bool ForwardingPrompts::question(const QString &caption, const QString &text, QWidget *owner,
                                 Answer defaultAnswer)
{
    // defaultAnswer is passed explicitly, since a default argument would come from the declaration
    // in Prompts and not from the caller's choice.
    return target().question(caption, text, owner, defaultAnswer);
}

Prompts::Reply ForwardingPrompts::questionWithCancel(const QString &caption, const QString &text,
                                                     QWidget *owner, Answer defaultAnswer)
{
    return target().questionWithCancel(caption, text, owner, defaultAnswer);
}

bool ForwardingPrompts::confirm(const QString &caption, const QString &text, QWidget *owner)
{
    return target().confirm(caption, text, owner);
}

Prompts::HideableResult ForwardingPrompts::hideableMessage(const QString &caption,
                                                           const QString &text, bool yesNo)
{
    return target().hideableMessage(caption, text, yesNo);
}

bool ForwardingPrompts::passwordCheck(const std::function<bool(const QString &)> &accept)
{
    // accept is not called here; the target decides when to try a password with it.
    return target().passwordCheck(accept);
}

QString ForwardingPrompts::openFileName(const QString &caption, const QString &folder,
                                        const QString &filter, QWidget *owner)
{
    return target().openFileName(caption, folder, filter, owner);
}

QString ForwardingPrompts::saveFileName(const QString &caption, const QString &folder,
                                        const QString &filter, QWidget *owner, bool askOverwrite)
{
    return target().saveFileName(caption, folder, filter, owner, askOverwrite);
}

QString ForwardingPrompts::saveFileNameWithFilter(const QString &caption, const QString &folder,
                                                  const QStringList &filters, int &filterIndex,
                                                  QWidget *owner)
{
    // filterIndex is the caller's own variable, so a choice the target writes to it reaches the
    // caller.
    return target().saveFileNameWithFilter(caption, folder, filters, filterIndex, owner);
}

bool ForwardingPrompts::printDialog(QPrinter &printer, int minPage, int maxPage, QWidget *owner)
{
    // The printer is handed on by reference too, so settings made by the target land in the
    // caller's object.
    return target().printDialog(printer, minPage, maxPage, owner);
}
