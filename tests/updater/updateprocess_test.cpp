// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Whole tavoupdate runs: the program copied into a temporary program folder beside a stand-in
// client (a script that notes its arguments), an update folder as the client leaves it, and the
// test switch that writes the boxes to a file and shortens the waits.

#include "common/updatemanifest.h"
#include "common/updatesignature.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "tests/updater/testzip.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the built update manager as a separate process and checks what it leaves behind: exit code,
// log, boxes, installed files and the arguments of a restarted client. A test gets its own
// temporary root with a program and an update folder. Files are put there with a signature and a
// manifest entry, runUpdater starts the program, and log, boxes and clientArguments read the
// results back. The public key reaches the program through the settings store, so SetUp has to
// sync it before a run.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// True when expected appears in lines in this order, other lines between allowed.
bool inOrder(const QStringList &lines, const QStringList &expected)
{
    qsizetype at = 0;
    for (const QString &line : expected) {
        at = lines.indexOf(line, at);
        if (at < 0)
            return false;
        // Moving past the match means a text expected twice needs two lines. Expecting A, B in the
        // lines B, A finds A at 1, searches for B from 2 and fails.
        ++at;
    }
    return true;
}

class UpdateProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(m_program));
        ASSERT_TRUE(QDir().mkpath(m_update));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVOUPDATE_PATH), m_program + u"tavoupdate"_s));
        // The script writes its arguments, one a line, under a temporary name and then renames the
        // file, so a test waiting for client-args cannot read it half written.
        writeFile(
            m_program + u"tavoclient"_s,
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../client-args.tmp\"\n"
            "mv \"$(dirname \"$0\")/../client-args.tmp\" \"$(dirname \"$0\")/../client-args\"\n");
        // A file made by writeFile has no execute bit, and without one the script could not be
        // started.
        const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(m_program + u"tavoupdate"_s, executable);
        QFile::setPermissions(m_program + u"tavoclient"_s, executable);
        // The offscreen screen is 800 by 600 unless told otherwise.
        writeFile(
            m_root.filePath(u"screen.json"_s),
            R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1024, "height": 768}]})");

        // The key is the client's setting; the program reads it from the same store.
        SettingsStore store(u"TAVO-Zidede"_s);
        store.writeString(u"Communications"_s, u"Update Public Key"_s,
                          QString::fromLatin1(m_key.publicKeyHex));
        ASSERT_TRUE(store.sync());
    }

    // Runs the update manager as the client starts it; its exit code.
    int runUpdater()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s,
                   u"offscreen:configfile="_s + m_root.filePath(u"screen.json"_s));
        env.insert(u"TAVOUPDATE_TEST_BOXES"_s, m_root.filePath(u"boxes"_s));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        QString folder = m_update;
        // m_update ends in a slash for joining names; the program is given the folder without it.
        folder.chop(1);
        process.start(m_program + u"tavoupdate"_s, { u"1"_s, folder });
        // A run of more than 60 seconds fails the test, and the process is killed when the
        // QProcess goes out of scope.
        EXPECT_TRUE(process.waitForFinished(60000));
        // The exit code means nothing after a crash, so that gives -1, which cannot pass for the 0
        // the tests expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // A file as the client leaves it: signed, with its listed size in the manifest.
    void download(const QString &name, const QByteArray &bytes)
    {
        // The file has to be in place first, because signAndList reads it back from the folder to
        // sign it.
        writeFile(m_update + name, bytes);
        signAndList(name, bytes.size());
    }
    // Signs the file lying in the update folder as it is and lists it with listedSize (an
    // archive's is its entry's).
    void signAndList(const QString &name, qint64 listedSize)
    {
        writeFile(m_update + name + u".sig"_s,
                  UpdateSignature::sign(ReadFileBytes(m_update + name), m_key.secretKey));
        // The manifest is written from the whole of m_listed each time, so files listed earlier in
        // the test stay in it, and a name given again gets the new size.
        m_listed.insert(name, listedSize);
        ASSERT_TRUE(UpdateManifest::write(m_user + u"Update.manifest"_s, m_listed));
    }

    // The log's texts without their time stamps.
    QStringList log() const
    {
        QStringList texts;
        for (const QByteArray &line : ReadFileBytes(m_user + u"Update.log"_s).split('\n')) {
            // A line is 20 characters of stamp, the text and one closing character. One of 30
            // characters gives the 9 in between; one of 21 or fewer holds no text and is skipped,
            // like the empty piece after the last newline.
            if (line.size() > 21)
                texts << QString::fromLatin1(line.mid(20).chopped(1));
        }
        return texts;
    }

    // "caption: text" of each box shown.
    QStringList boxes() const
    {
        QStringList shown;
        for (const QByteArray &line : ReadFileBytes(m_root.filePath(u"boxes"_s)).split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            // A box is a line of three fields parted by tabs, of which the first is not used here.
            // Anything else, such as the empty piece after the last newline, is skipped.
            if (fields.size() == 3)
                shown << QString::fromUtf8(fields.at(1) + ": " + fields.at(2));
        }
        return shown;
    }

    // The arguments the stand-in client was started with, once it has written them.
    QString clientArguments(int ms = 10000) const
    {
        const QString path = m_root.filePath(u"client-args"_s);
        // The wait ends as soon as the file appears. Its result is dropped because the file is
        // looked for again below. Tests that expect no restart pass a short time, since they wait
        // it out in full.
        static_cast<void>(QTest::qWaitFor([&] { return QFile::exists(path); }, ms));
        return QFile::exists(path) ? QString::fromUtf8(ReadFileBytes(path))
                                   : QString::fromLatin1("<missing>");
    }

    // Declared before the paths built from it, because members are initialised in the order of
    // their declaration.
    QTemporaryDir m_root;
    const QString m_program = m_root.path() + u"/program/"_s;
    const QString m_user = m_root.path() + u"/user/"_s;
    const QString m_update = m_user + u"Update/"_s;
    const UpdateSignature::KeyPair m_key = UpdateSignature::keyPairFromSeed("process test key");
    QHash<QString, qint64> m_listed;
};

// Nothing is downloaded, so the log is short enough to compare whole; an extra line, such as an
// error, fails the test where inOrder would let it pass.
TEST_F(UpdateProcessTest, AnEmptyUpdateSucceedsAndRestartsTheClient)
{
    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(log(),
              (QStringList { u"Beginning update program"_s, u"Creating backup directory"_s,
                             u"Verifying status of other TAVO Software"_s,
                             u"Waiting for TAVO Zidede to close"_s, u"Updating program files"_s,
                             u"Done updating files"_s, u"Starting updated TAVO Zidede"_s,
                             u"Successfully completed update"_s }));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).startsWith(u"TAVO Zidede Update Complete!: The TAVO Zidede update "
                                         u"is complete."_s));
    EXPECT_EQ(clientArguments(), u"/Updated\n"_s);
    // Both working folders are made even when there is no file to back up or unpack.
    EXPECT_TRUE(QDir(m_program + u"Backup"_s).exists());
    EXPECT_TRUE(QDir(m_update + u"Unzip"_s).exists());
}

TEST_F(UpdateProcessTest, TheClientStillRunningLeavesEveryFileAlone)
{
    writeFile(m_program + u"notes.txt"_s, "old notes");
    download(u"notes.txt"_s, "new notes");
    // Holding the single-instance lock in the test process makes the program take it for a running
    // client, which never closes during the run.
    SingleInstance client;
    ASSERT_TRUE(client.tryAcquire());

    // The exit code is 0 for a failed update too, so the failure has to be read from the log and
    // the boxes.
    EXPECT_EQ(runUpdater(), 0);
    const QStringList lines = log();
    EXPECT_TRUE(inOrder(lines,
                        { u"Waiting for TAVO Zidede to close"_s,
                          u"ERROR: TAVO Zidede is still open"_s, u"ERROR: Update failed"_s }));
    EXPECT_FALSE(lines.contains(u"Updating program files"_s));
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(u"TAVO Zidede Still Open: I've been waiting"_s));
    EXPECT_TRUE(shown.at(1).startsWith(u"Unable to Update: Your system could not be updated"_s));
    EXPECT_EQ(ReadFileBytes(m_program + u"notes.txt"_s), "old notes");
    EXPECT_EQ(ReadFileBytes(m_update + u"notes.txt"_s), "new notes");
    // The run has to stop before the backup, not only before the install.
    EXPECT_FALSE(QFile::exists(m_program + u"Backup/notes.txt"_s));
    EXPECT_TRUE(client.isAcquired());
    EXPECT_EQ(clientArguments(500), QString::fromLatin1("<missing>"));
}

TEST_F(UpdateProcessTest, InstallsASignedUpdateOverAReadOnlyTargetAndLogsEachStep)
{
    // A read-only program, a new program that comes packed, and a help page.
    const QByteArray studio = "#!/bin/sh\necho new studio\n";
    writeFile(m_program + u"tavodesign"_s, "old studio");
    // Without a write bit the old file cannot simply be opened and overwritten; the install has to
    // cope with that.
    QFile::setPermissions(m_program + u"tavodesign"_s, QFile::ReadOwner | QFile::ReadGroup);
    // Packed as the list names it.
    ASSERT_TRUE(
        WriteTestZip(m_update + u"tavoupdate"_s, { { u"TAVOUPDATE.EXE"_s, "new updater" } }));
    // Read before the run, which deletes the archive; the log check below needs its packed size.
    const QByteArray packed = ReadFileBytes(m_update + u"tavoupdate"_s);
    // The listed size is that of the unpacked entry: "new updater" has 11 bytes, while the archive
    // around it is larger.
    signAndList(u"tavoupdate"_s, 11);
    download(u"tavodesign"_s, studio);
    download(u"help.htm"_s, "<p>help</p>");

    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(clientArguments(), u"/Updated\n"_s);
    EXPECT_EQ(ReadFileBytes(m_program + u"tavodesign"_s), studio);
    EXPECT_EQ(ReadFileBytes(m_program + u"Backup/tavodesign"_s), "old studio");
    // The downloaded file had no execute bit and the old program neither execute nor write bits,
    // so both must come from the install.
    EXPECT_TRUE(QFile::permissions(m_program + u"tavodesign"_s) & QFile::ExeOwner);
    EXPECT_TRUE(QFile::permissions(m_program + u"tavodesign"_s) & QFile::WriteOwner);
    // This target is the file of the very program that was running the update.
    EXPECT_EQ(ReadFileBytes(m_program + u"tavoupdate"_s), "new updater");
    EXPECT_EQ(ReadFileBytes(m_program + u"help.htm"_s), "<p>help</p>");
    // Downloads, archive and signatures must all be gone. The Unzip folder stays, and QDir::Files
    // does not list it.
    EXPECT_EQ(QDir(m_update).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(m_program + u"tavodesign.sig"_s));

    const QStringList lines = log();
    const QString design = m_update + u"tavodesign"_s;
    const QString designTarget = m_program + u"tavodesign"_s;
    // Each file's steps are checked on their own, so the test does not depend on which file is
    // handled first.
    EXPECT_TRUE(
        inOrder(lines,
                { u"Copying "_s + designTarget + u" to "_s + m_program + u"Backup/tavodesign"_s,
                  u"File "_s + design + u" (size "_s + QString::number(studio.size())
                      + u") is not a valid zip archive"_s,
                  u"Copying "_s + design + u" to "_s + designTarget, u"Deleting "_s + design }));
    const QString updater = m_update + u"tavoupdate"_s;
    const QString unpacked = m_update + u"Unzip/tavoupdate"_s;
    // The entry is called TAVOUPDATE.EXE but is unpacked as "tavoupdate", the name of the archive
    // in the update folder. The archive is deleted before the unpacked file is copied, and that
    // file is deleted last.
    EXPECT_TRUE(inOrder(
        lines,
        { u"Copying "_s + m_program + u"tavoupdate to "_s + m_program + u"Backup/tavoupdate"_s,
          u"File "_s + updater + u" (size "_s + QString::number(packed.size())
              + u") is a valid zip archive"_s,
          u"Unzipping "_s + updater, u"Deleting "_s + updater,
          u"Copying "_s + unpacked + u" to "_s + m_program + u"tavoupdate"_s,
          u"Deleting "_s + unpacked }));
    EXPECT_TRUE(inOrder(lines,
                        { u"Beginning update program"_s, u"Creating backup directory"_s,
                          u"Verifying status of other TAVO Software"_s,
                          u"Waiting for TAVO Zidede to close"_s, u"Updating program files"_s,
                          u"Copying "_s + m_update + u"help.htm to "_s + m_program + u"help.htm"_s,
                          u"Done updating files"_s, u"Starting updated TAVO Zidede"_s,
                          u"Successfully completed update"_s }));
    EXPECT_FALSE(lines.join(u'\n').contains(u"ERROR"_s));
}

TEST_F(UpdateProcessTest, ATwoFileArchiveFailsTheRun)
{
    ASSERT_TRUE(WriteTestZip(m_update + u"notes.txt"_s,
                             { { u"notes.txt"_s, "notes" }, { u"other.txt"_s, "other" } }));
    // 5 is the size of the entry "notes", so size and signature are right and the second entry is
    // what makes the unpacking fail.
    signAndList(u"notes.txt"_s, 5);
    download(u"help.htm"_s, "help");

    EXPECT_EQ(runUpdater(), 0);
    const QString source = m_update + u"notes.txt"_s;
    EXPECT_TRUE(inOrder(log(),
                        { u"Unzipping "_s + source, u"ERROR: Unzip of "_s + source + u" failed"_s,
                          u"Deleting "_s + source, u"ERROR: Update failed"_s }));
    EXPECT_TRUE(boxes().contains(u"TAVO Zidede Update Error!: Could not unzip "_s + source + u'.'));
    EXPECT_FALSE(QFile::exists(m_program + u"notes.txt"_s));
    EXPECT_FALSE(QFile::exists(m_program + u"other.txt"_s));
    // An archive that could not be unpacked is deleted all the same.
    EXPECT_FALSE(QFile::exists(source));
    // The other file is still installed; the client is not restarted.
    EXPECT_EQ(ReadFileBytes(m_program + u"help.htm"_s), "help");
    EXPECT_EQ(clientArguments(500), QString::fromLatin1("<missing>"));
}

TEST_F(UpdateProcessTest, ABadSignatureFailsThatFileAndTheRun)
{
    writeFile(m_program + u"tavodesign"_s, "old studio");
    download(u"tavodesign"_s, "tampered studio");
    // Replaces the signature that download made. This one comes from the right key but belongs to
    // other bytes, so the check has to cover the file's content and not just the signer.
    writeFile(m_update + u"tavodesign.sig"_s,
              UpdateSignature::sign("the studio that was signed", m_key.secretKey));

    EXPECT_EQ(runUpdater(), 0);
    const QString source = m_update + u"tavodesign"_s;
    EXPECT_TRUE(
        inOrder(log(),
                { u"Updating program files"_s, u"ERROR: Signature check failed for "_s + source,
                  u"ERROR: Update failed"_s }));
    EXPECT_TRUE(
        boxes().contains(u"TAVO Zidede Update Error!: Could not verify "_s + source + u'.'));
    EXPECT_EQ(ReadFileBytes(m_program + u"tavodesign"_s), "old studio");
    // A file refused for its signature stays in the update folder, unlike an archive that fails to
    // unpack.
    EXPECT_EQ(ReadFileBytes(source), "tampered studio");
    EXPECT_EQ(clientArguments(500), QString::fromLatin1("<missing>"));
}

} // namespace
