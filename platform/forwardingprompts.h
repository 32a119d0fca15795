// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/prompts.h"

// A Prompts that passes every box, question and chooser on to the service target() gives.
// Decorators derive from it and say only what they do before something is shown (target()) or
// instead of showing it (an override of that one call), so a call added to Prompts is passed on
// by all of them at once.
class ForwardingPrompts : public Prompts
{
public:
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

protected:
    // The service the next call goes to; called once per call, just before it is passed on.
    virtual Prompts &target() = 0;
};
