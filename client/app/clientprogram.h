// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QApplication;

// What the client sets on its application before any window: texts from the server, files and
// other users shown as written (InertText), and the style whose standard icons are made when
// first drawn.
void PrepareClientApplication(QApplication &app);

// The program entry of tavoclient: the single-instance rule, the splash, the long-lived
// modules in their order, and the event loop. Returns the program's exit code.
int RunClientProgram(int &argc, char **argv);
