// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchhistorylist.h"

#include "client/base/tabfields.h"
#include "client/session/searchhistory.h"
#include "common/win1252codec.h"
#include "platform/regularfile.h"

// Reads the search history file into lines, builds the pick list's items from them and maps a
// picked item back to its line, the placeholder at index 0 shifting the lines by one.
QList<QByteArray> ReadSearchHistoryLines(const QString &historyFile)
{
    const RegularFile::Lines read
        = RegularFile::readLines(historyFile, kSearchHistorySize, kSearchHistoryMaxBytes);
    return read.status == RegularFile::Status::Opened ? read.lines : QList<QByteArray>();
}

QStringList HistoryListItems(const QList<QByteArray> &historyLines)
{
    QStringList items { QString::fromLatin1(kHistoryPlaceholder) };
    for (const QByteArray &line : historyLines)
        items.append(Win1252Codec::toUnicode(GetTabField(line, 0)));
    return items;
}

std::optional<QByteArray> HistoryEntryLine(const QList<QByteArray> &historyLines, int n)
{
    if (n < 1 || n > historyLines.size())
        return std::nullopt;
    return historyLines.at(n - 1);
}
