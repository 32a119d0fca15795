// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// A person's name split for "File As" ("Last, First"): the trimmed name up to its last blank
// (all of it without one), and the word after it (empty without one).
inline QString NameWithoutLastWord(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.lastIndexOf(u' ');
    return blank < 0 ? trimmed : trimmed.left(blank).trimmed();
}

inline QString LastWordOfName(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.lastIndexOf(u' ');
    return blank < 0 ? QString() : trimmed.mid(blank + 1);
}
