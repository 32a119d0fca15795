// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SettingsStore;

// What the home page's recent lists show: the user's last product searches (from his search
// history file) and the presentations the presentation publisher opened last (from its
// "PresPublisher" values "RecentFile1" to "RecentFile5").

inline constexpr int kRecentListSize = 5;

// The descriptions (field 0) of the first five lines of a search history file, newest first;
// nullopt when the file does not exist.
std::optional<QStringList> ReadRecentSearches(const QString &historyFile);

// One "RecentFile<n>" value: a file path, or "PC:" + Project Center path + tab + item id.
struct RecentPresentation
{
    QString path; // field 0
    int itemId = 0; // field 1
};
RecentPresentation ReadRecentPresentation(const SettingsStore &store, int n);

// A recent presentation to list: the n of its "RecentFile<n>" value and the file name shown.
struct RecentPresentationLabel
{
    int tag = 0;
    QString name;
};
// The entries worth listing, in order: not empty, and either a Project Center item (an item
// id above 0) or a file that exists (fileExists is asked with the whole value).
QList<RecentPresentationLabel>
ReadRecentPresentations(const SettingsStore &store,
                        const std::function<bool(const QString &)> &fileExists);

// The caption of a list entry: "» " and the text.
QString ListLabelText(const QString &text);
