// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <functional>

class QApplication;

// Runs a program's preparation of its application on the test's own and checks what every
// program must have set before its first window: a label that did not ask for rich text shows
// a text from outside as written (InertText). The guard is taken off again, so the other tests
// of the executable run without it, as the test main leaves them.
//
//   ExpectTextsFromOutsideShownPlain(PrepareClientApplication);
void ExpectTextsFromOutsideShownPlain(const std::function<void(QApplication &)> &prepare);
