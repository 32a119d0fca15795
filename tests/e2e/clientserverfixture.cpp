// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "clientserverfixture.h"

#include "client/base/folders.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Gives each test a client whose folders, settings and default host lead to temporary places and a
// server process of its own. SetUp prepares all but the server, so a test can still change
// Settings or the arguments; startServer must then run before the first connect. TearDown closes
// the socket before it lifts the overrides.
void ClientServerFixture::SetUp()
{
    ASSERT_TRUE(m_folders.isValid());
    QDir().mkpath(exeDir());
    QDir().mkpath(dataDir());
    SetExeDirOverride(exeDir());
    SetDataLocationOverride(dataDir());

    Settings = userrec();
    Settings.LoginID = u"demo"_s;
    SetPassword(Settings, u"demo123"_s);
    Settings.SavePassword = true;
    Settings.StayAliveMins = 10;

    // The update check downloads through the process's module.
    CM = &tcm;
    tcm.setConnectUi(&ui);
    tcm.setReadTimeoutMs(kWaitMs);
}

void ClientServerFixture::TearDown()
{
    tcm.CloseSocket();
    SetDefaultServerHostOverride({});
    SetDataLocationOverride(std::nullopt);
    SetExeDirOverride({});
}

void ClientServerFixture::startServer(const QStringList &arguments)
{
    server = std::make_unique<DirServerProcess>(QStringList { u"--seed"_s, u"1"_s } + arguments);
    ASSERT_TRUE(server->isReady()) << qPrintable(server->failure());
    // Read only after the ready check; Settings and the default host get the same address.
    Settings.ServerName = u"127.0.0.1:"_s + QString::number(server->port());
    SetDefaultServerHostOverride(Settings.ServerName);
}

QStringList ClientServerFixture::boxes() const
{
    QStringList result;
    for (const FakePrompts::Shown &box : prompts.shown)
        result << box.kind + u'|' + box.caption;
    return result;
}

bool ClientServerFixture::waitFor(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, kWaitMs);
}

void LoggedInFixture::SetUp()
{
    // A failed ASSERT only returns from its own function, so without the wrapper the login would
    // follow a failed set-up.
    ASSERT_NO_FATAL_FAILURE(ClientServerFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(tcm.EnsureConnected());
    ASSERT_TRUE(prompts.shown.isEmpty());
}
