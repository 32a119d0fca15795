// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "tests/support/fakeprompts.h"

#include <QStringList>

// The boxes prompts showed, in order, as "kind|caption":
//
//   EXPECT_EQ(ShownBoxes(prompts), QStringList { "save|Export Report" });
inline QStringList ShownBoxes(const FakePrompts &prompts)
{
    QStringList shown;
    for (const FakePrompts::Shown &box : prompts.shown)
        shown << box.kind + u'|' + box.caption;
    return shown;
}
