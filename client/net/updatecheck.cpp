// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/updatecheck.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "common/protocol/dostime.h"
#include "common/startprogram.h"
#include "common/updatelog.h"
#include "common/updatemanifest.h"
#include "common/updatesignature.h"
#include "common/versionstamp.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The service's own account that may force a full comparison by holding Ctrl while it logs in.
constexpr int kForceCompareCompanyId = 9000;
// The update manager reads only its second argument.
const QString kUpdaterMode = u"1"_s;

#ifdef Q_OS_WIN
const QString kExeSuffix = u".exe"_s;
#else
const QString kExeSuffix;
#endif

// Lets CheckForUpdates drop an update that would bring nothing but the notes.
bool isReleaseNotes(const QString &name)
{
    return name.compare(u"UPDNOTES.TXT"_s, Qt::CaseInsensitive) == 0
        || name.compare(u"UPDNOTES.HTM"_s, Qt::CaseInsensitive) == 0;
}

// The result points into files, so it holds only as long as that list is neither changed nor
// destroyed. Null when no entry has the name; letter case does not count.
const UpdateListEntry *findListed(const QList<UpdateListEntry> &files, const QString &name)
{
    for (const UpdateListEntry &file : files) {
        if (file.name.compare(name, Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

// The note logged with an out-of-date file, or empty when the file is up to date.
QString outOfDateNote(const UpdateListEntry &file, const QString &path, bool ownProgram,
                      bool compareAll)
{
    // A listed version decides alone. The time stamp and size are compared only for a file listed
    // without one.
    if (!file.version.isEmpty()) {
        // Under a full comparison the running program is reported without its version being read,
        // so it is fetched even when both versions are equal.
        if (ownProgram && compareAll)
            return u"(Forced update)"_s;
        const QString clientVersion = GetFileVersionString(path);
        if (!VersionDiffers(clientVersion, file.version, compareAll))
            return {};
        return u"(Client V="_s + clientVersion + u", Server V="_s + file.version + u')';
    }
    quint32 clientStamp = 0;
    qint64 clientSize = 0;
    // When the stamp cannot be read the user is warned, and the empty note leaves the file out of
    // the update while the check goes on with the next one.
    if (!GetFileTimeAndSize(path, clientStamp, clientSize)) {
        ShowWarningBox(u"Error reading file time and size"_s,
                       u"I could not read the file time and size from the file "_s + path
                           + u".  If problems persist, please contact tech support."_s);
        return {};
    }
    if (SameFileStamp(file.stamp, file.size, clientStamp, clientSize))
        return {};
    return u"(Client FT="_s + QString::number(DosStampMinutes(clientStamp)) + u':'
        + QString::number(DosStampSeconds2(clientStamp)) + u", Client Size="_s
        + QString::number(clientSize) + u", Server FT="_s
        + QString::number(DosStampMinutes(file.stamp)) + u':'
        + QString::number(DosStampSeconds2(file.stamp)) + u", Server Size="_s
        + QString::number(file.size) + u')';
}

// Asks with one of two texts and hands the answer back as it is. CheckForUpdates looks at the same
// flag again to tell a declined optional update from a declined mandatory one.
bool askForUpdate(bool optional)
{
    if (!optional) {
        return Prompts::instance().confirm(
            u"Update Available!"_s,
            u"A new version of TAVO Zidede is available that needs to be downloaded.  Please "
            u"click \"OK\" to download and install the new software.  It will only take a few "
            u"minutes."_s);
    }
    return Prompts::instance().question(
        u"Upgrade Available!"_s,
        u"A new version of TAVO Zidede is now available!  This new version contains a number "
        u"of new features and there is no fee for upgrading.  If you choose not to upgrade now, "
        u"you will be reminded of the upgrade each time you login.  Would you like to upgrade "
        u"to the new version now?"_s);
}

// The downloader GetUpdateFiles falls back on when its caller passes none. Without a connection
// object it is false at once, which counts as a failed download. The listed name goes out in
// Windows-1252, the encoding in which CheckForUpdates logs the list.
bool downloadThroughCM(const QString &listedName, const QString &folder, const QString &fileName)
{
    return CM
        && calls::updateFile(*CM, Win1252Codec::fromUnicode(listedName), folder, fileName)
               .answered();
}

// False when either file cannot be opened, so a signature that did not arrive counts as a failed
// check. Both files are read whole into memory.
bool verifySignedFile(const QString &path, const QString &signaturePath)
{
    QFile program(path);
    QFile signature(signaturePath);
    if (!program.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly))
        return false;
    return UpdateSignature::verify(program.readAll(), signature.readAll(),
                                   Settings.UpdatePublicKey.toLatin1());
}

// Adds the execute bits to the rights the file already has; setting them alone would take its read
// and write rights away.
void makeExecutable(const QString &path)
{
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser
                              | QFile::ExeGroup | QFile::ExeOther);
}

// A zip archive's listed size is that of the file it unpacks to, which the update manager
// checks; the download itself is bounded by the connection.
bool isZipArchive(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened or is shorter than four bytes is no archive, so fetchFile then
    // holds it to the listed size.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

// Downloads one file and checks its size; logs the outcome.
bool fetchFile(const UpdateListEntry &file, const QString &localName, const QString &folder,
               const UpdateDownloader &download)
{
    WriteUpdateLog(u"Downloading "_s + file.name);
    // Both names are checked before the download is called, because they become part of a path: a
    // name with a '/' or ".." in it could otherwise be written outside the folder.
    if (!IsPlainFileName(file.name) || !IsPlainFileName(localName)
        || !download(file.name, folder, localName)) {
        WriteUpdateLog(u"Download Failed"_s);
        return false;
    }
    const qint64 size = QFileInfo(folder + localName).size();
    // For example, a file listed with 5000 bytes that arrives with 4000 is refused unless it
    // starts like a zip archive. A refused file stays on disk here; GetUpdateFiles empties the
    // folder once the result is false.
    if (size != file.size && !isZipArchive(folder + localName)) {
        WriteUpdateLog(u"Download Failed: "_s + QString::number(size) + u" bytes, the list says "_s
                       + QString::number(file.size));
        return false;
    }
    WriteUpdateLog(u"Download Complete"_s);
    return true;
}

} // namespace

QString UpdaterProgramName()
{
    return u"tavoupdate"_s + kExeSuffix;
}

// The order matters: CheckForUpdates takes the first name as that of the running program. It comes
// from the actual path, so a program file that was renamed is still known by its present name.
QStringList ProgramFileNames()
{
    return { QFileInfo(QCoreApplication::applicationFilePath()).fileName(), UpdaterProgramName(),
             u"tavodesign"_s + kExeSuffix };
}

QString UpdateFolder()
{
    return GetAppDataDir() + u"Update/"_s;
}

QStringList UpdaterCommandLine()
{
    QString folder = UpdateFolder();
    // Relies on the '/' that UpdateFolder puts at the end: ".../Update/" becomes ".../Update".
    // Were that slash dropped there, this would cut off the last letter of the folder's name.
    folder.chop(1);
    return { kUpdaterMode, QDir::toNativeSeparators(folder) };
}

// CheckForUpdates builds the same folder and name when it removes the old log, so a change of
// either has to be made in both places.
void WriteUpdateLog(const QString &text)
{
    WriteLog(GetAppDataDir(), QString::fromLatin1(kUpdateLogName), text);
}

// Reads the list, collects the out-of-date files, adds their signatures and then asks. The files
// list is empty after ListUnreadable and NothingToUpdate, but stays filled when the user declines,
// so a caller must go by the result and not by whether the list holds anything.
int CheckForUpdates(QByteArrayView updateList, QList<UpdateListEntry> &files)
{
    files.clear();
    const QStringList programs = ProgramFileNames();
    const std::optional<UpdateList> list = ReadTrustedUpdateList(updateList);
    if (!list) {
        ShowWarningBox(u"Error checking for an update!"_s,
                       u"I could not obtain a file update list from the server.  If problems "
                       u"persist, please contact technical support."_s);
        return UpdateCheckResult::ListUnreadable;
    }

    const QString ownName = programs.first();
    // Either the server or the key asks for the full comparison, which makes the fourth version
    // part count and the running program out of date whenever it is listed with a version. The key
    // is looked up at this moment, so it must still be held when the list is checked.
    const bool compareAll = list->compareAll
        || (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)
            && Settings.CompanyID == kForceCompareCompanyId);

    for (const UpdateListEntry &file : list->files) {
        // A signature is fetched with its file, never on its own.
        if (IsSignatureEntry(file.name, list->files))
            continue;
        // The comparison uses the local name, but the entry is collected under its listed name, by
        // which it is downloaded; GetUpdateFiles derives the local name again.
        const QString localName = LocalFileName(file.name, programs);
        const QString path = GetExeDir() + localName;
        const QString note = outOfDateNote(file, path, localName == ownName, compareAll);
        if (note.isEmpty())
            continue;
        // An empty list marks the first out-of-date file. A check that finds none therefore leaves
        // the log of the previous update in place.
        if (files.isEmpty()) {
            // Each update starts a new log.
            QFile::remove(GetAppDataDir() + QString::fromLatin1(kUpdateLogName));
            WriteUpdateLog(u"Update Info From Server: "_s
                           + Win1252Codec::toUnicode(updateList.toByteArray()));
        }
        WriteUpdateLog(u"Need to update "_s + path + u' ' + note);
        files.append(file);
    }

    // Has to come before the signatures are added: the notes and their signature would be two
    // entries, and the count of one would no longer match.
    if (files.size() == 1 && isReleaseNotes(files.first().name))
        files.clear();
    if (files.isEmpty())
        return UpdateCheckResult::NothingToUpdate;

    // The list was only read when every file has its signature listed.
    for (qsizetype i = 0, n = files.size(); i < n; ++i) {
        if (const UpdateListEntry *signature
            = findListed(list->files, SignatureFileName(files.at(i).name))) {
            // The pointer leads into list->files and not into files, so it stays valid while files
            // grows. The loop's end was taken beforehand, so the signatures appended here are not
            // visited themselves.
            files.append(*signature);
        }
    }

    if (!askForUpdate(list->optional)) {
        if (list->optional) {
            WriteUpdateLog(u"Optional update available, but user canceled"_s);
            return UpdateCheckResult::OptionalDeclined;
        }
        WriteUpdateLog(u"Update available, but user canceled"_s);
        return UpdateCheckResult::MandatoryDeclined;
    }
    WriteUpdateLog(u"Update available -- preparing to download"_s);
    return UpdateCheckResult::UpdateNow;
}

// Works in stages: empty the folder, download, verify, write the manifest, and set the execute
// bits last. One flag carries a failure through the stages to a single clean-up at the end. With
// an empty list the result depends on the manifest alone.
bool GetUpdateFiles(const QList<UpdateListEntry> &files, const UpdateDownloader &download)
{
    const QString folder = UpdateFolder();
    const QStringList programs = ProgramFileNames();

    WriteUpdateLog(u"Emptying update directory"_s);
    ClearFolder(folder);
    const QString manifest = UpdateManifest::pathFor(folder);
    // The manifest lies beside the folder, not in it, so emptying the folder does not take it
    // away; one from an earlier update must not be left with its old sizes.
    QFile::remove(manifest);
    WriteUpdateLog(u"Creating update directory if necessary"_s);
    CreateFolderPath(folder, false);

    bool ok = true;
    // A failed download does not end the loop: the rest are still tried, so the log names every
    // file that failed.
    for (const UpdateListEntry &file : files) {
        if (!fetchFile(file, LocalFileName(file.name, programs), folder,
                       download ? download : downloadThroughCM)) {
            ok = false;
        }
    }

    // Every file the update manager would install must verify, not just the programs.
    QStringList programFiles;
    QHash<QString, qint64> listedSizes;
    for (const UpdateListEntry &file : files) {
        const QString localName = LocalFileName(file.name, programs);
        // Entered before the skip below, so the manifest gets the sizes of the signature files as
        // well. The key is the local name, under which the file lies in the folder.
        listedSizes.insert(localName, file.size);
        // After the first failure no more signatures are checked, since the whole update is thrown
        // away anyway.
        if (!ok || IsSignatureEntry(file.name, files))
            continue;
        const QString path = folder + localName;
        const bool signatureFetched = findListed(files, SignatureFileName(file.name)) != nullptr;
        // The signature is looked for beside the file, under the file's own local path with the
        // signature ending added. LocalFileName must therefore map a signature's name in step with
        // its file's name.
        if (!signatureFetched || !verifySignedFile(path, SignatureFileName(path))) {
            WriteUpdateLog(u"Signature check failed: "_s + file.name);
            ok = false;
        } else if (IsProgramFileName(file.name, programs)) {
            // Only noted here. The execute bits are set after all files have passed and the
            // manifest is written, so no file of a refused update gets them from this function.
            programFiles << path;
        }
    }
    // The update manager learns the listed sizes from the manifest.
    if (ok && !UpdateManifest::write(manifest, listedSizes)) {
        WriteUpdateLog(u"Could not write "_s + manifest);
        ok = false;
    }

    if (!ok) {
        // Nothing that failed a check may stay where the update manager looks.
        ClearFolder(folder);
        QFile::remove(manifest);
        return false;
    }
    for (const QString &path : std::as_const(programFiles))
        makeExecutable(path);
    return true;
}

// Both failures show their own box, so a caller need not add one. True means that the update
// manager was started, not that anything has been installed.
bool RunUpdate()
{
    WriteUpdateLog(u"Running the update program"_s);
    // The installed update manager runs the update; a new one that the update brought is
    // installed by it like every other file (it finds the program folder from its own place,
    // so it cannot run from the Update folder).
    const QString program = GetExeDir() + UpdaterProgramName();
    if (!QFileInfo::exists(program)) {
        ShowWarningBox(u"Could not complete update"_s,
                       u"The update could not be completed because you are missing the "
                       u"update file "_s
                           + UpdaterProgramName()
                           + u".  Please re-install TAVO Zidede in order to recover your "
                             u"system.  If you continue to have trouble, please contact "
                             u"technical support."_s);
        return false;
    }
    QString failure;
    if (!StartProgram(program, UpdaterCommandLine(), false, &failure)) {
        ShowWarningBox(QString::fromLatin1(kStartProgramFailureCaption), failure);
        return false;
    }
    return true;
}

QString GetFileVersionString(const QString &path)
{
    return ReadFileVersionStamp(path);
}

int CountDots(const QString &text)
{
    return int(text.count(u'.'));
}

void PadVersionParts(QString &version)
{
    version = version.trimmed();
    while (CountDots(version) < 3)
        version += u".0"_s;
}

bool VersionDiffers(const QString &clientVersion, const QString &serverVersion, bool compareAll)
{
    QString client = clientVersion;
    QString server = serverVersion;
    PadVersionParts(client);
    PadVersionParts(server);
    if (compareAll)
        return client != server;
    // After padding both texts hold at least three dots, so the last dot is found. What goes is
    // the last part, whatever their number: of five parts, four are compared.
    return client.left(client.lastIndexOf(u'.') + 1) != server.left(server.lastIndexOf(u'.') + 1);
}

// Without a dot the index is -1, and left() returns the whole text for a negative length.
QString DropLastVersionPart(const QString &version)
{
    return version.left(version.lastIndexOf(u'.'));
}
