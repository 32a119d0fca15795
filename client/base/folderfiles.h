// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File and folder chores of the client: creating folder paths, emptying and pruning folders,
// moving files, file names made from user text. Folder arguments may end with '/' or not;
// only entries directly inside a folder are touched, never anything deeper.

// Creates every missing folder along path; with parentsOnly, all but its last part (so a file
// path can be passed). True when the folder (or, with parentsOnly, its parent) exists
// afterwards; a bare name with parentsOnly is true.
bool CreateFolderPath(const QString &path, bool parentsOnly);

// Deletes folder + name (no separator added); nothing when name is empty.
void DeleteFileInFolder(const QString &folder, const QString &name);

// Deletes the entries of folder matching pattern (wildcards, hidden files included), in name
// order, adding up their sizes in whole KB as it goes: an entry goes when maxAgeDays is 0 or
// less or it was last written more than maxAgeDays days ago, or when maxTotalMB is above 0
// and the total so far, in whole MB, is above it. Deleted entries stay counted. Folders are
// counted but never deleted. False when folder is empty or nothing matches.
bool PruneFolder(const QString &folder, const QString &pattern, int maxAgeDays, int maxTotalMB);
// Deletes every file directly in folder.
bool ClearFolder(const QString &folder);
// The picture cache keeps 30 days, and about 25 MB: run every eleventh exit.
bool CleanPictureCache();

// Moves every file of sourceFolder matching pattern into targetFolder under its own name. A
// file whose move fails (one of that name is already there, or it is in use) stays. False
// when any move failed; true when nothing matched.
bool MoveFiles(const QString &sourceFolder, const QString &pattern, const QString &targetFolder);

// Makes the file writable for its owner; false when it does not exist.
bool ClearReadOnly(const QString &path);
// Removes the file at path, read-only or not, or the link there itself rather than its target.
// True when nothing is left at path (a folder there stays: false).
bool ClearFilePath(const QString &path);

// False when text holds any of / \ : " ? * < > or a dot.
bool IsSafeFileName(const QString &text);
// text without \ / : * ? " < > | and with runs of blanks reduced to one.
QString MakeSafeFileName(const QString &text);

enum class ReplaceFileResult {
    Replaced,
    CannotCreate, // no temporary file could be made beside the target (no folder, no rights)
    NotWritten, // the bytes did not all reach the disk, or the rename failed
};
// Writes bytes to a temporary file in path's folder and renames it over path only once they are
// all written, so a failed save leaves the previous file as it was and no partial file behind.
ReplaceFileResult ReplaceFileContents(const QString &path, QByteArrayView bytes);
// A scratch file that holds nothing yet: whatever is at path is removed and the bytes are
// written to a file created there exclusively, without the temporary file, rename and flush
// to disk of ReplaceFileContents; a failed write removes the partial file. For files of this
// run's session folder, whose previous contents nothing needs.
ReplaceFileResult CreateScratchFile(const QString &path, QByteArrayView bytes);

// The whole file into bytes; false when it cannot be opened or read to its end.
bool ReadFileContents(const QString &path, QByteArray &bytes);
