// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updaterun.h"

#include "common/serviceinfo.h"
#include "common/startprogram.h"
#include "common/updatefilenames.h"
#include "common/updatelog.h"
#include "common/updatemanifest.h"
#include "common/updatesignature.h"
#include "platform/prompts.h"
#include "platform/singleinstance.h"
#include "updater/updatearchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Installs the files of the update folder into the program folder. The run first checks the screen
// and the folders and empties Backup/, then waits for the client to close, reads the listed sizes
// into m_listedSizes and hands each file to installOne. That verifies the signature, backs up the
// present file, unpacks an archive into Unzip/ and puts the result in place. One failed file fails
// the whole run, yet the remaining files are still tried. The client check, the waiting, the
// installing and the program start are hooks in m_options.
const QString kClientProgram = u"tavoclient"_s;
const QString kSignatureSuffix = u".sig"_s;
constexpr QFileDevice::Permissions kExecutable
    = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// Waits in a local event loop, so the window keeps painting meanwhile. Zero or less handles the
// pending events once and returns.
void eventProcessingWait(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool startDetached(const QString &program, const QStringList &arguments, QString *failure)
{
    return StartProgram(program, arguments, false, failure);
}

// Our programs as this system spells them.
const QStringList kProgramNames = { kClientProgram, u"tavodesign"_s, u"tavoupdate"_s };

// A signature travels beside its file as "<file>.sig"; it is read by the check, not installed.
bool isSignatureOf(const QString &name, const QStringList &names)
{
    // With "a.dll" and "a.dll.sig" in the folder, the second is skipped. A "b.sig" without a "b"
    // beside it counts as a file of its own and has to pass installOne like the others.
    return name.endsWith(kSignatureSuffix, Qt::CaseInsensitive)
        && names.contains(name.chopped(kSignatureSuffix.size()));
}

bool isLink(const QString &path)
{
    // A path ending in a slash names the folder behind a link, so the slash is cut off to look at
    // the link itself.
    return QFileInfo(path.endsWith(u'/') ? path.chopped(1) : path).isSymLink();
}

// A real folder: there, and no symbolic link (whose files would be those of another folder).
bool isRealFolder(const QString &path)
{
    return QFileInfo(path).isDir() && !isLink(path);
}

// Whether the file system holding folder has room for bytes more.
bool hasRoomFor(const QString &folder, qint64 bytes)
{
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.bytesAvailable() >= bytes;
}

} // namespace

UpdateRun::UpdateRun(Options options)
    : m_options(std::move(options))
{
    // Hooks left unset get their real behaviour here, so the code below calls them without
    // testing. The status callback and the prompts may stay unset; setStatus and prompts() test
    // for that at each use.
    if (!m_options.clientRunning)
        m_options.clientRunning = [] { return SingleInstance::isHeld(); };
    if (!m_options.wait)
        m_options.wait = eventProcessingWait;
    if (!m_options.installFile)
        m_options.installFile = &UpdateRun::ReplaceFile;
    if (!m_options.startProgram)
        m_options.startProgram = startDetached;
    if (m_options.publicKeyHex.isEmpty())
        m_options.publicKeyHex = UpdateSignature::defaultPublicKeyHex();
}

// True only when UpdateProgramFiles succeeds. A screen that is too small returns false with just
// its own warning; the later failures end in failed(), which adds the general one.
bool UpdateRun::run()
{
    setStatus(u"Beginning Update..."_s);
    log(u"Beginning update program"_s);

    const QSize screen = m_options.screenSize;
    if (!ScreenLargeEnough(screen)) {
        warn(u"Screen resolution is not large enough"_s,
             u"Your screen resolution ("_s + QString::number(screen.width()) + u'x'
                 + QString::number(screen.height())
                 + u") is not large enough to run TAVO Zidede.  TAVO Zidede requires a screen "
                   u"resolution of at least 1024x768.  To adjust your screen resolution, right "
                   u"click on your desktop, choose Properties, and then select the Settings "
                   u"tab.  From there you can adjust your screen resolution by moving the "
                   u"slider.  The TAVO Zidede update will now exit.  To finish the update, run "
                   u"TAVO Zidede again after your resolution is adjusted.  If you need more "
                   u"assistance, please contact our support team at "_s
                 + CustomerServicePhone() + u'.');
        return false;
    }

    // Started from inside the update folder (the copy a client update brought), the program
    // folder is not known: installing there would copy each file onto itself and delete it.
    const QString programFolder = QDir(m_options.programFolder).canonicalPath();
    // canonicalPath resolves links, so two spellings of one folder compare equal. It is empty for
    // a folder that does not exist, and without the first test two missing folders would pass for
    // the same one.
    if (!programFolder.isEmpty() && programFolder == QDir(m_options.updateFolder).canonicalPath()) {
        log(u"ERROR: The update manager runs from the update folder "_s + m_options.updateFolder);
        return failed();
    }

    log(u"Creating backup directory"_s);
    const QString backupFolder = m_options.programFolder + u"Backup/"_s;
    // The result needs no test of its own: if the folder could not be made, isRealFolder below is
    // false and the run stops.
    QDir().mkpath(backupFolder);
    // Emptying a linked folder would delete the files where it points.
    // (A missing update folder is an empty update.)
    if (!isRealFolder(backupFolder) || isLink(m_options.updateFolder)) {
        log(u"ERROR: "_s + backupFolder + u" or "_s + m_options.updateFolder
            + u" is no real folder"_s);
        return failed();
    }
    // Has to follow the link check above. Afterwards Backup/ holds no file from an earlier run, so
    // what installOne copies there belongs to this one.
    EmptyFolder(backupFolder);

    if (UpdateProgramFiles()) {
        log(u"Successfully completed update"_s);
        return true;
    }
    return failed();
}

// Returns false so that callers can end with "return failed()". Its text speaks of messages shown
// right before it, so a specific warning has to come first.
bool UpdateRun::failed() const
{
    log(u"ERROR: Update failed"_s);
    warn(u"Unable to Update"_s,
         u"Your system could not be updated properly.  Please restart your system and try "
         u"again.  If you need more assistance, please give us a call at "_s
             + CustomerServicePhone()
             + u".  Be sure to write down any error messages you get right before this "
               u"message."_s);
    return false;
}

bool UpdateRun::UpdateProgramFiles()
{
    setStatus(u"Verifying Status of Other TAVO Software..."_s);
    log(u"Verifying status of other TAVO Software"_s);
    setStatus(u"Waiting for TAVO Zidede to Close..."_s);
    log(u"Waiting for TAVO Zidede to close"_s);

    QElapsedTimer waited;
    waited.start();
    // The limit is measured in elapsed time and tested before each wait, so the total can pass it
    // by about one step. With a limit of 300 ms and a step of 20 ms, there are at most about 15
    // waits.
    while (m_options.clientRunning() && waited.elapsed() < m_options.waitLimitMs)
        m_options.wait(m_options.waitStepMs);
    // Asked once more because the client may have closed during the last wait; reaching the limit
    // alone is no failure.
    if (m_options.clientRunning()) {
        log(u"ERROR: TAVO Zidede is still open"_s);
        warn(u"TAVO Zidede Still Open"_s,
             u"I've been waiting for TAVO Zidede to close so I can update the system.  Please "
             u"reboot your computer to reset everything and then restart TAVO Zidede so I can "
             u"try to update it again."_s);
        return false;
    }

    m_options.wait(m_options.settleMs);
    setStatus(u"Updating TAVO Zidede Program Files..."_s);
    log(u"Updating program files"_s);

    // A file left from an earlier run must never be installed as this run's.
    const QString unzipFolder = m_options.updateFolder + u"Unzip/"_s;
    QDir().mkpath(unzipFolder);
    // As with Backup/, this comes before the emptying, which would otherwise delete files behind a
    // link, and it also catches a folder that could not be made.
    if (!isRealFolder(unzipFolder)) {
        log(u"ERROR: "_s + unzipFolder + u" is no real folder"_s);
        return false;
    }
    EmptyFolder(unzipFolder);

    // Read once for the whole run; installOne looks up each size by file name. A plain file
    // without a listed size is still installed, an archive without one is refused.
    m_listedSizes = UpdateManifest::read(UpdateManifest::pathFor(m_options.updateFolder));
    bool allInstalled = true;
    // Links are never taken for files of the update.
    const QStringList names
        = QDir(m_options.updateFolder)
              .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    // The names were gathered before the loop, so the files installOne deletes do not disturb it.
    // A signature is passed over without counting as a failure, and an empty folder leaves
    // allInstalled true, which makes an empty update succeed.
    for (const QString &name : names) {
        if (!isSignatureOf(name, names) && !installOne(name))
            allInstalled = false;
    }
    // Files installed before a failure stay in place; nothing is copied back from Backup/, and the
    // client is not started.
    if (!allInstalled)
        return false;

    log(u"Done updating files"_s);
    setStatus(u"Done Updating Files..."_s);
    prompts().message(
        Prompts::Icon::Information, u"TAVO Zidede Update Complete!"_s,
        u"The TAVO Zidede update is complete.  When you click OK, TAVO Zidede will restart and "
        u"you will see the latest release notes in your web browser.  When you are finished "
        u"reading the release notes, just close your browser window.\n\nPlease note:  If you "
        u"have Norton Internet Security or a similar software-based firewall, you may see a "
        u"message asking you whether or not to allow the connection the next time you connect "
        u"to TAVO Zidede.  YOU WILL NEED TO CHOOSE \"PERMIT\" OR \"ALLOW\" WHEN YOU SEE THIS "
        u"PROMPT.  Otherwise, you will not be able to connect to the TAVO Zidede server.  You "
        u"should also check \"Always use this action\" or a similar option so that you do not "
        u"have to do this each time."_s,
        m_options.owner);

    log(u"Starting updated TAVO Zidede"_s);
    setStatus(u"Starting Updated TAVO Zidede..."_s);
    QString failure;
    // A failed start is shown as a warning but does not fail the update, since the files are
    // already installed.
    if (!m_options.startProgram(m_options.programFolder + kClientProgram, { u"/Updated"_s },
                                &failure)) {
        warn(QString::fromLatin1(kStartProgramFailureCaption), failure);
    }
    return true;
}

// Takes one file from the update folder to the program folder and returns true only once
// installFile has succeeded. The checks of signature, target and listed size come before the first
// change, so a refusal there leaves both the target and its backup as they were.
bool UpdateRun::installOne(const QString &name)
{
    QString source = m_options.updateFolder + name;
    const QString target = m_options.programFolder + name;
    const QString backup = m_options.programFolder + u"Backup/"_s + name;
    const bool program = IsProgramFileName(name);

    // Every file is checked before anything is touched; an archive as it was downloaded.
    if (!signatureVerifies(source, source + kSignatureSuffix)) {
        log(u"ERROR: Signature check failed for "_s + source);
        warn(u"TAVO Zidede Update Error!"_s, u"Could not verify "_s + source + u'.');
        return false;
    }
    // Replacing a link would write the file it points to.
    if (QFileInfo(target).isSymLink()
        || (QFileInfo::exists(target) && !QFileInfo(target).isFile())) {
        log(u"ERROR: "_s + target + u" is no plain file"_s);
        warn(u"TAVO Zidede Update Error!"_s, u"Could not replace "_s + target + u'.');
        return false;
    }
    // An empty optional keeps "not listed" apart from a listed size of 0, which value() would also
    // give for a missing name.
    const std::optional<qint64> listedSize = m_listedSizes.contains(name)
        ? std::optional<qint64>(m_listedSizes.value(name))
        : std::nullopt;
    const bool archive = UpdateArchive::isArchive(source);
    // The listed size of an archive is that of its unpacked entry, so the archive's own size is
    // not compared here; extractSingle holds the entry to it instead.
    if (!archive && listedSize && QFileInfo(source).size() != *listedSize) {
        log(u"ERROR: "_s + source + u" is not of the listed size "_s
            + QString::number(*listedSize));
        warn(u"TAVO Zidede Update Error!"_s, u"Could not verify "_s + source + u'.');
        return false;
    }

    if (QFileInfo::exists(target)) {
        // A target marked read-only is made writable for its owner first, because QSaveFile, which
        // ReplaceFile writes with, refuses to open over an existing file that is not writable.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        log(u"Copying "_s + target + u" to "_s + backup);
        // QFile::copy does not overwrite, so a backup of the same name has to go first. A copy
        // that fails is logged and does not stop the install.
        QFile::remove(backup);
        if (!QFile::copy(target, backup))
            log(u"Failed to make copy of file."_s);
    }

    const QString size = QString::number(QFileInfo(source).size());
    if (archive) {
        log(u"File "_s + source + u" (size "_s + size + u") is a valid zip archive"_s);
        log(u"Unzipping "_s + source);
        const QString unzipFolder = m_options.updateFolder + u"Unzip/"_s;
        // The entry must have the size the list gave: it is unpacked no further, and only
        // when both the unpacked copy and the installed one fit.
        bool unpacked = false;
        if (!listedSize) {
            // Without a listed size nothing would bound the unpacking, so the archive is refused.
            log(u"ERROR: No listed size for "_s + name);
        } else if (!hasRoomFor(unzipFolder, *listedSize)
                   || !hasRoomFor(m_options.programFolder, *listedSize)) {
            log(u"ERROR: Not enough disk space to unzip "_s + source);
        } else {
            unpacked = UpdateArchive::extractSingle(
                source, name, unzipFolder, *listedSize,
                [](const QString &entry) { return LocalFileName(entry, kProgramNames); });
        }
        if (!unpacked) {
            log(u"ERROR: Unzip of "_s + source + u" failed"_s);
            warn(u"TAVO Zidede Update Error!"_s, u"Could not unzip "_s + source + u'.');
        }
        // The unpacked file takes the archive's time, the one the server gave.
        const QDateTime archiveTime = QFileInfo(source).lastModified();
        log(u"Deleting "_s + source);
        // The archive goes whether or not it could be unpacked, so its time has to be read before
        // this line.
        QFile::remove(source);
        if (!unpacked)
            return false;
        // From here on source is the unpacked file. That is why the signature is later removed by
        // the update folder's name for it and not by way of source.
        source = unzipFolder + name;
        QFile unpackedFile(source);
        // Setting the time needs an open file, and ReadWrite opens it without cutting its
        // contents, as WriteOnly alone would. If this fails, the file keeps the time of its
        // unpacking and the install goes on.
        if (unpackedFile.open(QIODevice::ReadWrite))
            unpackedFile.setFileTime(archiveTime, QFileDevice::FileModificationTime);
    } else {
        log(u"File "_s + source + u" (size "_s + size + u") is not a valid zip archive"_s);
    }

    // With copyAttempts at 3, the first two failures each wait retryMs and try again, and the
    // third logs the error, warns and falls out of the loop to return false. A count below 1 would
    // return false without trying or warning.
    for (int attempt = 1; attempt <= m_options.copyAttempts; ++attempt) {
        log(u"Copying "_s + source + u" to "_s + target);
        QString error;
        if (m_options.installFile(source, target, program, &error)) {
            log(u"Deleting "_s + source);
            // Removes the plain file or the unpacked copy, whichever was installed, so that a
            // later run does not find it again.
            QFile::remove(source);
            QFile::remove(m_options.updateFolder + name + kSignatureSuffix);
            return true;
        }
        if (attempt < m_options.copyAttempts) {
            log(u"Error copying from "_s + source + u" to "_s + target + u".  Trying again..."_s);
            m_options.wait(m_options.retryMs);
            continue;
        }
        log(u"Error copying from "_s + source + u" to "_s + target);
        log(QFileInfo::exists(source) ? u"Source file exists as it should."_s
                                      : u"Source file does not exist!"_s);
        log(u"Last System Error: "_s + error);
        warn(u"Error"_s, u"Error copying file "_s + name + u".\n\n"_s + error);
    }
    return false;
}

bool UpdateRun::signatureVerifies(const QString &source, const QString &signature) const
{
    // The listing already left out links among the update's files, but this path is made by adding
    // a suffix to a name, so it needs its own check.
    if (QFileInfo(signature).isSymLink())
        return false;
    QFile data(source);
    QFile sig(signature);
    if (!data.open(QIODevice::ReadOnly) || !sig.open(QIODevice::ReadOnly))
        return false;
    // One byte more than a signature has, so a longer file fails instead of being cut.
    return UpdateSignature::verify(data.readAll(), sig.read(65), m_options.publicKeyHex);
}

// Both bounds are inclusive and both must hold: 960 x 720 passes, 800 x 600 does not, and neither
// does a wide screen only 700 high.
bool UpdateRun::ScreenLargeEnough(QSize size)
{
    return size.width() >= 960 && size.height() >= 720;
}

// Deletes the files directly inside the folder, hidden and system ones included, and leaves
// subfolders alone. True means that the folder could be listed, not that each file could be
// removed.
bool UpdateRun::EmptyFolder(const QString &path)
{
    // QDir takes an empty path for the current directory, whose files would then be deleted.
    if (path.isEmpty())
        return false;
    QDir folder(path);
    if (!folder.exists() || !folder.isReadable())
        return false;
    const QStringList files
        = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &file : files)
        folder.remove(file);
    return true;
}

bool UpdateRun::IsProgramFileName(const QString &name)
{
    // The leading "::" is needed: inside the class the member of the same name hides the free
    // function.
    return ::IsProgramFileName(name, kProgramNames);
}

// The default installFile hook. QSaveFile writes to a temporary file and puts it in the target's
// place at commit, so a return before that leaves the old target as it was. Each failure sets
// *error, so error must not be null.
bool UpdateRun::ReplaceFile(const QString &source, const QString &target, bool program,
                            QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // An existing target passes on its permissions; a new file starts as readable by everyone.
    // Owner read and write are then added, and the execute bits follow program alone: on Unix a
    // target of 0644 becomes 0755 for a program, and one of 0755 becomes 0644 for another file.
    QFileDevice::Permissions permissions = QFileInfo::exists(target) ? QFile::permissions(target)
                                                                     : QFileDevice::ReadOwner
            | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::WriteOwner
        | QFileDevice::WriteUser;
    if (program)
        permissions |= kExecutable;
    else
        permissions &= ~kExecutable;

    QSaveFile out(target);
    // Set on the temporary file, so the installed file already has its permissions when it appears
    // under its own name.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(permissions)) {
        *error = out.errorString();
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0) {
            *error = in.errorString();
            return false;
        }
        if (read == 0)
            break;
        // A short write, as on a full disk, counts as a failure, and the unfinished copy is not
        // committed.
        if (out.write(buffer, read) != read) {
            *error = out.errorString();
            return false;
        }
    }
    // The installed file keeps the time the server gave it, which the next update check
    // compares (after the last buffered write).
    if (!out.flush()) {
        *error = out.errorString();
        return false;
    }
    // For an unpacked file this is the archive's time, which installOne gave it before calling
    // here.
    out.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

void UpdateRun::log(const QString &text) const
{
    WriteLog(m_options.logFolder, QString::fromLatin1(kUpdateLogName), text);
}

void UpdateRun::setStatus(const QString &text) const
{
    if (m_options.status)
        m_options.status(text);
}

void UpdateRun::warn(const QString &caption, const QString &text) const
{
    // The owner is the update window when FormActivate started the run, which ties the box to that
    // window.
    prompts().message(Prompts::Icon::Warning, caption, text, m_options.owner);
}

Prompts &UpdateRun::prompts() const
{
    // Prompts given in the options take precedence over the shared instance, which
    // RunUpdateProgram sets before the window is shown.
    return m_options.prompts ? *m_options.prompts : Prompts::instance();
}
