// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/fakeprompts.h"

FakePrompts::FakePrompts()
    : m_previous(Prompts::setInstance(this))
{
}

FakePrompts::~FakePrompts()
{
    Prompts::setInstance(m_previous);
}

void FakePrompts::message(Icon icon, const QString &caption, const QString &text, QWidget *)
{
    shown.append({icon == Icon::Warning ? QStringLiteral("warning") : QStringLiteral("information"),
                  caption, text});
}

bool FakePrompts::question(const QString &caption, const QString &text, QWidget *)
{
    shown.append({QStringLiteral("question"), caption, text});
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

bool FakePrompts::confirm(const QString &caption, const QString &text, QWidget *)
{
    shown.append({QStringLiteral("confirm"), caption, text});
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

Prompts::HideableResult FakePrompts::hideableMessage(const QString &caption, const QString &text,
                                                     bool yesNo)
{
    shown.append({QStringLiteral("hideable"), caption, text});
    if (!hideableAnswers.isEmpty())
        return hideableAnswers.dequeue();
    return {!yesNo, false};
}

bool FakePrompts::passwordCheck(const std::function<bool(const QString &)> &accept)
{
    shown.append({QStringLiteral("password"), QString(), QString()});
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
    shown.append({QStringLiteral("open"), caption, QString()});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePrompts::saveFileName(const QString &caption, const QString &, const QString &,
                                  QWidget *)
{
    shown.append({QStringLiteral("save"), caption, QString()});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}
