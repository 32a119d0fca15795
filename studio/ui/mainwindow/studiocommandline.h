// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

namespace studio {

// What the studio was started with: a picture to open and, for a round trip with the client,
// the file the finished picture goes back to.
struct StudioCommandLine
{
    QString InputPath;
    QString ResultPath;

    bool HandBack() const { return !ResultPath.isEmpty(); }
};

// arguments without the program's own name: an input path, optionally followed by a result
// path as the last argument. An input followed by more than one further argument is an input
// alone.
StudioCommandLine ParseStudioCommandLine(const QStringList &arguments);

// The folder where the client leaves pictures for the studio: the Temp folder of the client's
// per-user folder, with a trailing '/'.
QString ClientHandOverFolder();

// True only for a file named "kmd_in_<digits>.png" that lies directly in handOverFolder
// (links and ".." resolved): the one kind of input the studio deletes after opening it.
bool IsHandOverInput(const QString &path, const QString &handOverFolder);

} // namespace studio
