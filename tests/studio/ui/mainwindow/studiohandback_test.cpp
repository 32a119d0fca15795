// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiohandback.h"

#include "tests/support/handbackpicture.h"

#include "common/studiohandover.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace studio {
namespace {

class HandBack : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString path(const QString &name) const { return m_folder.filePath(name); }
    HandOverFiles handOver(quint32 n) const { return HandOverFilesIn(m_folder.path() + u'/', n); }
    QString resultPath() const { return handOver(7).Result; }
    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The folder's file names in order, readable in a failure message.
    std::string files() const { return entries().join(u' ').toStdString(); }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir m_folder;
};

// Each letter is one event of a run: S Start, W Deliver (writes "picture"), N Decline,
// F FinishAtExit, T the client takes the result over (renames it as its poller does).
TEST_F(HandBack, ResultFileAfterEachCourseOfARun)
{
    struct Case
    {
        const char *events;
        std::string files; // what the folder holds at the end
        QByteArray result; // the result file's bytes, if it is there
    };
    const std::string result = "kmd_out_7.png";
    const std::string taken = "kmd_out_done_7.png";
    const Case cases[] = {
        { "SWF", result, "picture" },
        { "SNF", result, "" }, // no change, said only at the end
        { "SN", {}, {} }, // the window is gone, the process is not
        { "SF", {}, {} }, // never answered: the client waits or cancels
        { "SWNF", result, "picture" }, // declining afterwards must not empty it
        { "SNWF", result, "" }, // nor may a picture follow "no change"
        { "SWWF", result, "picture" }, // at most once: the second write is not made
        { "SWTWF", taken, {} }, // nothing re-appears after the client took it
        { "SNFTF", taken, {} }, // the empty file is made once
        { "NF", {}, {} }, // not started from the client
        { "WF", {}, {} },
    };
    for (const Case &c : cases) {
        for (const QString &name : entries())
            QFile::remove(path(name));
        TpgHandBack handBack;
        int writes = 0;
        for (const char *event = c.events; *event; ++event) {
            switch (*event) {
            case 'S':
                handBack.Start(resultPath());
                break;
            case 'W':
                handBack.Deliver([&](const QString &target) {
                    ++writes;
                    EXPECT_EQ(QFileInfo(target).fileName(), QFileInfo(resultPath()).fileName());
                    QFile file(target);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write("picture");
                });
                break;
            case 'N':
                handBack.Decline();
                break;
            case 'F':
                handBack.FinishAtExit();
                break;
            case 'T':
                TakeOverResult(handOver(7));
                break;
            }
        }
        EXPECT_EQ(files(), c.files) << c.events;
        if (c.files == result) {
            EXPECT_EQ(contents(resultPath()), c.result) << c.events;
        }
        EXPECT_LE(writes, 1) << c.events;
    }
}

TEST_F(HandBack, PendingUntilAWriteSucceeds)
{
    TpgHandBack handBack;
    EXPECT_FALSE(handBack.Pending());
    handBack.Start(resultPath());
    EXPECT_TRUE(handBack.Pending());
    EXPECT_EQ(handBack.ResultPath(), resultPath());

    EXPECT_THROW(handBack.Deliver([](const QString &) { throw TpgError("Could not write file"); }),
                 TpgError);
    EXPECT_TRUE(handBack.Pending()); // the user can still save, or answer at closing

    int writes = 0;
    handBack.Deliver([&](const QString &target) {
        ++writes;
        QFile(target).open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(handBack.Pending());
    EXPECT_FALSE(handBack.Declined());
}

// A link planted under the result name: neither accepting nor declining writes where it
// points, and accepting tells the user while the picture stays owed.
TEST_F(HandBack, APlantedLinkIsNeitherWrittenThroughNorReplaced)
{
    const QString victim = path(u"victim.txt"_s);
    for (const bool accept : { true, false }) {
        SCOPED_TRACE(accept ? "accepting" : "declining");
        QFile::remove(resultPath());
        {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the user's own");
        }
        ASSERT_TRUE(QFile::link(victim, resultPath()));
        TpgHandBack handBack;
        handBack.Start(resultPath());
        if (accept) {
            EXPECT_THROW(handBack.Deliver([](const QString &target) {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("picture");
            }),
                         TpgError);
            EXPECT_TRUE(handBack.Pending());
        } else {
            handBack.Decline();
            handBack.FinishAtExit();
        }
        EXPECT_EQ(contents(victim), "the user's own");
        EXPECT_EQ(QFileInfo(resultPath()).symLinkTarget(), victim);
        EXPECT_EQ(files(), "kmd_out_7.png victim.txt");
    }
}

TEST_F(HandBack, NoChangeThatCannotBeWrittenIsIgnored)
{
    TpgHandBack handBack;
    handBack.Start(path(u"missing/kmd_out_7.png"_s));
    handBack.Decline();
    EXPECT_TRUE(handBack.Declined());
    EXPECT_NO_THROW(handBack.FinishAtExit());
    EXPECT_EQ(files(), "");
}

// The client polls from its own process and takes the result over by renaming it the moment
// it appears; these tests play the client against a studio process.
class HandBackProcess : public HandBack
{
protected:
    static constexpr int kTimeoutMs = 60000;

    void start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(HANDBACK_DRIVER_PATH), arguments);
        ASSERT_TRUE(m_process.waitForStarted(kTimeoutMs)) << m_process.errorString().toStdString();
    }
    void expectCleanExit()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ASSERT_TRUE(m_process.waitForFinished(kTimeoutMs));
        }
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_process.exitCode(), 0) << m_process.readAllStandardError().toStdString();
    }
    // All the driver has printed so far.
    QByteArray standardOutput()
    {
        m_process.waitForReadyRead(0);
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    // Waits up to one poll interval.
    bool running()
    {
        if (m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForFinished(5);
        return m_process.state() != QProcess::NotRunning;
    }

    ~HandBackProcess() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kTimeoutMs);
        }
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

TEST_F(HandBackProcess, TheClientOnlyEverTakesOverAWholePicture)
{
    RegisterRasterFormats();
    struct Size
    {
        int width;
        int height;
    };
    // Large noisy pictures take a while to encode, so a poller would see a partial file.
    for (const Size size : { Size { 2000, 2000 }, Size { 2400, 1700 }, Size { 1700, 2400 } }) {
        const QString label = u"%1x%2"_s.arg(size.width).arg(size.height);
        const HandOverFiles names = handOver(quint32(size.width));
        const QString done = names.Taken;
        start({ names.Result, u"deliver"_s, QString::number(size.width),
                QString::number(size.height) });
        bool taken = false;
        const QDeadlineTimer deadline(kTimeoutMs);
        while (!taken && !deadline.hasExpired()) {
            const bool wasRunning = running();
            taken = TakeOverResult(names) == HandOverOutcome::Result;
            if (!wasRunning && !taken)
                break;
        }
        // Read at once, as the client does: a file still being written would be cut short.
        QFile file(done);
        ASSERT_TRUE(!taken || file.open(QIODevice::ReadOnly));
        QBuffer takenOver;
        takenOver.setData(file.readAll());
        expectCleanExit();
        ASSERT_TRUE(taken) << label.toStdString();

        ASSERT_TRUE(takenOver.open(QIODevice::ReadOnly));
        TpgBitmap picture;
        ASSERT_NO_THROW(LoadBitmapFromStream(takenOver, picture, FindRasterFormat("image/png")))
            << label.toStdString();
        ASSERT_EQ(picture.Width(), size.width);
        ASSERT_EQ(picture.Height(), size.height);
        int wrong = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                wrong += picture.GetPixel(x, y) != HandBackNoisePixel(x, y);
        EXPECT_EQ(wrong, 0) << label.toStdString();
    }
    // Nothing but the pictures taken over: no temporary file is left behind.
    EXPECT_EQ(files(), "kmd_out_done_1700.png kmd_out_done_2000.png kmd_out_done_2400.png");
}

TEST_F(HandBackProcess, NoChangeAppearsOnlyOnceTheWindowIsGone)
{
    start({ resultPath(), u"decline"_s, u"300"_s });
    bool exiting = false;
    bool seenEarly = false;
    while (running()) {
        const bool seen = QFileInfo::exists(resultPath());
        // A file seen above was made after "exiting" was printed, so that line can be read
        // now: the order of the two checks leaves no gap.
        exiting = exiting || standardOutput().contains("exiting");
        seenEarly = seenEarly || (seen && !exiting);
    }
    expectCleanExit();
    // The driver may print and end between two looks: what it printed last is read now.
    exiting = exiting || standardOutput().contains("exiting");
    EXPECT_TRUE(exiting);
    EXPECT_FALSE(seenEarly);
    const QFileInfo result(resultPath());
    ASSERT_TRUE(result.isFile());
    EXPECT_EQ(result.size(), 0);
    EXPECT_EQ(files(), "kmd_out_7.png");
}

} // namespace
} // namespace studio
