// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// "Update.log": the client and the update manager append one line per step of an update to
// the same file, so one update can be followed from the check to the last installed file.
// A line is "mm/dd/yy hh:mm:ss - text" in local time, ending CR LF, in Windows-1252.

// The file both programs write.
inline constexpr char kUpdateLogName[] = "Update.log";

// One line of the log as written to the file.
QByteArray UpdateLogLine(const QDateTime &when, const QString &text);

// Appends a line stamped now to folder/fileName (an empty folder is the running program's
// folder). Nothing when fileName is empty or the file cannot be opened: a missing log must
// never stop an update.
void WriteLog(const QString &folder, const QString &fileName, const QString &text);
