// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The program entry of tavoclient: the single-instance rule, the splash, the long-lived
// modules in their order, and the event loop. Returns the program's exit code.
int RunClientProgram(int &argc, char **argv);
