// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

// The zip archives of an update (libzip). An archive carries exactly one file, stored under the
// archive's own name; nothing else in it is ever written, so an entry can never reach outside
// the folder it is unpacked into.
class UpdateArchive
{
public:
    // Whether the file is a readable zip archive.
    static bool isArchive(const QString &path);

    // Maps an entry's stored name to the local file it stands for.
    using NameMapping = std::function<QString(const QString &entryName)>;

    // Writes the archive's one entry to folder/name. False, with nothing left behind, when the
    // archive holds anything but that one entry, the entry's name does not map to name (an
    // archive made for "TAVOCLIENT.EXE" holds that name for the local "tavoclient"), the name
    // is not a plain file name, the entry is not exactly size bytes long (it is never unpacked
    // further), folder/name cannot be made new, or the entry cannot be read whole (a damaged
    // archive fails its checksum).
    static bool extractSingle(const QString &archivePath, const QString &name,
                              const QString &folder, qint64 size, const NameMapping &localName);
};
