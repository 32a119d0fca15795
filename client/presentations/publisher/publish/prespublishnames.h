// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// The names publishing derives from what the user typed.

// The attachment's name without its extension: the trimmed text, a typed ".pdf", ".doc" or
// ".jpg" cut off, "presentation" when empty. Empty (refused) when the name holds a character
// a file name may not hold, or a point.
QString PresAttachmentName(const QString &typed);

// The mail's subject: the presentation's title, "Promotional Products" without one. A
// subject longer than the mail program takes (199 characters) is cut at the last word that
// fits, or at 199 when a single word is longer.
QString PresEmailSubject(const QString &title);
inline constexpr int kPresEmailSubjectMax = 199;

// The web pages' name (letters and digits of the typed name, "presentation" without any)
// and the main file's name: name.pdf, name.html, or name1.html for one page per file.
struct PresWebNames
{
    QString name;
    QString mainFile;
};
PresWebNames PresWebFileNames(const QString &typed, bool pdf, bool separatePages);

// True for an http or https address with a host: the only links the publisher opens.
bool IsPresWebLink(const QString &link);
