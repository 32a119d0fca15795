// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The main of every test executable: a QApplication on the offscreen platform (so widget
// tests run headless) with settings and data folders in a private temporary folder.

#include "common/passwordhash.h"
#include "tests/support/privatefolders.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never touch the developer's own settings, keyring or folders.
    QTemporaryDir home;
    UsePrivateFolders(home.path());

    // Tests hash many passwords; the program's own cost is tested in passwordhash_test.
    PasswordHash::setTestCost(true);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
