// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updateprogram.h"

#include "tests/support/preparedapplication.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Checks with a shared helper that outside texts are shown plain after PrepareUpdateApplication,
// then restores the application name for other tests.
TEST(UpdateProgram, ShowsTextsFromOutsideAsWritten)
{
    const QString name = QCoreApplication::applicationName();
    ExpectTextsFromOutsideShownPlain(PrepareUpdateApplication);
    QCoreApplication::setApplicationName(name);
}
