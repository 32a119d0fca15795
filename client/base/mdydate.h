// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Dates as the directory server and our stored values write them: month/day/year, never the
// process's locale. A one- or two-digit month and day, a two- or four-digit year (two digits:
// 00-49 are 20yy, 50-99 19yy), optionally followed by a time "h:mm[:ss]" with an optional
// AM/PM. Anything else, or an impossible date, is unreadable.
std::optional<QDateTime> ParseMdyDateTime(const QString &text);

// The date of such a text; an invalid date when it is unreadable.
QDate ParseMdyDate(const QString &text);

// "M/d/yyyy"; empty for an invalid date.
QString FormatMdyDate(QDate date);
