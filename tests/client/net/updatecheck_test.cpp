// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/updatecheck.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "common/protocol/dostime.h"
#include "common/updatemanifest.h"
#include "common/updatesignature.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Exercises the client's update steps in temporary folders: deciding from a server list what is
// out of date, fetching and checking the files, and starting the update manager. Tests build a
// tab-separated list with the helpers below, pass it to CheckForUpdates, and examine the return
// code, the file list, the prompts and the log. GetUpdateFiles gets its bytes from a fake server
// in memory, and RunUpdate starts shell scripts that report their arguments. Settings and the
// folder overrides are global, so the fixture sets them before a test and puts them back
// afterwards.
QByteArray programBytes(const QByteArray &version)
{
    // Octal escapes end after three digits, so the E of ELF stays a letter; the version lies
    // between the marker's colon and the next \177.
    return QByteArray("\177ELF program \177TAVO-FILE-VERSION:") + version + "\177 tail";
}

// Replaces what the file held; its folder must exist. A failed ASSERT leaves just this helper, so
// the calling test carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray entry(const QString &name, const QByteArray &version, quint32 stamp, qint64 size)
{
    // Each of the four fields ends in a tab, an empty version included: "extra.dat" with stamp 0
    // and size 1 gives "extra.dat\t\t0\t1\t".
    return name.toLatin1() + '\t' + version + '\t' + QByteArray::number(stamp) + '\t'
        + QByteArray::number(size) + '\t';
}

// The signature that every listed file travels with.
QByteArray signatureEntry(const QString &name, quint32 stamp = 0)
{
    // 64 is the length of a signature in bytes, and a signature has no version.
    return entry(name + u".sig"_s, "", stamp, 64);
}

QByteArray listText(const QList<QByteArray> &entries, bool optional = false,
                    bool compareAll = false)
{
    // The leading count takes in the signature entries, so one file with its signature starts with
    // "2\t".
    QByteArray text = QByteArray::number(entries.size()) + '\t';
    for (const QByteArray &e : entries)
        text += e;
    return text + (optional ? "1\t" : "0\t") + (compareAll ? "1\t" : "0\t");
}

// The program folder and the per-user folder in a temporary folder; the update publisher's
// key made from a test seed.
class UpdateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = Settings;
        exeDir = dir.filePath(u"program"_s) + u'/';
        QDir().mkpath(exeDir);
        SetExeDirOverride(exeDir);
        SetDataLocationOverride(dir.filePath(u"share"_s));
        // Asked for after the override is in place, so that the log and the manifest land in the
        // temporary folder.
        appData = GetAppDataDir();
        QDir().mkpath(appData);
        Settings.UpdatePublicKey = QString::fromLatin1(publisher.publicKeyHex);
    }
    // Runs before the fixture's members are destroyed, so the overrides are gone by the time dir
    // deletes the folders they point to.
    void TearDown() override
    {
        SetExeDirOverride(QString());
        SetDataLocationOverride(std::nullopt);
        Settings = saved;
    }

    // The text of each log line, without its date.
    QStringList logMessages() const
    {
        QStringList messages;
        const QList<QByteArray> lines = ReadFileBytes(appData + u"Update.log"_s).split('\n');
        for (const QByteArray &line : lines) {
            // The piece after the last newline is empty and is skipped. Any other line must be at
            // least 21 bytes long, 20 for the date and one for the CR, as chopped must not cut
            // more than there is.
            if (!line.isEmpty())
                messages << QString::fromLatin1(line.mid(20).chopped(1)); // date, CR
        }
        return messages;
    }

    QTemporaryDir dir;
    QString exeDir;
    QString appData;
    userrec saved;
    FakePrompts prompts;
    const UpdateSignature::KeyPair publisher = UpdateSignature::keyPairFromSeed("test publisher");
    // A listed client program is stored under the name of the running program, here the test
    // binary, so tests derive the listed name from this one.
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
};

using UpdateCheck = UpdateFixture;
using UpdateFiles = UpdateFixture;
using RunUpdateTest = UpdateFixture;

} // namespace

TEST(VersionDiffers, ComparesPaddedTexts)
{
    struct Case
    {
        QString client;
        QString server;
        bool compareAll;
        bool differs;
    };
    const Case cases[] = {
        { u"3.1.2"_s, u"3.1.2.7"_s, false, false }, // the fourth part alone does not count
        { u"3.1.2"_s, u"3.1.2.7"_s, true, true },
        { u"3.1.2.0"_s, u"3.1.2"_s, true, false },
        { u"1.10.0.0"_s, u"1.1.0.0"_s, false, true },
        { u"2.0.0.0"_s, u"1.9.0.0"_s, false, true }, // a lower server version too
        { QString(), u"1.0.0.0"_s, false, true }, // a missing file
        { u" 1.2.3.4 "_s, u"1.2.3.4"_s, true, false },
        { u"1.2.3.4.5"_s, u"1.2.3.4.6"_s, false, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VersionDiffers(c.client, c.server, c.compareAll), c.differs)
            << c.client.toStdString() << " / " << c.server.toStdString() << " " << c.compareAll;
    }

    QString version = u" 3 "_s;
    PadVersionParts(version);
    EXPECT_EQ(version, u"3.0.0.0"_s);
    EXPECT_EQ(CountDots(u"1.2..3"_s), 3);
    EXPECT_EQ(DropLastVersionPart(u"6.2.0.17"_s), u"6.2.0"_s);
}

TEST_F(UpdateCheck, DecidesWhatIsOutOfDate)
{
    writeFile(exeDir + ownName, programBytes("1.0.0.1"));
    writeFile(exeDir + u"tavo.hlp"_s, "12345");
    // DOS stamps keep seconds in steps of two, so the even 10 survives the conversion exactly.
    const QDateTime helpTime(QDate(2023, 6, 1), QTime(8, 30, 10), QTimeZone::utc());
    ASSERT_TRUE(SetFileTimes(exeDir + u"tavo.hlp"_s, helpTime));
    const quint32 helpStamp = *DosStampFromDateTime(helpTime);
    // Three hours later is 11:30:10: minutes and seconds stay the same, which the time zone case
    // expects to pass as unchanged.
    const quint32 shifted = *DosStampFromDateTime(helpTime.addSecs(3 * 3600));
    const QString listedOwn = ownName.toUpper() + u".EXE"_s;
    const QByteArray ownSig = entry(listedOwn + u".sig"_s, "", helpStamp, 64);
    // Neither the listed size of 9 nor the stamp fits the file written above, yet "up to date"
    // expects no update: a program with a version is judged by that version.
    const auto own
        = [&](const QByteArray &version) { return entry(listedOwn, version, helpStamp, 9); };

    struct Case
    {
        const char *what;
        QByteArray list;
        int result;
        QStringList fetched;
        // Text that one "Need to update" line must contain; empty skips the log check.
        QString note;
    };
    const QByteArray helpSig = signatureEntry(u"tavo.hlp"_s, helpStamp);
    // The last case lists each signature beside its file but expects both files first, then both
    // signatures. The program folder holds no .sig files, yet that alone asks for no update. In
    // the notes, FT is minutes and halved DOS seconds, so 8:30:10 shows as 30:5 and a missing file
    // as 0:0.
    const Case cases[] = {
        { "up to date",
          listText({ own("1.0.0.1"), ownSig, entry(u"tavo.hlp"_s, "", helpStamp, 5), helpSig }),
          0,
          {},
          {} },
        { "fourth part only", listText({ own("1.0.0.9"), ownSig }), 0, {}, {} },
        { "time zone shift",
          listText({ entry(u"tavo.hlp"_s, "", shifted, 5), helpSig }),
          0,
          {},
          {} },
        { "newer program",
          listText({ own("1.0.1.0"), ownSig }),
          1,
          { listedOwn, listedOwn + u".sig"_s },
          u"(Client V=1.0.0.1, Server V=1.0.1.0)"_s },
        { "forced",
          listText({ own("1.0.0.1"), ownSig }, false, true),
          1,
          { listedOwn, listedOwn + u".sig"_s },
          u"(Forced update)"_s },
        { "missing file",
          listText({ entry(u"extra.dat"_s, "", helpStamp, 10), signatureEntry(u"extra.dat"_s) }),
          1,
          { u"extra.dat"_s, u"extra.dat.sig"_s },
          u"(Client FT=0:0, Client Size=0, Server FT=30:5, Server Size=10)"_s },
        { "release notes alone",
          listText(
              { entry(u"updnotes.htm"_s, "", helpStamp, 10), signatureEntry(u"updnotes.htm"_s) }),
          0,
          {},
          {} },
        { "release notes and more",
          listText({ entry(u"updnotes.htm"_s, "", helpStamp, 10), signatureEntry(u"updnotes.htm"_s),
                     entry(u"tavo.hlp"_s, "", helpStamp, 6), helpSig }),
          1,
          { u"updnotes.htm"_s, u"tavo.hlp"_s, u"updnotes.htm.sig"_s, u"tavo.hlp.sig"_s },
          u"Server Size=6)"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(appData + u"Update.log"_s);
        prompts.shown.clear();
        prompts.questionAnswers.clear();
        prompts.questionAnswers.enqueue(true);
        // A leftover entry proves that the check empties the caller's list, also when it returns
        // 0.
        QList<UpdateListEntry> files = { UpdateListEntry { u"stale"_s, {}, 0, 0 } };

        EXPECT_EQ(CheckForUpdates(c.list, files), c.result);
        QStringList fetched;
        for (const UpdateListEntry &file : files)
            fetched << file.name;
        EXPECT_EQ(fetched, c.fetched);
        EXPECT_EQ(prompts.shown.size(), c.result == 1 ? 1 : 0);
        if (!c.note.isEmpty()) {
            const QStringList log = logMessages();
            EXPECT_TRUE(log.filter(u"Need to update "_s + exeDir).filter(c.note).size() == 1)
                << log.join(u'\n').toStdString();
        }
    }
}

TEST_F(UpdateCheck, EachUpdateStartsANewLogBesideTheUpdateFolder)
{
    writeFile(appData + u"Update.log"_s, "an earlier update\r\n");
    // The low 16 bits of a DOS stamp hold the time; the shift leaves them zero, hence "Server
    // FT=0:0" below.
    const QByteArray list = listText(
        { entry(u"updnotes.htm"_s, "", 0x21 << 16, 10), signatureEntry(u"updnotes.htm"_s) });
    QList<UpdateListEntry> files;

    // Only the release notes are new: nothing is fetched, but the log is new all the same.
    EXPECT_EQ(CheckForUpdates(list, files), 0);
    EXPECT_EQ(logMessages(),
              (QStringList { u"Update Info From Server: "_s + QString::fromLatin1(list),
                             u"Need to update "_s + exeDir
                                 + u"updnotes.htm (Client FT=0:0, Client Size=0, Server FT=0:0, "
                                   u"Server Size=10)"_s }));
    // Where the update manager finds it: beside the folder it is given.
    EXPECT_EQ(QDir::cleanPath(UpdateFolder() + u"../Update.log"_s), appData + u"Update.log"_s);
}

TEST_F(UpdateCheck, AsksAndLogsTheAnswer)
{
    struct Case
    {
        bool optional;
        bool answer;
        // 1 goes ahead, -1 is a refused mandatory update and -2 a refused optional one.
        int result;
        QString kind; // a mandatory update asks OK/Cancel, an optional one Yes/No
        QString caption;
        QString logged;
    };
    const Case cases[] = {
        { false, true, 1, u"confirm"_s, u"Update Available!"_s,
          u"Update available -- preparing to download"_s },
        { false, false, -1, u"confirm"_s, u"Update Available!"_s,
          u"Update available, but user canceled"_s },
        { true, true, 1, u"question"_s, u"Upgrade Available!"_s,
          u"Update available -- preparing to download"_s },
        { true, false, -2, u"question"_s, u"Upgrade Available!"_s,
          u"Optional update available, but user canceled"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logged.toStdString());
        prompts.shown.clear();
        prompts.questionAnswers.clear();
        prompts.questionAnswers.enqueue(c.answer);
        QList<UpdateListEntry> files;
        EXPECT_EQ(CheckForUpdates(
                      listText({ entry(u"extra.dat"_s, "", 0, 1), signatureEntry(u"extra.dat"_s) },
                               c.optional),
                      files),
                  c.result);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, c.kind);
        EXPECT_EQ(prompts.shown[0].caption, c.caption);
        EXPECT_EQ(logMessages().value(2), c.logged);
    }
}

TEST_F(UpdateCheck, UnreadableListOffersNothing)
{
    // Text that does not decode, a name that climbs out of the folder, and a program and a data
    // file without signatures: each list is refused as a whole.
    for (const QByteArray &list :
         { QByteArray("garbage"), listText({ entry(u"../tavoclient"_s, "", 0, 1) }),
           listText({ entry(u"tavoupdate.exe"_s, "1.0.0.2", 0, 1) }),
           listText({ entry(u"qt.conf"_s, "", 0, 30) }) }) {
        SCOPED_TRACE(list.constData());
        prompts.shown.clear();
        QList<UpdateListEntry> files;
        EXPECT_EQ(CheckForUpdates(list, files), UpdateCheckResult::ListUnreadable);
        EXPECT_TRUE(files.isEmpty());
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, u"warning"_s);
        EXPECT_EQ(prompts.shown[0].caption, u"Error checking for an update!"_s);
        EXPECT_FALSE(QFile::exists(appData + u"Update.log"_s));
    }
}

namespace {

// What the server would send for each listed name.
struct FakeUpdateServer
{
    // Keyed by the listed name, not the local one; leaving a name out makes its download fail.
    QMap<QString, QByteArray> files;
    QStringList requested;
    QStringList folders;

    // The returned function keeps a pointer to this server, so the server must outlive it and stay
    // where it is.
    UpdateDownloader downloader()
    {
        return [this](const QString &listed, const QString &folder, const QString &fileName) {
            requested << listed;
            folders << folder;
            if (!files.contains(listed))
                return false;
            QFile file(folder + fileName);
            // write returns -1 on failure, so an empty file still counts as sent. The file is
            // closed on return, before the caller can read it.
            return file.open(QIODevice::WriteOnly) && file.write(files.value(listed)) >= 0;
        };
    }
};

} // namespace

// Each case starts from the same six good files, applies its change, and expects either the full
// set in the Update folder or nothing.
TEST_F(UpdateFiles, OnlyCheckedFilesAreHandedOver)
{
    const QByteArray client = programBytes("1.0.1.0");
    const QByteArray updater = programBytes("1.0.1.0") + "updater";
    const QByteArray help = "help text";
    const UpdateSignature::KeyPair stranger = UpdateSignature::keyPairFromSeed("stranger");

    struct Setup
    {
        FakeUpdateServer server;
        QList<UpdateListEntry> files;
    };
    struct Case
    {
        const char *what;
        // Runs on the finished Setup, just before the download, and may alter the server, the list
        // or both.
        std::function<void(Setup &)> change;
        bool ok;
    };
    const QString clientName = ownName.toUpper() + u".exe"_s;
    // Indexes follow the order in which the files are added below: 0 and 1 are the client and its
    // signature, 2 and 3 the updater's, 4 and 5 the help page's. The bad signature has the
    // publisher's key but covers the help text, so the right key alone is not enough.
    const Case cases[] = {
        { "all good", [](Setup &) {}, true },
        { "size differs from the list", [](Setup &s) { s.files[4].size += 1; }, false },
        { "bad signature",
          [&](Setup &s) {
              s.server.files[clientName + u".sig"_s]
                  = UpdateSignature::sign(help, publisher.secretKey);
          },
          false },
        { "signed by someone else",
          [&](Setup &s) {
              s.server.files[u"TAVOUPDATE.EXE.sig"_s]
                  = UpdateSignature::sign(updater, stranger.secretKey);
          },
          false },
        { "signature not fetched", [](Setup &s) { s.files.removeAt(1); }, false },
        { "download fails", [](Setup &s) { s.server.files.remove(u"tavo.hlp"_s); }, false },
        // A help page, a note or a "qt.conf" lands in the program folder as a program does.
        { "help page unsigned", [](Setup &s) { s.files.removeAt(5); }, false },
        { "help page signed by someone else",
          [&](Setup &s) {
              s.server.files[u"tavo.hlp.sig"_s] = UpdateSignature::sign(help, stranger.secretKey);
          },
          false },
        // An archive's listed size is that of its entry, which the update manager checks.
        { "archive of another size than listed",
          [&](Setup &s) {
              // 4 + 40 = 44 bytes against a listed 9 ("help text"): content with a ZIP header may
              // differ in size, and the manifest still records the 9.
              const QByteArray archive = QByteArray("PK\x03\x04") + QByteArray(40, 'z');
              s.server.files[u"tavo.hlp"_s] = archive;
              s.server.files[u"tavo.hlp.sig"_s]
                  = UpdateSignature::sign(archive, publisher.secretKey);
          },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Setup s;
        s.server.files = {
            { clientName, client },
            { clientName + u".sig"_s, UpdateSignature::sign(client, publisher.secretKey) },
            { u"TAVOUPDATE.EXE"_s, updater },
            { u"TAVOUPDATE.EXE.sig"_s, UpdateSignature::sign(updater, publisher.secretKey) },
            { u"tavo.hlp"_s, help },
            { u"tavo.hlp.sig"_s, UpdateSignature::sign(help, publisher.secretKey) },
        };
        for (const QString &name :
             { clientName, QString(clientName + u".sig"_s), u"TAVOUPDATE.EXE"_s,
               u"TAVOUPDATE.EXE.sig"_s, u"tavo.hlp"_s, u"tavo.hlp.sig"_s }) {
            s.files << UpdateListEntry { name, {}, 0, s.server.files.value(name).size() };
        }
        c.change(s);
        QDir().mkpath(UpdateFolder());
        // This file and the old manifest must be gone after a failure as well as after a success.
        writeFile(UpdateFolder() + u"left from before"_s, "x");
        const QString manifest = appData + u"Update.manifest"_s;
        writeFile(manifest, "1\tleft from before\n");

        EXPECT_EQ(GetUpdateFiles(s.files, s.server.downloader()), c.ok);
        // Every file is tried, whatever happened to the one before, and all go to the
        // Update folder: the program folder is never written.
        EXPECT_EQ(s.server.requested.size(), s.files.size());
        EXPECT_EQ(s.server.folders.filter(UpdateFolder()).size(), s.files.size());
        EXPECT_TRUE(folderEntries(exeDir).isEmpty());
        if (c.ok) {
            // Local names drop the listed case and ".EXE", also in front of ".sig". Since the
            // entries are sorted, ownName has to sort before "tavo.hlp" for this list to match.
            EXPECT_EQ(folderEntries(UpdateFolder()),
                      (QStringList { ownName, ownName + u".sig"_s, u"tavo.hlp"_s, u"tavo.hlp.sig"_s,
                                     u"tavoupdate"_s, u"tavoupdate.sig"_s }));
            EXPECT_TRUE(QFileInfo(UpdateFolder() + u"tavoupdate"_s).isExecutable());
            EXPECT_FALSE(QFileInfo(UpdateFolder() + u"tavo.hlp"_s).isExecutable());
            EXPECT_EQ(ReadFileBytes(UpdateFolder() + ownName), client);
            // The update manager learns each file's listed size, under its local name.
            const QHash<QString, qint64> sizes = UpdateManifest::read(manifest);
            EXPECT_EQ(sizes.size(), 6);
            EXPECT_EQ(sizes.value(ownName, -1), client.size());
            EXPECT_EQ(sizes.value(u"tavoupdate.sig"_s, -1), 64);
            EXPECT_EQ(sizes.value(u"tavo.hlp"_s, -1), help.size());
        } else {
            // One bad file discards the good ones as well, so the update manager finds neither
            // files nor manifest.
            EXPECT_TRUE(folderEntries(UpdateFolder()).isEmpty());
            EXPECT_FALSE(QFile::exists(manifest));
        }
    }
}

TEST_F(UpdateFiles, LogsEachDownload)
{
    FakeUpdateServer server;
    server.files[u"tavo.hlp"_s] = "help";
    const QList<UpdateListEntry> files
        = { { u"tavo.hlp"_s, {}, 0, 4 }, { u"gone.txt"_s, {}, 0, 1 } };
    EXPECT_FALSE(GetUpdateFiles(files, server.downloader()));
    EXPECT_EQ(
        logMessages(),
        (QStringList { u"Emptying update directory"_s, u"Creating update directory if necessary"_s,
                       u"Downloading tavo.hlp"_s, u"Download Complete"_s, u"Downloading gone.txt"_s,
                       u"Download Failed"_s }));
    EXPECT_TRUE(GetUpdateFiles({}, server.downloader()));
}

namespace {

// A stand-in update manager: writes its label and arguments to ran.txt in the test folder.
QByteArray updaterScript(const QString &label, const QString &out)
{
    // printf puts the label and each argument on its own line. The text goes to a .tmp file that
    // mv then renames, so the waiting test does not see a half-written file. The label and path
    // stand in single quotes and must contain none.
    return "#!/bin/sh\nprintf '%s\\n' '" + label.toUtf8() + "' \"$@\" > '" + out.toUtf8()
        + ".tmp' && mv '" + out.toUtf8() + ".tmp' '" + out.toUtf8() + "'\n";
}

void installScript(const QString &path, const QByteArray &script)
{
    writeFile(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST_F(RunUpdateTest, StartsTheInstalledUpdaterEvenWhenTheUpdateBringsANewOne)
{
    const QString out = dir.filePath(u"ran.txt"_s);
    // Waits up to 10 seconds, since the script runs in its own process. Returns the label and then
    // the arguments, or "<not started>" if no output appears.
    const auto ran = [&] {
        if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 10000))
            return QStringList { u"<not started>"_s };
        QStringList lines = QString::fromUtf8(ReadFileBytes(out)).split(u'\n');
        lines.removeLast();
        // Removed so that the next wait cannot be satisfied by this run's output.
        QFile::remove(out);
        return lines;
    };
    QString updateFolder = UpdateFolder();
    updateFolder.chop(1);

    installScript(exeDir + u"tavoupdate"_s, updaterScript(u"installed"_s, out));
    EXPECT_TRUE(RunUpdate());
    EXPECT_EQ(ran(), (QStringList { u"installed"_s, u"1"_s, updateFolder }));

    // A new update manager in the update is installed by the running one, never run from there.
    const QByteArray fresh = updaterScript(u"update copy"_s, out);
    // The copy is correctly signed, so a bad signature cannot be the reason it is passed over; the
    // label in ran.txt tells which script ran.
    QDir().mkpath(UpdateFolder());
    installScript(UpdateFolder() + u"tavoupdate"_s, fresh);
    writeFile(UpdateFolder() + u"tavoupdate.sig"_s,
              UpdateSignature::sign(fresh, publisher.secretKey));
    EXPECT_TRUE(RunUpdate());
    EXPECT_EQ(ran(), (QStringList { u"installed"_s, u"1"_s, updateFolder }));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(UpdaterCommandLine(), (QStringList { u"1"_s, updateFolder }));
}

TEST_F(RunUpdateTest, RefusesAMissingUpdater)
{
    // The fixture's program folder starts out empty, so there is no updater to start: the user
    // gets one message and the caller false.
    EXPECT_FALSE(RunUpdate());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Could not complete update"_s);
    EXPECT_TRUE(prompts.shown[0].text.contains(u"missing the update file tavoupdate."_s));
}
