// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

// Starts program with its arguments as a list (never through a shell, so blanks and quotes in
// an argument reach the program as they are), in the current folder, with no standard streams
// of ours. With wait set, returns only when the program has ended (no time limit); otherwise
// the program runs on after we exit. True when it started.
//
// A failure puts "I could not start <program and arguments>." into *failureText; the caller
// shows it in a warning box captioned kStartProgramFailureCaption (this library shows nothing).
bool StartProgram(const QString &program, const QStringList &arguments, bool wait,
                  QString *failureText = nullptr);

inline constexpr char kStartProgramFailureCaption[] = "Error Starting Program";
