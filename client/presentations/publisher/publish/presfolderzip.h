// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// Writes a zip archive at zipPath holding every file of folder under its plain name
// (deflated; subfolders are left out). False, with no archive left at zipPath, when a file
// could not be read or the archive not written.
bool ZipFolderFiles(const QString &folder, const QString &zipPath);
