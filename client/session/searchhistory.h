// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

// The search history files of the current login, in the per-user Data folder: the last product
// searches (one search criteria line each), the default product search, and the last supplier
// searches (search type, tab, searched text). Histories list the newest first, hold at most 25
// lines and no two equal ones. The files are 8-bit text, each line ended by CR LF; a missing
// file is an empty history.
//
// The names start with the login key: the Login ID after its first ':' (a company prefix),
// reduced to letters and digits, so "ACME:j.smith" keeps "jsmith_SrchHistory.dat".

QString SearchHistoryFileName();
QString DefaultSearchFileName();
QString SupplierSearchHistoryFileName();

inline constexpr int kSearchHistorySize = 25;
// How much of a history file is read at most: its lines are a few hundred bytes long.
inline constexpr qint64 kSearchHistoryMaxBytes = kSearchHistorySize * 64 * 1024;

// Puts the line first in the product search history. A file that cannot be written is
// reported to the user and still counts as done (true); false only when an existing history
// could not be read, which is reported and leaves the file as it was.
bool AddToSearchHistory(const QByteArray &searchCriteriaLine);
// Sets the current tab's caption to the text and puts type + tab + text first in the supplier
// search history; false, after telling the user, when the history could not be read or saved.
bool AddToSupplierSearchHistory(int searchType, const QString &text);
