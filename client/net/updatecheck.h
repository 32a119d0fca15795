// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/updatelist.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// After every login the server lists the files of the current release. CheckForUpdates finds
// the local files that are out of date and asks the user; GetUpdateFiles downloads them into
// the per-user Update folder and checks them; RunUpdate starts the update manager, which
// installs them once the client has ended.
//
// The program folder is only read by the client: even a new update manager is downloaded into
// the Update folder and, once its signature is checked, started from there (it installs
// itself). "Update.log" lies in the per-user folder, beside the Update folder, where the
// update manager finds it as <update folder>/../Update.log.

// Results of CheckForUpdates.
namespace UpdateCheckResult {
inline constexpr int UpdateNow = 1;
inline constexpr int NothingToUpdate = 0;
inline constexpr int MandatoryDeclined = -1;
inline constexpr int OptionalDeclined = -2;
// The list could not be read (its box has been shown); no update was offered.
inline constexpr int ListUnreadable = -3;
} // namespace UpdateCheckResult

// Compares the list with the program folder, fills files with what is to be fetched (a program
// file together with its signature), logs each out-of-date file and asks the user.
int CheckForUpdates(QByteArrayView updateList, QList<UpdateListEntry> &files);

// Fetches one listed file (by its listed name) into folder/fileName; true when it was saved.
using UpdateDownloader = std::function<bool(const QString &listedName, const QString &folder,
                                            const QString &fileName)>;

// Empties and creates the Update folder and downloads every file (by default through CM). True
// only when every download succeeded, every file has its listed size (a zip archive's listed
// size is its entry's, which the update manager checks) and every file's signature verifies
// with Settings.UpdatePublicKey; otherwise the Update folder is emptied again, so nothing
// unchecked is ever handed over. The listed sizes go to the update manager in the manifest
// beside the folder (UpdateManifest). An empty list is true.
bool GetUpdateFiles(const QList<UpdateListEntry> &files, const UpdateDownloader &download = {});

// Starts the update manager: the copy in the Update folder when this update brought one (its
// signature is checked again), the installed one otherwise; it is not waited for. False, after
// a warning box, when there is none or it could not be started; the client then runs on.
bool RunUpdate();

// The update manager's arguments: a fixed number and the Update folder without a trailing '/'.
QStringList UpdaterCommandLine();
// The per-user folder downloaded files wait in, with a trailing '/'.
QString UpdateFolder();
// Appends a line to "Update.log" in the per-user folder.
void WriteUpdateLog(const QString &text);

// Our program files: this program's own file, the update manager and the design studio.
QString UpdaterProgramName();
QStringList ProgramFileNames();

// The version stamp of a program file, "a.b.c.d"; empty when it has none.
QString GetFileVersionString(const QString &path);
// True when the versions differ: all four parts with compareAll, else the first three.
// Compared as texts, so '1.10' differs from '1.1' and a lower server version counts too.
bool VersionDiffers(const QString &clientVersion, const QString &serverVersion, bool compareAll);
// Trims the version and appends ".0" until it holds at least three dots.
void PadVersionParts(QString &version);
int CountDots(const QString &text);
// The text before the last '.' (the whole text when it has none).
QString DropLastVersionPart(const QString &version);
