// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The update run in-process, where a test can reach what a process cannot: the screen size,
// the waits and a target that cannot be replaced for a while.

#include "common/updatelog.h"
#include "common/updatemanifest.h"
#include "common/updatesignature.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"
#include "tests/updater/testzip.h"
#include "updater/updaterun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The log's texts without their time stamps.
QStringList logTexts(const QString &path)
{
    QStringList texts;
    for (const QByteArray &line : ReadFileBytes(path).split('\n')) {
        // Only the empty piece after the last newline is skipped. From other lines the 20
        // characters of stamp and the closing character are cut, so 30 characters leave 9.
        if (!line.isEmpty())
            texts << QString::fromLatin1(line.mid(20).chopped(1));
    }
    return texts;
}

class UpdateRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(m_program);
        // This also makes the user folder above it, where the log and the manifest go.
        QDir().mkpath(m_update);
    }

    // The defaults let a run succeed, so a test changes only the field it is about. The functions
    // capture this fixture and prompts points into it, so the options must not outlive the test.
    UpdateRun::Options options()
    {
        UpdateRun::Options o;
        o.programFolder = m_program;
        o.updateFolder = m_update;
        o.logFolder = m_root.path() + u"/user/"_s;
        o.clientRunning = [] { return false; };
        o.screenSize = QSize(1024, 768);
        o.publicKeyHex = m_key.publicKeyHex;
        o.prompts = &m_prompts;
        // Noting the wait instead of sleeping lets tests of long retries finish at once and check
        // the exact pauses.
        o.wait = [this](int ms) { m_waits << ms; };
        // Reports success without starting anything. Program and arguments are noted as one text,
        // such as the client's path followed by " /Updated".
        o.startProgram = [this](const QString &program, const QStringList &arguments, QString *) {
            m_started << program + u' ' + arguments.join(u' ');
            return true;
        };
        return o;
    }

    // A file as the client leaves it: with its signature (unless not) and its listed size in
    // the manifest.
    void download(const QString &name, const QByteArray &bytes, bool sign = true)
    {
        writeFile(m_update + name, bytes);
        if (sign)
            writeFile(m_update + name + u".sig"_s, UpdateSignature::sign(bytes, m_key.secretKey));
        // Unsigned files are listed as well, so that the signature is the only thing wrong with
        // them.
        list(name, bytes.size());
    }
    // An archive lying in the update folder: signed as it is, listed with its entry's size.
    void signArchive(const QString &name, qint64 entrySize)
    {
        writeFile(m_update + name + u".sig"_s,
                  UpdateSignature::sign(ReadFileBytes(m_update + name), m_key.secretKey));
        list(name, entrySize);
    }
    // Can be called by itself to list a size that differs from the file's. Names listed earlier
    // stay in m_listed, so a test that goes through several cases clears it when a case needs a
    // fresh list.
    void list(const QString &name, qint64 size)
    {
        m_listed.insert(name, size);
        ASSERT_TRUE(UpdateManifest::write(m_root.path() + u"/user/Update.manifest"_s, m_listed));
    }

    QStringList log() const { return logTexts(m_root.path() + u"/user/Update.log"_s); }
    QStringList boxCaptions() const
    {
        QStringList captions;
        for (const FakePrompts::Shown &shown : m_prompts.shown)
            captions << shown.caption;
        return captions;
    }

    // The paths below are built from this folder, so it has to be declared, and thus initialised,
    // before them.
    QTemporaryDir m_root;
    const QString m_program = m_root.path() + u"/program/"_s;
    const QString m_update = m_root.path() + u"/user/Update/"_s;
    const UpdateSignature::KeyPair m_key = UpdateSignature::keyPairFromSeed("updater test key");
    FakePrompts m_prompts;
    QList<int> m_waits;
    QStringList m_started;
    QHash<QString, qint64> m_listed;
};

TEST_F(UpdateRunTest, ScreenOfAtLeast960By720PassesAndASmallerOneEndsTheRunUntouched)
{
    // Each failing case is one short on one side and exactly at the limit on the other, so a check
    // of a single side is caught; the passing case shows that the limits themselves are enough.
    const struct
    {
        QSize size;
        bool passes;
    } cases[] = { { { 959, 720 }, false }, { { 960, 719 }, false }, { { 960, 720 }, true } };
    for (const auto &c : cases) {
        // Both sides go into one number for the failure message: 959 by 720 shows as 9590720.
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        // Log, boxes and starts of the case before would otherwise be counted in this one.
        QFile::remove(m_root.path() + u"/user/Update.log"_s);
        m_prompts.shown.clear();
        m_started.clear();
        download(u"notes.txt"_s, "new notes");

        UpdateRun::Options o = options();
        o.screenSize = c.size;
        EXPECT_EQ(UpdateRun(o).run(), c.passes);
        EXPECT_EQ(UpdateRun::ScreenLargeEnough(c.size), c.passes);
        if (c.passes) {
            EXPECT_EQ(ReadFileBytes(m_program + u"notes.txt"_s), "new notes");
            EXPECT_EQ(m_started.size(), 1);
            continue;
        }
        ASSERT_EQ(m_prompts.shown.size(), 1);
        EXPECT_EQ(m_prompts.shown.at(0).caption, u"Screen resolution is not large enough"_s);
        EXPECT_TRUE(m_prompts.shown.at(0).text.startsWith(
            u"Your screen resolution ("_s + QString::number(c.size.width()) + u'x'
            + QString::number(c.size.height()) + u") is not large enough"_s));
        // The run stops after its first log line, so it does not even get to the backup folder.
        EXPECT_EQ(log(), QStringList { u"Beginning update program"_s });
        EXPECT_TRUE(QFile::exists(m_update + u"notes.txt"_s));
        EXPECT_FALSE(QFile::exists(m_program + u"Backup"_s));
        EXPECT_TRUE(m_started.isEmpty());
        // A refused run leaves the download where it was; it is removed so that the next case
        // starts without it.
        QFile::remove(m_update + u"notes.txt"_s);
    }
}

TEST_F(UpdateRunTest, WaitsOneStepAtATimeForTheClientToGo)
{
    int probes = 0;
    UpdateRun::Options o = options();
    // Answers that the client is running for the first three probes and that it is gone from the
    // fourth on.
    o.clientRunning = [&probes] { return ++probes <= 3; };
    EXPECT_TRUE(UpdateRun(o).run());
    // Three steps of a second while the client ran, then the pause before the install.
    EXPECT_EQ(m_waits, (QList<int> { 1000, 1000, 1000, 3000 }));
    EXPECT_EQ(m_started, QStringList { m_program + u"tavoclient /Updated"_s });
}

TEST_F(UpdateRunTest, ATargetThatCannotBeReplacedForAWhileIsRetriedUntilItCan)
{
    writeFile(m_program + u"tavodesign"_s, "old studio");
    download(u"tavodesign"_s, "new studio");
    int failures = 3;
    UpdateRun::Options o = options();
    o.installFile
        = [&failures](const QString &source, const QString &target, bool program, QString *error) {
              // The counter is 3, 2 and 1 for the failing calls. The fourth call finds 0 and goes
              // on to the real replacement, so the result on disk can be checked too.
              if (failures-- > 0) {
                  *error = u"Text file busy"_s;
                  return false;
              }
              return UpdateRun::ReplaceFile(source, target, program, error);
          };
    EXPECT_TRUE(UpdateRun(o).run());

    const QString copying
        = u"Copying "_s + m_update + u"tavodesign to "_s + m_program + u"tavodesign"_s;
    const QString retry = u"Error copying from "_s + m_update + u"tavodesign to "_s + m_program
        + u"tavodesign.  Trying again..."_s;
    const QStringList lines = log();
    // The log line of the backup starts with "Copying" too but names other paths, so this finds
    // the first install attempt.
    const qsizetype first = lines.indexOf(copying);
    ASSERT_GE(first, 0);
    // Three pairs of attempt and retry, the fourth attempt and the deletion make eight lines with
    // nothing in between.
    EXPECT_EQ(lines.mid(first, 8),
              (QStringList { copying, retry, copying, retry, copying, retry, copying,
                             u"Deleting "_s + m_update + u"tavodesign"_s }));
    // One pause of two seconds follows each failed attempt. Only the 2000s are counted because the
    // list also holds the pause before the install.
    EXPECT_EQ(m_waits.count(2000), 3);
    EXPECT_EQ(ReadFileBytes(m_program + u"tavodesign"_s), "new studio");
    // The backup must still hold the old program after several attempts, so a retry may not back
    // up anything newer over it.
    EXPECT_EQ(ReadFileBytes(m_program + u"Backup/tavodesign"_s), "old studio");
    EXPECT_TRUE(QFile::permissions(m_program + u"tavodesign"_s) & QFile::ExeOwner);
    // The signature was read, not installed, and goes with its program.
    EXPECT_FALSE(QFile::exists(m_program + u"tavodesign.sig"_s));
    EXPECT_FALSE(QFile::exists(m_update + u"tavodesign.sig"_s));
    EXPECT_FALSE(QFile::exists(m_update + u"tavodesign"_s));
}

TEST_F(UpdateRunTest, ATargetThatStaysLockedFailsAfterTenAttemptsAndTheOtherFilesStillInstall)
{
    download(u"tavodesign"_s, "new studio");
    download(u"notes.txt"_s, "new notes");
    UpdateRun::Options o = options();
    o.installFile = [](const QString &source, const QString &target, bool program, QString *error) {
        // Only this target stays locked; the other file goes through the real replacement, which
        // shows that the run carries on after a failure.
        if (target.endsWith(u"tavodesign"_s)) {
            *error = u"Text file busy"_s;
            return false;
        }
        return UpdateRun::ReplaceFile(source, target, program, error);
    };
    EXPECT_FALSE(UpdateRun(o).run());

    const QString source = m_update + u"tavodesign"_s;
    const QString target = m_program + u"tavodesign"_s;
    const QStringList lines = log();
    // Ten attempts give nine retry lines, because the tenth failure is final and is logged without
    // "Trying again...".
    EXPECT_EQ(lines.count(u"Copying "_s + source + u" to "_s + target), 10);
    EXPECT_EQ(lines.count(u"Error copying from "_s + source + u" to "_s + target
                          + u".  Trying again..."_s),
              9);
    // indexOf compares whole texts, so the nine longer retry lines do not match and this finds the
    // final error.
    const qsizetype last = lines.indexOf(u"Error copying from "_s + source + u" to "_s + target);
    ASSERT_GE(last, 0);
    EXPECT_EQ(lines.mid(last + 1, 2),
              (QStringList { u"Source file exists as it should."_s,
                             u"Last System Error: Text file busy"_s }));
    EXPECT_EQ(lines.last(), u"ERROR: Update failed"_s);
    EXPECT_FALSE(lines.contains(u"Done updating files"_s));

    // The first box is about the file, the second closes the failed run.
    EXPECT_EQ(boxCaptions(), (QStringList { u"Error"_s, u"Unable to Update"_s }));
    EXPECT_EQ(m_prompts.shown.at(0).text, u"Error copying file tavodesign.\n\nText file busy"_s);
    EXPECT_EQ(ReadFileBytes(m_program + u"notes.txt"_s), "new notes");
    // The file that could not be installed stays in the update folder.
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_TRUE(m_started.isEmpty());
}

TEST_F(UpdateRunTest, OnlyTheEntryNamedLikeTheArchiveIsEverUnpacked)
{
    // Only the first case has a single entry with the archive's own name. The others differ in the
    // name, add a path to it or bring a second entry.
    const struct
    {
        const char *why;
        QList<QPair<QString, QByteArray>> entries;
        bool installs;
    } cases[] = {
        { "one entry, own name", { { u"notes.txt"_s, "unpacked notes" } }, true },
        { "another name", { { u"other.txt"_s, "unpacked notes" } }, false },
        { "a path out of the folder", { { u"../notes.txt"_s, "unpacked notes" } }, false },
        { "a path into a folder", { { u"sub/notes.txt"_s, "unpacked notes" } }, false },
        { "two entries",
          { { u"notes.txt"_s, "unpacked notes" }, { u"other.txt"_s, "more" } },
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Removing both folders also drops the log, the manifest and the signature of the case
        // before.
        QDir(m_program).removeRecursively();
        QDir(m_root.path() + u"/user"_s).removeRecursively();
        QDir().mkpath(m_program);
        QDir().mkpath(m_update + u"Unzip"_s);
        m_prompts.shown.clear();
        // A file left by an earlier run must not be installed in place of a failed unpack.
        writeFile(m_update + u"Unzip/notes.txt"_s, "stale notes");
        const QString source = m_update + u"notes.txt"_s;
        ASSERT_TRUE(WriteTestZip(source, c.entries));
        // "unpacked notes" has 14 bytes, so the size fits in each case and cannot be the reason
        // for a refusal.
        signArchive(u"notes.txt"_s, 14);
        // Taken before the run, which deletes the archive; the log line below names this size.
        const qint64 size = QFileInfo(source).size();

        EXPECT_EQ(UpdateRun(options()).run(), c.installs);
        EXPECT_FALSE(QFile::exists(source));
        // Holds for both outcomes: the stale file is gone after a refusal, and the unpacked one
        // after its install.
        EXPECT_FALSE(QFile::exists(m_update + u"Unzip/notes.txt"_s));
        // This is where "../notes.txt" would land if taken from the update folder. Taken from
        // Unzip it would be the archive's own path, which was checked above.
        EXPECT_FALSE(QFile::exists(m_root.path() + u"/user/notes.txt"_s));
        EXPECT_FALSE(QFile::exists(m_program + u"other.txt"_s));
        const QStringList lines = log();
        const qsizetype unzipping = lines.indexOf(u"Unzipping "_s + source);
        // The line before this one is read next, so index 0 would not do either.
        ASSERT_GT(unzipping, 0);
        EXPECT_EQ(lines.at(unzipping - 1),
                  u"File "_s + source + u" (size "_s + QString::number(size)
                      + u") is a valid zip archive"_s);
        if (c.installs) {
            EXPECT_EQ(ReadFileBytes(m_program + u"notes.txt"_s), "unpacked notes");
            EXPECT_TRUE(m_prompts.shown.at(0).caption == u"TAVO Zidede Update Complete!"_s);
            continue;
        }
        EXPECT_FALSE(QFile::exists(m_program + u"notes.txt"_s));
        EXPECT_TRUE(lines.contains(u"ERROR: Unzip of "_s + source + u" failed"_s));
        EXPECT_EQ(boxCaptions(),
                  (QStringList { u"TAVO Zidede Update Error!"_s, u"Unable to Update"_s }));
        EXPECT_EQ(m_prompts.shown.at(0).text, u"Could not unzip "_s + source + u'.');
    }
}

TEST_F(UpdateRunTest, EveryFileInstallsOnlyWithAValidSignature)
{
    // A real key pair, but not the one whose public key the run is given, so its signatures are
    // well formed and still must not count.
    const UpdateSignature::KeyPair other = UpdateSignature::keyPairFromSeed("someone else");
    writeFile(m_program + u"tavoclient"_s, "old client");
    download(u"tavoclient"_s, "forged client", false);
    writeFile(m_update + u"tavoclient.sig"_s,
              UpdateSignature::sign("forged client", other.secretKey));
    // With no signature file at all, this must be refused just like a file with a wrong signature.
    download(u"TAVOUPDATE.EXE"_s, "unsigned updater", false);
    // A data file can take over the client too: "qt.conf" names the plugins it loads.
    download(u"qt.conf"_s, "[Paths]\nPlugins=/tmp/evil\n", false);
    download(u"help.htm"_s, "forged help", false);
    writeFile(m_update + u"help.htm.sig"_s, UpdateSignature::sign("forged help", other.secretKey));
    download(u"notes.txt"_s, "signed notes");

    EXPECT_FALSE(UpdateRun(options()).run());
    EXPECT_EQ(ReadFileBytes(m_program + u"tavoclient"_s), "old client");
    // The signature is checked before the backup, so a refused file leaves no trace in the program
    // folder.
    EXPECT_FALSE(QFile::exists(m_program + u"Backup/tavoclient"_s));
    for (const QString &refused : { u"TAVOUPDATE.EXE"_s, u"qt.conf"_s, u"help.htm"_s }) {
        EXPECT_FALSE(QFile::exists(m_program + refused)) << refused.toStdString();
        EXPECT_TRUE(log().contains(u"ERROR: Signature check failed for "_s + m_update + refused))
            << refused.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(m_program + u"notes.txt"_s), "signed notes");
    // A file that is not a program must not become executable by being installed.
    EXPECT_FALSE(QFile::permissions(m_program + u"notes.txt"_s) & QFile::ExeOwner);
    // The signature is deleted along with its installed file and is not copied to the program
    // folder.
    EXPECT_FALSE(QFile::exists(m_update + u"notes.txt.sig"_s));
    EXPECT_FALSE(QFile::exists(m_program + u"notes.txt.sig"_s));

    EXPECT_TRUE(
        log().contains(u"ERROR: Signature check failed for "_s + m_update + u"tavoclient"_s));
    // One box for each refused file: tavoclient, TAVOUPDATE.EXE, qt.conf and help.htm. The closing
    // box comes after them.
    EXPECT_EQ(boxCaptions().count(u"TAVO Zidede Update Error!"_s), 4);
    EXPECT_EQ(boxCaptions().last(), u"Unable to Update"_s);
    EXPECT_TRUE(m_started.isEmpty());
}

// Archives are made under the name the list gives ("TAVOCLIENT.EXE"); the client keeps the
// file under its own spelling ("tavoclient").
TEST_F(UpdateRunTest, AnArchiveMadeUnderTheListedNameInstallsUnderTheLocalOne)
{
    writeFile(m_program + u"tavoclient"_s, "old client");
    ASSERT_TRUE(
        WriteTestZip(m_update + u"tavoclient"_s, { { u"TAVOCLIENT.EXE"_s, "new client" } }));
    // "new client" has 10 bytes; the signature covers the packed file.
    signArchive(u"tavoclient"_s, 10);

    EXPECT_TRUE(UpdateRun(options()).run());
    EXPECT_EQ(ReadFileBytes(m_program + u"tavoclient"_s), "new client");
    EXPECT_TRUE(QFile::permissions(m_program + u"tavoclient"_s) & QFile::ExeOwner);
    // The file's name in the update folder decides the target, not the name inside the archive.
    EXPECT_FALSE(QFile::exists(m_program + u"TAVOCLIENT.EXE"_s));
    EXPECT_EQ(m_started, QStringList { m_program + u"tavoclient /Updated"_s });
}

// A small archive that unpacks to far more than the list said (a few kilobytes to megabytes
// here; gigabytes in the wild) never reaches the program folder.
TEST_F(UpdateRunTest, AnArchiveUnpacksOnlyToTheListedSize)
{
    const QByteArray notes = "unpacked notes";
    // The unpacked size must match the listed one exactly: 15 bytes and 10 bytes both fail against
    // 14. The 4 MiB of zeros pack into very little, so the archive's own size gives no hint. The
    // last case lists 2 to the power of 60 bytes, more than the disk can have free. Where logged
    // is null, no particular reason is looked for in the log.
    const struct
    {
        const char *why;
        QByteArray entry;
        std::optional<qint64> listed;
        const char *logged;
    } cases[] = {
        { "entry far larger than listed", QByteArray(4 * 1024 * 1024, '\0'), 14, nullptr },
        { "entry one byte larger", notes + 'x', 14, nullptr },
        { "entry smaller than listed", notes.left(10), 14, nullptr },
        { "no listed size", notes, std::nullopt, "ERROR: No listed size for notes.txt" },
        { "no room for the listed size", notes, qint64(1) << 60, "ERROR: Not enough disk space" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QDir(m_program).removeRecursively();
        QDir(m_root.path() + u"/user"_s).removeRecursively();
        QDir().mkpath(m_program);
        QDir().mkpath(m_update);
        m_listed.clear();
        m_prompts.shown.clear();
        const QString source = m_update + u"notes.txt"_s;
        ASSERT_TRUE(WriteTestZip(source, { { u"notes.txt"_s, c.entry } }));
        // The signature is valid for the archive, so the size is left as the only reason to refuse
        // it.
        writeFile(m_update + u"notes.txt.sig"_s,
                  UpdateSignature::sign(ReadFileBytes(source), m_key.secretKey));
        // Without a listed size no manifest is written at all, because the one of the case before
        // went with the user folder.
        if (c.listed)
            list(u"notes.txt"_s, *c.listed);

        EXPECT_FALSE(UpdateRun(options()).run());
        EXPECT_FALSE(QFile::exists(m_program + u"notes.txt"_s));
        // A partly unpacked file must not stay behind, where a later run could find it.
        EXPECT_FALSE(QFile::exists(m_update + u"Unzip/notes.txt"_s));
        const QStringList lines = log();
        EXPECT_TRUE(lines.contains(u"ERROR: Unzip of "_s + source + u" failed"_s));
        if (c.logged) {
            // filter looks for a part of each line, so the log may add details after this text.
            EXPECT_FALSE(lines.filter(QString::fromLatin1(c.logged)).isEmpty());
        }
        EXPECT_EQ(boxCaptions(),
                  (QStringList { u"TAVO Zidede Update Error!"_s, u"Unable to Update"_s }));
    }
}

TEST_F(UpdateRunTest, AFileOfAnotherSizeThanListedIsNotInstalled)
{
    download(u"notes.txt"_s, "new notes");
    // Replaces the 9 that download listed for "new notes", while the file and its signature stay
    // valid.
    list(u"notes.txt"_s, 5);
    EXPECT_FALSE(UpdateRun(options()).run());
    EXPECT_FALSE(QFile::exists(m_program + u"notes.txt"_s));
    EXPECT_TRUE(
        log().contains(u"ERROR: "_s + m_update + u"notes.txt is not of the listed size 5"_s));
}

// A folder or target that is a symbolic link would make the run delete or overwrite files
// where it points.
TEST_F(UpdateRunTest, LinksInPlaceOfItsFoldersOrTargetsAreRefused)
{
    // Lies beside the program and user folders, so a change in it can only come through a link.
    const QString victims = m_root.path() + u"/victims/"_s;
    // Says which single place is a link in a case; the rest is set up as for a good update.
    enum class Link { Backup, Update, Unzip, Target, Signature };
    const struct
    {
        const char *why;
        Link link;
    } cases[] = {
        { "backup folder", Link::Backup },
        { "update folder", Link::Update },
        { "unzip folder", Link::Unzip },
        { "target file", Link::Target },
        { "signature file", Link::Signature },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QDir(m_program).removeRecursively();
        QDir(m_root.path() + u"/user"_s).removeRecursively();
        QDir(victims).removeRecursively();
        QDir().mkpath(m_program);
        QDir().mkpath(m_update);
        QDir().mkpath(victims);
        m_listed.clear();
        m_started.clear();
        writeFile(victims + u"notes.txt"_s, "precious");
        writeFile(victims + u"notes.txt.sig"_s, "precious signature");
        download(u"notes.txt"_s, "new notes");
        switch (c.link) {
        case Link::Backup:
            // The backup of the old notes would land where the link points, after the
            // emptying of that folder.
            writeFile(m_program + u"notes.txt"_s, "old notes");
            ASSERT_TRUE(QFile::link(victims, m_program + u"Backup"_s));
            break;
        case Link::Update:
            // Files where it points would be installed and deleted there.
            writeFile(victims + u"notes.txt.sig"_s,
                      UpdateSignature::sign("precious", m_key.secretKey));
            // "precious" has 8 bytes. With size and signature both matching, only the link itself
            // is left as a reason to refuse the file.
            list(u"notes.txt"_s, 8);
            // The real folder has to go first, since a link cannot be made under a name that is
            // taken. The name is used without its closing slash, so that it names the link itself.
            QDir(m_update).removeRecursively();
            ASSERT_TRUE(QFile::link(victims, m_update.chopped(1)));
            break;
        case Link::Unzip:
            // Files already lying in the linked folder would be at risk when the run clears or
            // fills Unzip.
            ASSERT_TRUE(QFile::link(victims, m_update + u"Unzip"_s));
            break;
        case Link::Target:
            // Writing through this link would replace the precious notes with the new ones.
            ASSERT_TRUE(QFile::link(victims + u"notes.txt"_s, m_program + u"notes.txt"_s));
            break;
        case Link::Signature:
            // The signature behind the link is the right one for the new notes, so a run that
            // followed the link would install them.
            writeFile(victims + u"notes.txt.sig"_s,
                      UpdateSignature::sign("new notes", m_key.secretKey));
            QFile::remove(m_update + u"notes.txt.sig"_s);
            ASSERT_TRUE(QFile::link(victims + u"notes.txt.sig"_s, m_update + u"notes.txt.sig"_s));
            break;
        }

        EXPECT_FALSE(UpdateRun(options()).run());
        EXPECT_EQ(ReadFileBytes(victims + u"notes.txt"_s), "precious");
        // In these two cases the test has itself put another signature there, so the first text is
        // no longer expected.
        if (c.link != Link::Signature && c.link != Link::Update) {
            EXPECT_EQ(ReadFileBytes(victims + u"notes.txt.sig"_s), "precious signature");
        }
        // Still two files, so nothing was deleted there and nothing was added.
        EXPECT_EQ(QDir(victims).entryList(QDir::Files).size(), 2);
        // The target need not be missing: it still holds "old notes" in the backup case, and in
        // the target case the link shows "precious".
        EXPECT_NE(ReadFileBytes(m_program + u"notes.txt"_s), "new notes");
        EXPECT_TRUE(m_started.isEmpty());
        EXPECT_EQ(boxCaptions().last(), u"Unable to Update"_s);
    }
}

TEST_F(UpdateRunTest, RunFromInsideTheUpdateFolderInstallsNothing)
{
    download(u"notes.txt"_s, "new notes");
    UpdateRun::Options o = options();
    // With both folders the same, each download would be its own target, and deleting it after the
    // install would lose the file.
    o.programFolder = m_update;
    EXPECT_FALSE(UpdateRun(o).run());
    EXPECT_EQ(ReadFileBytes(m_update + u"notes.txt"_s), "new notes");
    EXPECT_FALSE(QFile::exists(m_update + u"Backup"_s));
    EXPECT_EQ(log().last(), u"ERROR: Update failed"_s);
    // Only the closing box is shown, because the run fails before it tries a file.
    EXPECT_EQ(boxCaptions(), QStringList { u"Unable to Update"_s });
    EXPECT_TRUE(m_started.isEmpty());
}

TEST(UpdateRunFiles, ReplaceKeepsAProgramExecutableAndClearsItOnData)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source"_s);
    const QString target = dir.filePath(u"target"_s);
    writeFile(source, "new");
    // A time well in the past cannot be mistaken for the time of the copy.
    const QDateTime sourceTime(QDate(2021, 3, 4), QTime(5, 6, 8), QTimeZone::utc());
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(sourceTime, QFileDevice::FileModificationTime));
    }
    for (const bool program : { true, false }) {
        SCOPED_TRACE(program);
        writeFile(target, "old");
        // The old target is executable, has no write bit for its owner and can be read by its
        // group. The checks below follow each of these: the first depends on program, the second
        // is added and the third is kept.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup);
        QString error;
        // The source has to survive the call, as the second round uses it again and the count of
        // two files includes it.
        ASSERT_TRUE(UpdateRun::ReplaceFile(source, target, program, &error)) << error.toStdString();
        EXPECT_EQ(ReadFileBytes(target), "new");
        const QFile::Permissions permissions = QFile::permissions(target);
        EXPECT_EQ(bool(permissions & QFile::ExeOwner), program);
        EXPECT_TRUE(permissions & QFile::WriteOwner);
        EXPECT_TRUE(permissions & QFile::ReadGroup);
        // Nothing is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        // The next update check compares the time the server gave, so it must survive.
        EXPECT_EQ(QFileInfo(target).lastModified().toUTC(), sourceTime);
    }
    QString error;
    // A failed replacement has to give a reason and leave the target as the last round made it.
    EXPECT_FALSE(UpdateRun::ReplaceFile(dir.filePath(u"missing"_s), target, true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(UpdateRunFiles, ProgramNamesAreOursOrEndInExe)
{
    // Covers the known names in either case and an unknown name that counts only for its ending.
    for (const char *name : { "tavoclient", "TAVOCLIENT", "tavodesign", "tavoupdate", "x.EXE" })
        EXPECT_TRUE(UpdateRun::IsProgramFileName(QString::fromLatin1(name))) << name;
    // The whole name has to match, so "tavoclient2" and a program's signature file are data.
    for (const char *name : { "tavoclient.sig", "notes.txt", "tavoclient2", "help.htm" })
        EXPECT_FALSE(UpdateRun::IsProgramFileName(QString::fromLatin1(name))) << name;
}

TEST(UpdateRunFiles, EmptyFolderDeletesFilesAndLeavesFolders)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"a"_s), "a");
    // QDir leaves dot files out of its lists unless asked for them, so they are easily missed when
    // emptying.
    writeFile(dir.filePath(u".hidden"_s), "h");
    QDir(dir.path()).mkdir(u"sub"_s);
    EXPECT_TRUE(UpdateRun::EmptyFolder(dir.path() + u'/'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList { u"sub"_s });
    // QDir takes an empty path for the current folder, so without this refusal the files of the
    // working folder would be deleted.
    EXPECT_FALSE(UpdateRun::EmptyFolder(QString()));
    EXPECT_FALSE(UpdateRun::EmptyFolder(dir.filePath(u"missing"_s)));
}

} // namespace
