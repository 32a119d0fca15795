// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

// Every box, question and chooser that the programs show goes through the one Prompts service,
// so logic can report to the user without a screen and tests can script the answers
// (tests/support/fakeprompts.h). The program installs its implementation at start-up.
class Prompts
{
public:
    enum class Icon { Warning, Information };
    // The button of a question that Enter presses.
    enum class Answer { Yes, No };
    // The button a Yes/No/Cancel question was closed with (Cancel also for a closed window).
    enum class Reply { Yes, No, Cancel };

    struct HideableResult
    {
        bool answer = false;        // OK or Yes; false for No or a window closed without a button
        bool dontShowAgain = false; // state of "Don't show me this again" when the window closed
    };

    virtual ~Prompts();

    // A modal box with one OK button. owner, when given, is the window the box belongs to.
    virtual void message(Icon icon, const QString &caption, const QString &text,
                         QWidget *owner = nullptr) = 0;
    // A Yes/No question; true for Yes. Questions whose Yes loses or moves data preselect No.
    virtual bool question(const QString &caption, const QString &text, QWidget *owner = nullptr,
                          Answer defaultAnswer = Answer::Yes) = 0;
    // A Yes/No/Cancel question.
    virtual Reply questionWithCancel(const QString &caption, const QString &text,
                                     QWidget *owner = nullptr,
                                     Answer defaultAnswer = Answer::Yes) = 0;
    // An OK/Cancel confirmation; true for OK.
    virtual bool confirm(const QString &caption, const QString &text, QWidget *owner = nullptr) = 0;
    // A notice (yesNo false: one OK button) or question (Yes and No) with a
    // "Don't show me this again" box.
    virtual HideableResult hideableMessage(const QString &caption, const QString &text,
                                           bool yesNo) = 0;
    // Asks for a password until accept() takes one (true) or the user gives up (false).
    virtual bool passwordCheck(const std::function<bool(const QString &)> &accept) = 0;
    // File choosers; an empty result means cancelled.
    virtual QString openFileName(const QString &caption, const QString &folder,
                                 const QString &filter, QWidget *owner = nullptr) = 0;
    // askOverwrite false: the caller settles the final name first and asks itself.
    virtual QString saveFileName(const QString &caption, const QString &folder,
                                 const QString &filter, QWidget *owner = nullptr,
                                 bool askOverwrite = true) = 0;
    // The save chooser with a choice of filters (Qt form, "PDF Document (*.pdf)"); it asks
    // before overwriting a file. filterIndex (from 1) is the filter shown first and, on
    // return, the one the user chose. An empty result means cancelled.
    virtual QString saveFileNameWithFilter(const QString &caption, const QString &folder,
                                           const QStringList &filters, int &filterIndex,
                                           QWidget *owner = nullptr) = 0;
    // The print dialog: the user picks the printer, copies, collation and a page range
    // between minPage and maxPage, all of which are set on printer (fromPage() 0 for all
    // pages). False when cancelled.
    virtual bool printDialog(QPrinter &printer, int minPage, int maxPage,
                             QWidget *owner = nullptr) = 0;

    // The process's service. Using it before one is installed is a programming error.
    static Prompts &instance();
    // Installs a service (not owned); returns the previous one, so tests can restore it.
    static Prompts *setInstance(Prompts *prompts);
};
