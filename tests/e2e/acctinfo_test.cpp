// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The account information window against the stand-in server: it connects when needed, asks
// for the account (command 15) each time it becomes active, and closes when the login is
// cancelled.
#include "clientserverfixture.h"

#include "client/dialogs/frmacctinfo.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using AcctInfoE2e = ClientServerFixture;

TEST_F(AcctInfoE2e, ShowsTheAccountOfEachSampleLogin)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    struct Case
    {
        QString loginId;
        QString company;
        QString subtype;
        QString account;
        QString mainAccount;
    };
    // An empty company is not compared, only required to be filled in. demoalert is the case where
    // the two numbers differ: its own account is 10003 under the main account 10001.
    const Case cases[] = {
        { u"demo"_s, u"Keystone Branding Group"_s, u"Distributor Standard"_s, u"10001"_s,
          u"10001"_s },
        { u"demoalert"_s, QString(), u"Distributor Standard"_s, u"10003"_s, u"10001"_s },
        { u"demo7"_s, QString(), u"Distributor Limited"_s, u"10007"_s, u"10007"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loginId.toStdString());
        // Drops the connection and login of the case before, so that the window has to connect
        // again under the new login.
        tcm.CloseSocket();
        Settings.LoginID = c.loginId;
        Settings.LoggedIn = false;

        // Opened offline: the window connects first.
        TfrmAcctInfo form;
        form.show();
        form.activateWindow();
        // The main account serves as the sign that the reply has arrived; the checks below rely on
        // the other fields being filled by then.
        ASSERT_TRUE(waitFor([&] { return !form.mainacct->text().isEmpty(); }));

        EXPECT_TRUE(tcm.IsConnected(true));
        EXPECT_TRUE(form.isVisible());
        if (!c.company.isEmpty()) {
            EXPECT_EQ(form.coname->text(), c.company);
        }
        EXPECT_FALSE(form.coname->text().isEmpty());
        EXPECT_FALSE(form.contact->text().isEmpty());
        EXPECT_TRUE(form.addr2->text().contains(u", "_s));
        EXPECT_TRUE(form.email->text().contains(u'@'));
        EXPECT_EQ(form.subtype->text(), c.subtype);
        EXPECT_EQ(form.AcctID->text(), c.account);
        EXPECT_EQ(form.mainacct->text(), c.mainAccount);
        form.OKBtn->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(AcctInfoE2e, CancellingTheLoginClosesTheWindowWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    // Without a saved password the login has to ask, and the single dialog counted below is that
    // question.
    Settings.SavePassword = false;
    TfrmAcctInfo form;

    form.show();
    form.activateWindow();
    ASSERT_TRUE(waitFor([&] { return form.isHidden(); }));

    EXPECT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.coname->text(), QString());
    // The space before 15 keeps a longer code ending in the same digits, such as 115, from
    // matching. No entry for 15 means that the account was never asked for.
    EXPECT_FALSE(control("stats").contains(" 15="));
}

} // namespace
