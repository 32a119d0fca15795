// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioprogram.h"

#include "tests/support/preparedapplication.h"

#include <gtest/gtest.h>

// Runs the shared check for plain display of outside texts against the studio's own application
// setup.
TEST(StudioProgram, ShowsTextsFromOutsideAsWritten)
{
    ExpectTextsFromOutsideShownPlain(studio::PrepareStudioApplication);
}
