// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmabout.h"

#include "client/base/clientversion.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(AboutTest, ShowsTheRunningVersionAndClosesWithOKEvenOnEscape)
{
    // ClientVersion is shared by the whole program, so it is put back at the end.
    const QString saved = ClientVersion;
    // Set before the window is built, so that the label can show it.
    ClientVersion = u"2.7.0.14"_s;
    TfrmAbout about;
    about.show();
    EXPECT_EQ(about.windowTitle(), u"About TAVO Zidede"_s);
    EXPECT_EQ(about.Version->text(), u"Version 2.7.0.14 "_s);
    EXPECT_EQ(about.SubType->text(), u"Distributor Version"_s);
    EXPECT_TRUE(about.OKButton->isDefault());

    // QDialog answers Escape with Rejected by default; this window must give Accepted, as its OK
    // button does.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.isHidden());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    ClientVersion = saved;
}

} // namespace
