// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// Every program of the suite carries a version stamp, "a.b.c.d" with each part 0..65535,
// in its file (see cmake/versionstamp.cpp.in). This reads it without running the program,
// so the update check can compare any program file on disk with the server's list.
// Empty when the file cannot be read or carries no stamp.
QString ReadFileVersionStamp(const QString &path);

// The version of the running program file.
QString RunningProgramVersion();
