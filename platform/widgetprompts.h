// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/prompts.h"

// The boxes and choosers of Prompts with Qt's standard dialogs. Each program completes it
// with its own notice and password windows.
class WidgetPrompts : public Prompts
{
public:
    void message(Icon icon, const QString &caption, const QString &text,
                 QWidget *owner = nullptr) override;
    bool question(const QString &caption, const QString &text, QWidget *owner = nullptr,
                  Answer defaultAnswer = Answer::Yes) override;
    Reply questionWithCancel(const QString &caption, const QString &text, QWidget *owner = nullptr,
                             Answer defaultAnswer = Answer::Yes) override;
    bool confirm(const QString &caption, const QString &text, QWidget *owner = nullptr) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner = nullptr) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner = nullptr, bool askOverwrite = true) override;
    QString saveFileNameWithFilter(const QString &caption, const QString &folder,
                                   const QStringList &filters, int &filterIndex,
                                   QWidget *owner = nullptr) override;
    bool printDialog(QPrinter &printer, int minPage, int maxPage,
                     QWidget *owner = nullptr) override;

    // The window a box or chooser is shown over: owner's window, else the active one. A box
    // blocks every window of the program, so it never goes with one that is hidden or
    // minimised (a minimised window takes the boxes it owns out of sight with it): then it is
    // shown over another window on screen, or alone when none is.
    static QWidget *parentFor(QWidget *owner);
};
