// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homerecentlists.h"

#include "client/base/tabfields.h"
#include "client/session/searchhistory.h"
#include "common/win1252codec.h"
#include "platform/regularfile.h"
#include "platform/settingsstore.h"

using namespace Qt::StringLiterals;

namespace {

QString recentFileValue(const SettingsStore &store, int n)
{
    return store.readString(u"PresPublisher"_s, u"RecentFile"_s + QString::number(n), {});
}

// The name after the last folder separator; the stored paths may be Windows paths.
QString fileNamePart(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

} // namespace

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

RecentPresentation ReadRecentPresentation(const SettingsStore &store, int n)
{
    // The path is kept exactly as stored; only the item id goes through the field reader.
    const QString value = recentFileValue(store, n);
    return { value.section(u'\t', 0, 0), GetTabFieldInt(Win1252Codec::fromUnicode(value), 1) };
}

QList<RecentPresentationLabel>
ReadRecentPresentations(const SettingsStore &store,
                        const std::function<bool(const QString &)> &fileExists)
{
    QList<RecentPresentationLabel> labels;
    for (int n = 1; n <= kRecentListSize; ++n) {
        const QString value = recentFileValue(store, n);
        if (value.isEmpty())
            continue;
        const RecentPresentation entry = ReadRecentPresentation(store, n);
        if (entry.itemId > 0 || fileExists(value))
            labels.append({ n, fileNamePart(entry.path) });
    }
    return labels;
}

QString ListLabelText(const QString &text)
{
    return u"\u00BB "_s + text;
}
