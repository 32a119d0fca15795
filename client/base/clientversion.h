// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// The version of the running client program file, "a.b.c.d" from its version stamp; empty
// when the file has none. Set at start-up; shown by the splash and the About box and sent at
// login.
extern QString ClientVersion;

// The help file, in the program folder.
extern QString HelpFile;
