// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QRandomGenerator>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// The client's working folders. Folder texts end with '/'; SessionTempDir does not.
//
// The program folder is only read: the update manager is the one program that writes there.
// Everything the client keeps lies in the per-user folder (GetAppDataDir): Data, Temp (with
// one Session_<n> folder and one help-<n> folder per run), Cache and Update.

// The program folder, with a trailing '/'.
QString GetExeDir();

// The path up to and including its last '/'; empty when it has none.
QString ExtractFolder(const QString &path);
// The path with a '/' appended unless it is empty or ends with one already.
QString AddTrailingBackslash(const QString &path);

// The per-user folder ".../TAVO/TAVO-Zidede/" under the user's data location, with a trailing
// '/'; the program folder when the system names no data location. Computed at every call.
QString GetAppDataDir();

// Create GetExeDir() + name (one level) or GetAppDataDir() + name (with every missing parent).
// Failures are not reported: a folder that cannot be made is simply missing. Always true.
bool CreateExeSubfolder(const QString &name);
bool CreateAppDataSubfolder(const QString &relativeName);

// "Temp/Session_<n>" with n from 0 to 99999 drawn until GetAppDataDir() holds no such
// folder (a crashed run leaves its folder behind). Creates nothing. Empty when every number is
// taken. generator: the source of numbers (tests seed their own); by default a generator
// seeded with the current time.
QString NewSessionTempName(QRandomGenerator *generator = nullptr);

// Moves the files of an older installation's Data folder in the program folder into the
// per-user Data folder; a file that cannot be moved (one of that name is already there, or it
// is in use) stays, and so does the old folder while anything is left in it. Always true.
bool MigrateDataFolder();

// A new empty file "TV..." in the system's temporary folder, left for the caller to delete;
// its full path, or empty when none could be made.
QString MakeTempFileName();

// The machine's name, at most 15 characters (it goes into the login request).
QString GetComputerNameText();
// Old installations' folders beside the program were cleaned on systems from Windows 2000 on;
// every system we run on is such a system.
bool IsWindows2000OrLater();
// The user's mailing zip code, the origin of proximity sorts.
QString GetUserZip();

// This run's folder for temporary files, GetAppDataDir() + "Temp/Session_<n>" without a
// trailing '/'. Empty until CreateWorkingFolders has run.
extern QString SessionTempDir;

// Start-up, after the settings are loaded: the per-user Data, Temp and Cache folders, the
// removal of the session and help folders no running client holds (a crashed run's), this
// run's session folder (SessionTempDir), and the move of an old installation's data.
void CreateWorkingFolders();
// Exit: deletes the files directly in SessionTempDir and removes the folder (a subfolder left
// inside keeps it), then empties SessionTempDir.
void RemoveSessionTempDir();

// The help engine's folder of this run, "Temp/help-<n>" in the per-user folder: locked like
// the session folder while the object lives, and removed with all it holds when it goes. A run
// that crashes leaves it to the next start (CreateWorkingFolders). path() is empty when no
// folder could be made.
class HelpTempFolder
{
public:
    HelpTempFolder();
    ~HelpTempFolder();
    HelpTempFolder(const HelpTempFolder &) = delete;
    HelpTempFolder &operator=(const HelpTempFolder &) = delete;

    QString path() const { return m_path; }
    // path() + '/' + name; empty while path() is.
    QString filePath(const QString &name) const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Tests point the program folder and the user's data location elsewhere. An empty folder
// (or nullopt) goes back to the real one; a data location of "" means the system names none.
void SetExeDirOverride(const QString &folder);
void SetDataLocationOverride(std::optional<QString> location);
