// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the home page's recent lists show: the user's last product searches (from his search
// history file) and the presentations the presentation publisher opened last
// (client/services/recentpresentations.h).

inline constexpr int kRecentListSize = 5;

// The descriptions (field 0) of the first five lines of a search history file, newest first;
// nullopt when the file does not exist.
std::optional<QStringList> ReadRecentSearches(const QString &historyFile);

// The caption of a list entry: "» " and the text.
QString ListLabelText(const QString &text);
