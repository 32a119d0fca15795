// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QApplication;

// What tavoupdate sets on its application before its window: texts from the update and its
// files shown as written (InertText), and its name.
void PrepareUpdateApplication(QApplication &app);

// tavoupdate: "tavoupdate 1 <update folder>" as the client starts it (only the second argument
// is read; without it the update folder is "Update" in the program folder). Installs into the
// program's own folder and logs to "Update.log" beside the update folder. Ends with 0.
//
// For the process tests only: TAVOUPDATE_TEST_BOXES names a file that receives the boxes
// instead of the screen (see UpdatePrompts), and shortens the waits to a few milliseconds.
int RunUpdateProgram(int &argc, char **argv);
