// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/prompts.h"

class DelayedProgress;

// The prompts of work under a DelayedProgress: every box, question and chooser closes the
// progress window first and then goes to prompts, so none opens beside a window saying the work
// goes on. A later step of the work opens the window again.
//
//   DelayedProgress progress(QStringLiteral("Opening Presentation"), window);
//   ProgressClosingPrompts told(progress, Prompts::instance());
//   ReadSomething(path, told, [&](qint64 done, qint64 total) {
//       progress.step(QStringLiteral("Reading the file"), done, total);
//   });
class ProgressClosingPrompts : public Prompts
{
public:
    ProgressClosingPrompts(DelayedProgress &progress, Prompts &prompts);

    void message(Icon icon, const QString &caption, const QString &text,
                 QWidget *owner = nullptr) override;
    bool question(const QString &caption, const QString &text, QWidget *owner = nullptr,
                  Answer defaultAnswer = Answer::Yes) override;
    Reply questionWithCancel(const QString &caption, const QString &text, QWidget *owner = nullptr,
                             Answer defaultAnswer = Answer::Yes) override;
    bool confirm(const QString &caption, const QString &text, QWidget *owner = nullptr) override;
    HideableResult hideableMessage(const QString &caption, const QString &text,
                                   bool yesNo) override;
    bool passwordCheck(const std::function<bool(const QString &)> &accept) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner = nullptr) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner = nullptr, bool askOverwrite = true) override;
    QString saveFileNameWithFilter(const QString &caption, const QString &folder,
                                   const QStringList &filters, int &filterIndex,
                                   QWidget *owner = nullptr) override;
    bool printDialog(QPrinter &printer, int minPage, int maxPage,
                     QWidget *owner = nullptr) override;

private:
    // The window goes before anything is shown.
    Prompts &shown();

    DelayedProgress &m_progress;
    Prompts &m_prompts;
};
