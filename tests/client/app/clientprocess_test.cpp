// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The single-instance rule as the user meets it: whole tavoclient processes.

#include "platform/singleinstance.h"
#include "tests/support/mappedimageplugins.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A client with its own settings and data folders; the runtime folder (and so the lock) is
// the test's own, inherited from the test main.
class ClientProcessTest : public ::testing::Test
{
protected:
    std::unique_ptr<QProcess> startClient()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TAVOCLIENT_PATH), {});
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    static bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
    {
        return QTest::qWaitFor(condition, ms);
    }

    static void stop(QProcess &process)
    {
        process.kill();
        process.waitForFinished(10000);
    }

    QTemporaryDir m_home;
    const QString m_lock = QString::fromLatin1(SingleInstance::kClientMutexName);
};

} // namespace

TEST_F(ClientProcessTest, SecondStartEndsAtOnceAndAsksTheRunningClientToComeForward)
{
    SingleInstance running(m_lock);
    ASSERT_TRUE(running.tryAcquire());
    QSignalSpy comeForward(&running, &SingleInstance::comeForwardRequested);

    auto second = startClient();
    // The running instance answers on our event loop while the second one waits for it.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        return second->state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(comeForward.count() > 0 || comeForward.wait(2000));
}

TEST_F(ClientProcessTest, LockOfAKilledClientDoesNotBlockTheNextStart)
{
    auto first = startClient();
    ASSERT_TRUE(waitUntil([&] { return SingleInstance::isHeld(m_lock); }));
    stop(*first);

    auto next = startClient();
    ASSERT_TRUE(waitUntil([&] { return SingleInstance::isHeld(m_lock); }));
    // It took the lock over and keeps running instead of ending as a second instance.
    EXPECT_FALSE(next->waitForFinished(1500));
    EXPECT_EQ(next->state(), QProcess::Running);
    stop(*next);
    EXPECT_FALSE(SingleInstance::isHeld(m_lock));
}

// The home page shows JPEG advertisements, so the JPEG plugin is loaded; Qt reads its own
// pictures (the style's arrows and group box frame) and ours by asking every image plugin
// installed unless told the format, which would load them all with the libraries behind them.
TEST_F(ClientProcessTest, StartsWithNoImagePluginButTheOneItsPicturesNeed)
{
    if (!CanSeeMappedImagePlugins())
        GTEST_SKIP() << "no /proc maps to see the mapped plugins in";
    auto client = startClient();
    const QString jpeg = QStringLiteral("libqjpeg.so");
    // A read of another process's maps is not one snapshot: while it maps files, a read can
    // miss entries. So only a plugin seen mapped counts, never one seen missing.
    const auto others = [&] {
        QStringList mapped = MappedImagePlugins(client->processId());
        mapped.removeAll(jpeg);
        return mapped;
    };
    ASSERT_TRUE(waitUntil([&] { return MappedImagePlugins(client->processId()).contains(jpeg); }));
    // The home page has painted by the time its pictures are read and shown; give the rest
    // of the start its time to load anything more.
    EXPECT_FALSE(waitUntil([&] { return !others().isEmpty(); }, 3000))
        << qPrintable(others().join(u' '));
    stop(*client);
}

// Zip archives and spreadsheets are written seldom; their libraries (and the libcrypto both
// link) are loaded when first used, not mapped, relocated and initialised before the window.
TEST_F(ClientProcessTest, StartsWithoutTheLibrariesOfSeldomWrittenFormats)
{
    if (!CanSeeMappedImagePlugins())
        GTEST_SKIP() << "no /proc maps to see the mapped libraries in";
    auto client = startClient();
    ASSERT_TRUE(waitUntil([&] { return !MappedImagePlugins(client->processId()).isEmpty(); }));
    const QStringList mapped = MappedLibraries(client->processId());
    for (const char *library : { "libzip.so", "libxlsxwriter.so", "libcrypto.so" }) {
        SCOPED_TRACE(library);
        EXPECT_FALSE(mapped.join(u' ').contains(QLatin1StringView(library)));
    }
    stop(*client);
}
