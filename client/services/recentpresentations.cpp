// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/recentpresentations.h"

#include "client/base/tabfields.h"
#include "common/win1252codec.h"
#include "platform/settingsstore.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"PresPublisher"_s;
const QString kProjectCenterPrefix = u"PC:"_s;

QString valueName(int n)
{
    return u"RecentFile"_s + QString::number(n);
}

QString recentFileValue(const SettingsStore &store, int n)
{
    return store.readString(kSection, valueName(n), {});
}

// The name after the last folder separator; the stored paths may be Windows paths, and a
// Project Center path without a folder is its text after "PC:".
QString fileNamePart(const QString &path)
{
    qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (cut < 0 && path.startsWith(kProjectCenterPrefix))
        cut = kProjectCenterPrefix.size() - 1;
    return path.mid(cut + 1);
}

} // namespace

RecentPresentation ReadRecentPresentation(const SettingsStore &store, int n)
{
    // The path is kept exactly as stored; only the item id goes through the field reader.
    const QString value = recentFileValue(store, n);
    return { value.section(u'\t', 0, 0), GetTabFieldInt(Win1252Codec::fromUnicode(value), 1) };
}

QString ProjectCenterRecentEntry(const QString &projectCenterPath, int itemId)
{
    return kProjectCenterPrefix + projectCenterPath + u'\t' + QString::number(itemId);
}

void AddRecentPresentation(SettingsStore &store, const QString &entry)
{
    QStringList kept;
    for (int n = 1; n <= kRecentPresentationCount; ++n) {
        const QString value = recentFileValue(store, n);
        if (!value.isEmpty() && value != entry)
            kept << value;
    }
    store.writeString(kSection, valueName(1), entry);
    for (int n = 2; n <= kRecentPresentationCount; ++n)
        store.writeString(kSection, valueName(n), kept.value(n - 2));
}

QList<RecentPresentationLabel>
ReadRecentPresentations(const SettingsStore &store,
                        const std::function<bool(const QString &)> &fileExists)
{
    QList<RecentPresentationLabel> labels;
    for (int n = 1; n <= kRecentPresentationCount; ++n) {
        if (recentFileValue(store, n).isEmpty())
            continue;
        const RecentPresentation entry = ReadRecentPresentation(store, n);
        if (entry.itemId > 0 || fileExists(entry.path))
            labels.append({ n, fileNamePart(entry.path) });
    }
    return labels;
}
