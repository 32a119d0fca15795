// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "tests/support/dirserverprocess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a client sees of the sample data: demo's session start and account information.
QByteArray sampleView(const QStringList &arguments)
{
    DirServerProcess server(arguments);
    if (!server.isReady())
        return "server failed: " + server.failure().toUtf8();
    RawClient client(server.port());
    if (client.login("demo", "demo123") != "OK\t10001")
        return "login failed";
    return client.requestText(11, "1\t1\t4\t\t0\t") + '\n' + client.requestText(15, {});
}

} // namespace

TEST(DirServerSampleData, SameSeedGivesTheSameDataAndAnotherSeedOther)
{
    const QByteArray seven = sampleView({ "--seed", "7" });
    ASSERT_EQ(seven.count('\t'), 90 + 9) << seven.constData();
    EXPECT_EQ(sampleView({ "--seed", "7" }), seven);
    EXPECT_NE(sampleView({ "--seed", "8" }), seven);
}

TEST(DirServerSampleData, DatabaseIsGeneratedOnFirstStartOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("catalog.sqlite");
    const QByteArray first = sampleView({ "--db", path, "--seed", "3" });
    // The second start finds the database and keeps its data, whatever the seed says.
    EXPECT_EQ(sampleView({ "--db", path, "--seed", "4" }), first);
    EXPECT_EQ(sampleView({ "--seed", "3" }), first);
}

TEST(DirServerSampleData, ScaleMultipliesTheFillerAccounts)
{
    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        DirServerProcess server({ "--scale", QString::number(scale) });
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        const int last = 8 * scale;
        RawClient lastFiller(server.port());
        EXPECT_EQ(lastFiller.login(
                      QStringLiteral("user%1").arg(last, 3, 10, QLatin1Char('0')).toLatin1(),
                      QStringLiteral("pass%1").arg(last, 3, 10, QLatin1Char('0')).toLatin1()),
                  "OK\t" + QByteArray::number(20000 + last));
        RawClient beyond(server.port());
        EXPECT_EQ(
            beyond.login(QStringLiteral("user%1").arg(last + 1, 3, 10, QLatin1Char('0')).toLatin1(),
                         "x"),
            "BADID\t0");
    }
}

TEST(DirServerSampleData, RefusesABadCommandLine)
{
    for (const QStringList &arguments :
         { QStringList { "--port", "70000" }, QStringList { "--scale", "0" },
           QStringList { "--seed", "x" }, QStringList { "stray" } }) {
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        DirServerProcess server(arguments);
        EXPECT_FALSE(server.isReady());
    }
}
