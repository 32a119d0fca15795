// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The search form's recent-searches list over the lines of the product search history
// (newest first): a placeholder item, then the description (field 0) of every line.
inline constexpr char kHistoryPlaceholder[] = "-- Select Previous Search --";

// The lines of a history file; none when it is missing or cannot be read.
QList<QByteArray> ReadSearchHistoryLines(const QString &historyFile);

// The list's items: the placeholder, then one per line in file order.
QStringList HistoryListItems(const QList<QByteArray> &historyLines);

// The criteria line behind item n of the list (1 the newest); nullopt for the placeholder
// and for an item past the lines.
std::optional<QByteArray> HistoryEntryLine(const QList<QByteArray> &historyLines, int n);
