// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimmgr.h"
#include "client/im/imalertwindow.h"
#include "client/im/immodule.h"
#include "client/im/imsession.h"
#include "client/net/imhooks.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/loggedinpeer.h"

namespace {

using IMModuleTest = LoggedInPeerTest;

// Follows the messenger module from install() to uninstall() on a logged-in test connection, and
// once without a connection. After install() the session holds the login id, company and status
// set beforehand, and bindCommands() adds a command and a close query. Signals of the connection
// then change the session's login or open its manager, while the session's own status signal
// changes the global IMStatus.
TEST_F(IMModuleTest, TheSessionFollowsTheConnectionAndItsPushes)
{
    Settings.LoginID = QStringLiteral("Demo9");
    Settings.CompanyID = 9005;
    IMStatus = 0;
    IMModule module;
    module.install();
    EXPECT_TRUE(OffersService(NeighbourService::TalkToSupplier));
    FakeCommandBinder binder(true);
    module.bindCommands(binder);
    EXPECT_TRUE(binder.commands.contains(MainCommand::TAVOim));
    // The query is called by index further down.
    ASSERT_EQ(binder.closeQueries.size(), 1);

    IMSession *session = module.session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->parent(), &cm) << "it goes with the connection";
    EXPECT_EQ(session->loginId, "Demo9");
    EXPECT_EQ(session->companyId, 9005);
    EXPECT_EQ(session->status, 0);
    // Setting and signal carry the same id, so either may be the session's source.
    Settings.LoginID = QStringLiteral("ann");
    Q_EMIT cm.loggedIn(QStringLiteral("ann"));
    EXPECT_EQ(session->loginId, "ann");

    // A push opens the manager and reaches it.
    refuseConnect();
    Q_EMIT cm.imMessage("1010\t11\tchris\tChris\tann");
    ASSERT_TRUE(session->manager);
    EXPECT_EQ(session->manager->AlertMsg->count(), 1);

    // The status menu's change is the program's status.
    session->statusChanged(1);
    EXPECT_EQ(IMStatus, 1);

    // The active tab's criteria line.
    CurSession = 2;
    Sessions[2].CriteriaLine = "Pens\t1";
    EXPECT_EQ(session->activeCriteriaLine(), "Pens\t1");
    // Sessions and CurSession are globals that outlast this test, so both are put back.
    Sessions[2].CriteriaLine.clear();
    CurSession = 0;

    EXPECT_TRUE(binder.closeQueries[0]()) << "no conference open";

    // A QPointer turns null when its object is deleted, whereas the plain pointer would dangle.
    QPointer<IMSession> watched(session);
    module.uninstall();
    EXPECT_FALSE(OffersService(NeighbourService::TalkToSupplier));
    EXPECT_FALSE(watched) << "its windows go with it";
}

TEST_F(IMModuleTest, NoSessionWithoutAConnection)
{
    // Must be null before install(), which then makes no session.
    CM = nullptr;
    IMModule module;
    module.install();
    EXPECT_EQ(module.session(), nullptr);
    EXPECT_EQ(StartIMCall(QStringLiteral("ann"), true), 0);
    module.uninstall();
}

} // namespace
