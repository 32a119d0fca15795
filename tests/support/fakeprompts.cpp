// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/fakeprompts.h"

#include <QPrinter>

// Stands in for the installed Prompts while it lives and puts the previous one back at its end. A
// prompt first passes through record(), then takes its answer from a queue, or falls back to a
// refusal or cancel when the queue is empty. Some queues serve several prompts, so a test must
// fill them in the order in which the prompts appear.
FakePrompts::FakePrompts()
    : m_previous(Prompts::setInstance(this))
{
}

FakePrompts::~FakePrompts()
{
    Prompts::setInstance(m_previous);
}

void FakePrompts::record(const Shown &entry)
{
    shown.append(entry);
    // Prompts record before they look at their queue, so this callback can still script the answer
    // to the very prompt it is told about.
    if (whenShown)
        whenShown(entry);
}

void FakePrompts::message(Icon icon, const QString &caption, const QString &text, QWidget *owner)
{
    record({ icon == Icon::Warning ? QStringLiteral("warning") : QStringLiteral("information"),
             caption, text, owner });
}

bool FakePrompts::question(const QString &caption, const QString &text, QWidget *,
                           Answer defaultAnswer)
{
    record({ QStringLiteral("question"), caption, text });
    questionDefaults.append(defaultAnswer);
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

Prompts::Reply FakePrompts::questionWithCancel(const QString &caption, const QString &text,
                                               QWidget *, Answer defaultAnswer)
{
    record({ QStringLiteral("question"), caption, text });
    questionDefaults.append(defaultAnswer);
    return replies.isEmpty() ? Reply::Cancel : replies.dequeue();
}

bool FakePrompts::confirm(const QString &caption, const QString &text, QWidget *)
{
    record({ QStringLiteral("confirm"), caption, text });
    // Shares the queue with question() but adds nothing to questionDefaults, so the two lists need
    // not line up.
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

Prompts::HideableResult FakePrompts::hideableMessage(const QString &caption, const QString &text,
                                                     bool yesNo)
{
    record({ QStringLiteral("hideable"), caption, text });
    if (!hideableAnswers.isEmpty())
        return hideableAnswers.dequeue();
    // Without a script a yes/no prompt gives {false, false} and a plain notice {true, false}.
    return {!yesNo, false};
}

bool FakePrompts::passwordCheck(const std::function<bool(const QString &)> &accept)
{
    record({ QStringLiteral("password"), QString(), QString() });
    // Passwords are used up as they are tried: "wrong", "Secret", "x" with "Secret" accepted makes
    // two attempts and leaves "x" for the next prompt.
    while (!passwords.isEmpty()) {
        ++passwordAttempts;
        if (accept(passwords.takeFirst()))
            return true;
    }
    return false;
}

QString FakePrompts::openFileName(const QString &caption, const QString &, const QString &,
                                  QWidget *)
{
    record({ QStringLiteral("open"), caption, QString() });
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePrompts::saveFileName(const QString &caption, const QString &, const QString &,
                                  QWidget *, bool)
{
    record({ QStringLiteral("save"), caption, QString() });
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePrompts::saveFileNameWithFilter(const QString &caption, const QString &folder,
                                            const QStringList &, int &filterIndex, QWidget *)
{
    record({ QStringLiteral("save"), caption, folder });
    // filterIndex carries the initial filter in and the choice out, so it is noted before being
    // overwritten.
    saveFilterIndexes.append(filterIndex);
    if (!filterChoices.isEmpty())
        filterIndex = filterChoices.dequeue();
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool FakePrompts::printDialog(QPrinter &printer, int minPage, int maxPage, QWidget *)
{
    record({ QStringLiteral("print"), QString(), QString() });
    printLimits.append({minPage, maxPage});
    if (printAnswers.isEmpty())
        return false;
    // A declined answer is used up too, and leaves the printer untouched.
    const PrintAnswer answer = printAnswers.dequeue();
    if (!answer.accepted)
        return false;
    if (!answer.outputFile.isEmpty()) {
        // Set explicitly, so that a file name without a .pdf ending still gives a PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.outputFile);
    }
    printer.setCopyCount(answer.copies);
    if (answer.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(answer.fromPage, answer.toPage);
    } else {
        // Clears a page range that an earlier dialog may have left on the same printer.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
    }
    return true;
}
