// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/messageboxes.h"

#include "platform/prompts.h"

#include <QPointer>
#include <QWidget>

namespace {

// Sends the client's boxes to the shared Prompts instance, with warning and information texts
// first shortened by FitBoxText. The main window is held in a QPointer, which turns null when the
// window is destroyed, so MainBoxOwner gives no dangling pointer. The box functions pass on just
// the owner they are given and do not fall back on that window.
QPointer<QWidget> &mainBoxOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

} // namespace

void SetMainBoxOwner(QWidget *window)
{
    mainBoxOwner() = window;
}

QWidget *MainBoxOwner()
{
    return mainBoxOwner();
}

QString FitBoxText(const QString &text)
{
    qsizetype end = qMin<qsizetype>(text.size(), MaxBoxTextChars);
    qsizetype lineEnd = -1;
    for (int line = 0; line < MaxBoxTextLines; ++line) {
        lineEnd = text.indexOf(u'\n', lineEnd + 1);
        if (lineEnd < 0 || lineEnd >= end)
            break;
        // The 25th line break becomes the end, so 26 lines show as 25; the '\r' of a CR LF pair is
        // cut with it.
        if (line == MaxBoxTextLines - 1)
            end = lineEnd > 0 && text[lineEnd - 1] == u'\r' ? lineEnd - 1 : lineEnd;
    }
    if (end == text.size())
        return text;
    // Blanks alone beyond the cut are no loss worth the dots.
    if (QStringView(text).sliced(end).trimmed().isEmpty())
        return text.left(end);
    return text.left(end) + QStringLiteral("...");
}

void ShowWarningBox(const QString &caption, const QString &text, QWidget *owner)
{
    Prompts::instance().message(Prompts::Icon::Warning, caption, FitBoxText(text), owner);
}

void ShowInfoBox(const QString &caption, const QString &text, QWidget *owner)
{
    Prompts::instance().message(Prompts::Icon::Information, caption, FitBoxText(text), owner);
}

QString LostReplyText(const QString &sent, const QString &outcome, const QString &lookFirst)
{
    // One arg call with all three texts fills the places in a single pass, so a "%2" inside sent
    // stays as it is.
    return QStringLiteral("The connection was lost after %1 was sent, so it may have %2.  %3")
        .arg(sent, outcome, lookFirst);
}

bool ShowHideableMessage(const QString &caption, const QString &text, bool &hideFlag, bool yesNo)
{
    if (hideFlag)
        return true;
    const Prompts::HideableResult result
        = Prompts::instance().hideableMessage(caption, text, yesNo);
    hideFlag = result.dontShowAgain;
    return result.answer;
}
