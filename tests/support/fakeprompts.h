// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QPair>
#include <QQueue>
#include <QStringList>

#include <functional>

// A scriptable Prompts for tests: records what would have been shown and answers from
// queues. An unscripted question answers No, an unscripted notice OK, an unscripted password
// prompt gives up, an unscripted chooser is cancelled.
//
//   FakePrompts prompts;               // installs itself, restores the previous one at exit
//   prompts.passwords << "wrong" << "Secret";
//   EXPECT_TRUE(RequireFeaturePassword(...));
//   EXPECT_EQ(prompts.shown.size(), 1);
class FakePrompts : public Prompts
{
public:
    struct Shown
    {
        // "warning", "information", "question", "confirm", "hideable", "password", "open",
        // "save", "print"
        QString kind;
        QString caption;
        QString text;
        // The window a notice was given for (message only).
        QWidget *owner = nullptr;
    };
    // The print dialog's answer: accepted or cancelled, the page range (0 for all pages), the
    // copies and, when not empty, a PDF file the printer writes to instead of a real printer.
    struct PrintAnswer
    {
        bool accepted = true;
        int fromPage = 0;
        int toPage = 0;
        int copies = 1;
        QString outputFile;
    };

    FakePrompts();
    ~FakePrompts() override;

    void message(Icon icon, const QString &caption, const QString &text,
                 QWidget *owner = nullptr) override;
    // Answers from questionAnswers; the preselected button of each is kept in questionDefaults.
    bool question(const QString &caption, const QString &text, QWidget *owner = nullptr,
                  Answer defaultAnswer = Answer::Yes) override;
    // Answers from replies (unscripted: Cancel); the preselected button goes to
    // questionDefaults, the shown entry's kind is "question".
    Reply questionWithCancel(const QString &caption, const QString &text, QWidget *owner = nullptr,
                             Answer defaultAnswer = Answer::Yes) override;
    // Answers from questionAnswers too.
    bool confirm(const QString &caption, const QString &text, QWidget *owner = nullptr) override;
    HideableResult hideableMessage(const QString &caption, const QString &text,
                                   bool yesNo) override;
    bool passwordCheck(const std::function<bool(const QString &)> &accept) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner = nullptr) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter,
                         QWidget *owner = nullptr, bool askOverwrite = true) override;
    // Answers from fileNames; the chosen filter from filterChoices (the initial one when
    // none is scripted). The initial filter of each call is kept in saveFilterIndexes, the
    // proposed name (or folder) as the shown entry's text.
    QString saveFileNameWithFilter(const QString &caption, const QString &folder,
                                   const QStringList &filters, int &filterIndex,
                                   QWidget *owner = nullptr) override;
    // Answers from printAnswers; unscripted, the dialog is cancelled. The page limits of each
    // call are kept in printLimits.
    bool printDialog(QPrinter &printer, int minPage, int maxPage,
                     QWidget *owner = nullptr) override;

    QList<Shown> shown;
    // Called as each entry is recorded, before it is answered: the screen as the user would
    // see it then.
    std::function<void(const Shown &entry)> whenShown;
    QQueue<bool> questionAnswers;
    QList<Answer> questionDefaults;
    QQueue<Reply> replies;
    QQueue<HideableResult> hideableAnswers;
    // Typed in turn until one is accepted; when they run out the user cancels.
    QStringList passwords;
    int passwordAttempts = 0;
    QQueue<QString> fileNames;
    QQueue<int> filterChoices;
    QList<int> saveFilterIndexes;
    QQueue<PrintAnswer> printAnswers;
    QList<QPair<int, int>> printLimits;

private:
    void record(const Shown &entry);

    Prompts *m_previous;
};
