// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

namespace studio {

// The studio's per-user folders (the program folder is only read): "My Virtual Samples" for
// projects and saved pictures, "My Logos" for logos, "Temp" for converted pictures and mail
// attachments. Paths without a trailing '/'.
struct StudioFolders
{
    QString Samples;
    QString Logos;
    QString Temp;
};

// The studio's folder under the user's data location (".../TAVO/TAVO Mocklane").
QString StudioDataFolder();
// The three folders under base, each created when missing; a folder that cannot be made is
// left missing (later writes into it fail with the file error).
StudioFolders MakeStudioFolders(const QString &base);

// The folder where the client leaves pictures for the studio: the Temp folder of the client's
// per-user folder, with a trailing '/'.
QString ClientHandOverFolder();

} // namespace studio
