// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QHash>
#include <QString>

// What the client hands the update manager besides the files: the size the update list gave
// for each file it downloaded (an archive's listed size is that of the file it unpacks to).
// "Update.manifest" lies beside the update folder, as "Update.log" does, so no listed name can
// meet it. One line per file, UTF-8: the size in decimal, a tab, the local file name, LF.
class UpdateManifest
{
public:
    static constexpr char kFileName[] = "Update.manifest";

    // <updateFolder>/../Update.manifest; updateFolder ends with '/'.
    static QString pathFor(const QString &updateFolder);

    // Writes the manifest whole (a temporary file renamed into place); false when it could not.
    static bool write(const QString &path, const QHash<QString, qint64> &sizes);
    // The sizes by local name; empty when the file is missing. A line that does not read is
    // left out, so its file has no listed size.
    static QHash<QString, qint64> read(const QString &path);
};
