// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmcontactus.h"

#include "client/base/settings.h"
#include "tests/support/fakedesktopshell.h"

#include <QLabel>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ContactUsTest, ClickingAnAddressOpensAMailNamingTheAccount)
{
    // Settings is global and the cases change its account number, so it is restored at the end.
    const userrec saved = Settings;
    FakeDesktopShell shell;
    TfrmContactUs form;
    form.show();
    // Stops the test here if labels are missing, because the code below reads them by index.
    ASSERT_EQ(form.EmailLabels.size(), 5);

    struct Case
    {
        int companyId;
        int label;
        QString subject;
    };
    const Case cases[] = {
        { 10001, 3, u"Email from TAVO #10001"_s },
        { 0, 0, u"Email from TAVO #0"_s },
    };
    for (const Case &c : cases) {
        shell.urls.clear();
        // Set after the window was built, so the number must be read at the click and not stored
        // earlier.
        Settings.CompanyID = c.companyId;
        QLabel *label = form.EmailLabels.at(c.label);
        QTest::mouseClick(label, Qt::LeftButton);

        ASSERT_EQ(shell.urls.size(), 1);
        const QUrl mail = shell.urls.at(0);
        EXPECT_EQ(mail.scheme(), u"mailto"_s);
        // The label is both the text shown and the source of the address, which is trimmed and
        // lowercased for the mail.
        EXPECT_EQ(mail.path(), label->text().trimmed().toLower());
        // A bare # would start the fragment of the URL and cut the subject short, so it has to be
        // encoded; it is decoded again here for the comparison.
        EXPECT_EQ(QUrlQuery(mail).queryItemValue(u"subject"_s, QUrl::FullyDecoded), c.subject);
    }
    EXPECT_EQ(form.EmailLabels.at(3)->text(), u"development@tavozidede.com"_s);
    // A right click opens nothing.
    shell.urls.clear();
    QTest::mouseClick(form.EmailLabels.at(1), Qt::RightButton);
    EXPECT_TRUE(shell.urls.isEmpty());
    Settings = saved;
}

} // namespace
