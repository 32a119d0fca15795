// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>

#include <functional>

class SettingsStore;

// The presentations opened or saved last, newest first: the values "RecentFile1" to
// "RecentFile5" of the section "PresPublisher". The publisher writes them and lists them in
// its File menu; the home page lists them too.

inline constexpr int kRecentPresentationCount = 5;

// One "RecentFile<n>" value: a file path, or "PC:" + Project Center path + tab + item id.
struct RecentPresentation
{
    QString path; // field 0
    int itemId = 0; // field 1
};
RecentPresentation ReadRecentPresentation(const SettingsStore &store, int n);

// The value of a presentation kept in the Project Center.
QString ProjectCenterRecentEntry(const QString &projectCenterPath, int itemId);

// Puts entry first; the other non-empty values follow in their order, the one equal to entry
// (exactly) left out, and the fifth drops off.
void AddRecentPresentation(SettingsStore &store, const QString &entry);

// A recent presentation to list: the n of its "RecentFile<n>" value and the file name shown.
struct RecentPresentationLabel
{
    int tag = 0;
    QString name;
};
// The entries worth listing, in order: not empty, and either a Project Center item (an item
// id above 0) or a file that exists (fileExists is asked with the path).
QList<RecentPresentationLabel>
ReadRecentPresentations(const SettingsStore &store,
                        const std::function<bool(const QString &)> &fileExists);
