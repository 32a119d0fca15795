// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Program updates from the stand-in server: the offer, the download of signed program files
// and the hand-over to the update manager.
#include "clientserverfixture.h"

#include "client/net/updatecheck.h"
#include "common/updatesignature.h"
#include "common/wireframe.h"
#include "tests/support/scopedtimezone.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Runs a real client connection against a server that offers program files from a folder each test
// fixture fills. The fixtures write that folder first, then start the server, and last copy its
// public key into the settings, as the key exists only once the server runs. A test switches the
// offer on with a control command, connects or downloads through the shared connection, and checks
// the files on disk, the message boxes and the recorded interface events.
constexpr quint16 cmdUpdateFile = 13;
// The offered files carry this mark and the installed update manager does not. The first escape
// ends at the T, which is no hex digit; a letter from A to F there would be read as part of it.
const QByteArray kNewerStamp = "\x7fTAVO-FILE-VERSION:9.9.9.9\x7f";

// The server's update folder holds a newer design studio, which the client does not have,
// and an update manager: a script that writes its arguments to a file.
class UpdateE2e : public ClientServerFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves only the function it stands in, so each helper call is wrapped to
        // stop the set-up as well.
        ASSERT_NO_FATAL_FAILURE(ClientServerFixture::SetUp());
        ASSERT_TRUE(m_offered.isValid() && m_output.isValid());
        ASSERT_NO_FATAL_FAILURE(writeFile(studioPath(), "design studio " + kNewerStamp));
        // The script writes one argument per line to a ".part" file and then renames it, so a test
        // that waits for the file to exist cannot read it half written.
        const QByteArray updater = "#!/bin/sh\nout='" + QFile::encodeName(argumentsPath())
            + "'\nprintf '%s\\n' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
        // The "# " turns the mark into a shell comment, so the offered script still runs.
        ASSERT_NO_FATAL_FAILURE(
            writeFile(m_offered.filePath(UpdaterProgramName()), updater + "# " + kNewerStamp));
        // The installed (older) update manager is the one that runs the update.
        const QString installed = exeDir() + u'/' + UpdaterProgramName();
        ASSERT_NO_FATAL_FAILURE(writeFile(installed, updater));
        // A newly written file is not executable, and the client has to start this one.
        QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_NO_FATAL_FAILURE(startServer({ u"--update-dir"_s, m_offered.path() }));
        Settings.UpdatePublicKey = QString::fromLatin1(server->publicKeyHex());
    }

    // Returns void because the ASSERT macros need it. The file closes on return, so its bytes are
    // on disk before the next step.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString studioPath() const { return m_offered.filePath(u"tavodesign"_s); }
    // Where the update manager writes the arguments it was started with.
    QString argumentsPath() const { return m_output.filePath(u"arguments"_s); }
    QString updateFolder() const { return dataDir() + u"/TAVO/TAVO-Zidede/Update"_s; }
    // Sorted by name, so that it compares with a fixed list. A missing folder gives an empty list,
    // just like an empty one.
    QStringList updateFiles() const
    {
        return QDir(updateFolder()).entryList(QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir m_offered;
    // Kept apart from the offered folder, so the script's output does not turn up among the
    // server's files.
    QTemporaryDir m_output;
};

TEST_F(UpdateE2e, DeclinedOptionalUpdateIsNotOfferedAgainInTheSameConnect)
{
    ASSERT_EQ(control("update optional"), "OK");

    // No answer is queued for the question, and the checks below expect that to count as
    // declining.
    ASSERT_TRUE(tcm.EnsureConnected());

    EXPECT_EQ(boxes(), QStringList { u"question|Upgrade Available!"_s });
    // The second list request says the offer was declined, and gets an empty list.
    EXPECT_EQ(control("stats"), "OK 10=1 11=1 12=2");
    EXPECT_TRUE(updateFiles().isEmpty());
    EXPECT_FALSE(ui.events.contains(u"exit"_s));
}

// One run of the mandatory update: whether the client keeps the server's own key, and the boxes
// and files, in name order, expected from that.
struct MandatoryCase
{
    const char *name;
    bool serversKey;
    QStringList boxes;
    QStringList updateFiles;
};

// GoogleTest finds this through the parameter's namespace and shows the case's name in its
// messages.
void PrintTo(const MandatoryCase &c, std::ostream *out)
{
    *out << c.name;
}

class MandatoryUpdateE2e : public UpdateE2e, public ::testing::WithParamInterface<MandatoryCase>
{
};

TEST_P(MandatoryUpdateE2e, IsHandedOverOnlyWhenItsSignaturesVerify)
{
    const MandatoryCase &c = GetParam();
    // Replaces the key set-up stored, before connecting. It is a well-formed key from another
    // seed, so the files arrive but their signatures do not match it.
    if (!c.serversKey)
        Settings.UpdatePublicKey
            = QString::fromLatin1(UpdateSignature::keyPairFromSeed("another key").publicKeyHex);
    ASSERT_EQ(control("update mandatory"), "OK");
    prompts.questionAnswers.enqueue(true);

    // False in both cases: the program is to exit, whether the update is handed over or fails.
    EXPECT_FALSE(tcm.EnsureConnected());

    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(ui.events, QStringList({ u"begin"_s, u"updating"_s, u"end"_s, u"exit"_s }));
    EXPECT_FALSE(tcm.IsConnected(false));
    EXPECT_EQ(updateFiles(), c.updateFiles);
    if (c.serversKey) {
        // The update manager is a process of its own and may finish after the connect call
        // returns.
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(argumentsPath()); }));
        QFile arguments(argumentsPath());
        ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
        EXPECT_EQ(arguments.readAll(), "1\n" + QFile::encodeName(updateFolder()) + '\n');
        QFile studio(updateFolder() + u"/tavodesign"_s);
        ASSERT_TRUE(studio.open(QIODevice::ReadOnly));
        EXPECT_EQ(studio.readAll(), "design studio " + kNewerStamp);
    } else {
        EXPECT_FALSE(QFileInfo::exists(argumentsPath()));
    }
}

INSTANTIATE_TEST_SUITE_P(Key, MandatoryUpdateE2e,
                         ::testing::Values(MandatoryCase { "ServersKey",
                                                           true,
                                                           { u"confirm|Update Available!"_s },
                                                           { u"tavodesign"_s, u"tavodesign.sig"_s,
                                                             u"tavoupdate"_s,
                                                             u"tavoupdate.sig"_s } },
                                           MandatoryCase { "AnotherKey",
                                                           false,
                                                           { u"confirm|Update Available!"_s,
                                                             u"warning|Update Failed"_s },
                                                           {} }),
                         [](const ::testing::TestParamInfo<MandatoryCase> &info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(UpdateE2e, DownloadFileWritesAnOfferedFileWithItsTimeStamp)
{
    const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 8), Qt::UTC);
    {
        // ReadWrite keeps the contents; WriteOnly would empty the file before its time is set.
        QFile studio(studioPath());
        ASSERT_TRUE(studio.open(QIODevice::ReadWrite));
        ASSERT_TRUE(studio.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // Connects before the offer is switched on, so that logging in does not raise the update
    // question itself.
    ASSERT_TRUE(tcm.EnsureConnected());
    ASSERT_EQ(control("update optional"), "OK");
    const QString folder = dataDir() + u"/downloads"_s;
    ASSERT_TRUE(QDir().mkpath(folder));

    EXPECT_TRUE(tcm.DownloadFile(cmdUpdateFile, WireFrame::textPayload("tavodesign"), folder,
                                 u"studio"_s, true, true));
    QFile saved(folder + u"/studio"_s);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "design studio " + kNewerStamp);
    // The saved file takes the offered file's time, not the time of the download.
    EXPECT_EQ(QFileInfo(saved).lastModified().toUTC(), stamp);

    // A name the update does not list gets an empty reply: no file.
    EXPECT_FALSE(tcm.DownloadFile(cmdUpdateFile, WireFrame::textPayload("passwd"), folder,
                                  u"passwd"_s, true, true));
    EXPECT_FALSE(QFileInfo::exists(folder + u"/passwd"_s));
    // A refused file leaves the connection usable, and neither download shows a box.
    EXPECT_TRUE(tcm.IsConnected(true));
    EXPECT_EQ(boxes(), QStringList());
}

// Client and server run in a zone 5:45 ahead of UTC. A help file compared by its stamp is
// downloaded with the server's time; the next login must find it up to date.
class UpdateZoneE2e : public ClientServerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClientServerFixture::SetUp());
        ASSERT_TRUE(m_offered.isValid());
        QFile help(m_offered.filePath(u"tavo.hlp"_s));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        ASSERT_EQ(help.write("help pages"), 10);
        // A minute that a 45-minute shift moves to another half hour.
        ASSERT_TRUE(help.setFileTime(QDateTime(QDate(2023, 6, 1), QTime(8, 7, 10), Qt::UTC),
                                     QFileDevice::FileModificationTime));
        // Closed before the server starts, so that the server finds the whole file.
        help.close();
        ASSERT_NO_FATAL_FAILURE(startServer({ u"--update-dir"_s, m_offered.path() }));
        Settings.UpdatePublicKey = QString::fromLatin1(server->publicKeyHex());
    }

private:
    // A member, so the zone is set before SetUp starts the server and lasts through the test body.
    // There 08:07:10 UTC reads 13:52:10.
    const ScopedTimeZone m_zone { "Asia/Kathmandu" };
    QTemporaryDir m_offered;
};

TEST_F(UpdateZoneE2e, AFileDownloadedWithTheServersTimeIsUpToDateAtTheNextLogin)
{
    ASSERT_TRUE(tcm.EnsureConnected());
    ASSERT_EQ(control("update mandatory"), "OK");
    // Saved beside the program under its own name, where the next login compares it with the
    // server's copy.
    ASSERT_TRUE(tcm.DownloadFile(cmdUpdateFile, WireFrame::textPayload("tavo.hlp"), exeDir(),
                                 u"tavo.hlp"_s, true, true));
    // Without this the next call would find the connection open and make no new login, so nothing
    // would be compared.
    tcm.Disconnect();
    ASSERT_FALSE(tcm.IsConnected(false));

    EXPECT_TRUE(tcm.EnsureConnected());
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_FALSE(ui.events.contains(u"updating"_s));
}

} // namespace
