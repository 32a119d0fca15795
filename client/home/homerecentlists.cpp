// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homerecentlists.h"

#include "client/base/tabfields.h"
#include "client/session/searchhistory.h"
#include "common/win1252codec.h"
#include "platform/regularfile.h"

using namespace Qt::StringLiterals;

std::optional<QStringList> ReadRecentSearches(const QString &historyFile)
{
    // Only the lines shown are read; a pipe or folder in the file's place is not opened.
    const RegularFile::Lines read
        = RegularFile::readLines(historyFile, kRecentListSize, kSearchHistoryMaxBytes);
    if (read.status == RegularFile::Status::Missing)
        return std::nullopt;
    QStringList descriptions;
    for (const QByteArray &line : read.lines)
        descriptions << Win1252Codec::toUnicode(GetTabField(line, 0));
    return descriptions;
}

QString ListLabelText(const QString &text)
{
    return u"\u00BB "_s + text;
}
