// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QRandomGenerator;

// The hand-over of a picture between the client and the design studio (tavodesign), the one
// contract both programs keep. Nothing is linked between them: the client writes the picture
// into its hand-over folder (common/userfolders.h) and starts the studio with the picture's
// path, followed by a result path when it wants the picture back. The studio writes the result
// whole under a temporary name and renames it into place, or, when the user keeps the picture
// as it was, leaves an empty "no change" file once its process ends. The client learns the
// outcome by renaming the result file: the rename succeeds only once the file is complete.
// The studio never writes through a link and never replaces a file at the result name: the
// result appears new or not at all.
//
//   client                                      studio
//   CreateHandOverInput(folder, random, file)
//   start tavodesign with StudioArguments(in, out)
//                                               ParseStudioCommandLine(arguments)
//                                               ... WriteNoChangeResult(out) at exit, or the
//                                               picture written and renamed to out
//   TakeOverResult(files) until not NotYet

// n in the hand-over names is below this.
inline constexpr quint32 kHandOverNumbers = 100000;

// The names of hand-over n in folder (which ends with '/'): the input the client writes
// "kmd_in_<n>.png", the result the studio writes "kmd_out_<n>.png", and the result once the
// client has taken it over "kmd_out_done_<n>.png".
struct HandOverFiles
{
    QString Input;
    QString Result;
    QString Taken;
};
HandOverFiles HandOverFilesIn(const QString &folder, quint32 n);

// Creates a new, empty input file in folder (which ends with '/') and leaves file open on it
// for writing; n is drawn from random until the name is free. The file is created only when no
// file of that name exists (a file that was there, a user's or one a studio is still reading,
// is never written over). For a round trip (roundTrip given, filled with the names of the n
// drawn) n is drawn again while any of the three names exists, so a result left by an earlier
// trip is never taken for this one's. False, with file closed, when the folder cannot be
// written or no free name was found.
bool CreateHandOverInput(const QString &folder, QRandomGenerator &random, QFile &file,
                         HandOverFiles *roundTrip = nullptr);

// What the studio is started with: a picture (or a user's ".kmd" project) to open and, for a
// round trip, the file the finished picture goes back to.
struct StudioCommandLine
{
    QString InputPath;
    QString ResultPath;

    bool HandBack() const { return !ResultPath.isEmpty(); }
};

// The studio's arguments (no shell, nothing to quote): the input path, followed by the result
// path for a round trip; none for a start without a picture.
QStringList StudioArguments(const StudioCommandLine &line);
// arguments without the program's own name: an input path, optionally followed by a result
// path as the last argument. An input followed by more than one further argument is an input
// alone.
StudioCommandLine ParseStudioCommandLine(const QStringList &arguments);

// True only for a regular file named "kmd_in_<digits>.png" that lies directly in
// handOverFolder (".." resolved): the one kind of input the studio deletes after opening it,
// when nothing is to go back. Neither the file, nor handOverFolder, nor the folder the path
// names may be a link: what a link points to is none of the studio's business.
bool IsHandOverInput(const QString &path, const QString &handOverFolder);

// The studio's result, made new: write puts the whole file at the path it is given, inside a
// private folder made beside resultPath and removed afterwards; the file is then moved to
// resultPath only if nothing is there. False, with whatever is at resultPath untouched and
// nothing left behind, when the result's folder is a link, a file, link or folder is at
// resultPath already, the private folder cannot be made or write gives false. What write
// raises passes on, after the private folder is removed.
bool WriteHandBackResult(const QString &resultPath,
                         const std::function<bool(const QString &path)> &write);

// The studio's "no change": an empty result file made by WriteHandBackResult, since the client
// takes over whatever appears under the result name. A failure is ignored (the client waits
// on, or is cancelled by its user).
void WriteNoChangeResult(const QString &resultPath);

enum class HandOverOutcome {
    NotYet, // no complete result yet
    Result, // a picture, now at files.Taken
    NoChange, // the empty file, now at files.Taken: the picture stays as it was
};

// The client's look at a round trip: takes the result over by renaming it to files.Taken.
HandOverOutcome TakeOverResult(const HandOverFiles &files);
