// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QRandomGenerator;
struct HandOverFiles;

// Starts the design studio with an argument list (no shell, no command line to quote).
using StudioLauncher = std::function<bool(const QStringList &arguments)>;

// Hands a picture to the design studio with nothing coming back: writes it as PNG to a new
// hand-over input (common/studiohandover.h) in the Temp folder of the per-user folder and
// passes that path as the one argument. A file that was there is never written over; when the
// studio does not start, the file made here, and only it, is removed again. False when nothing
// was started (the user has been told why). generator: the source of numbers (tests seed
// their own).
bool SendPictureToDesignStudio(const QImage &picture, const StudioLauncher &launch,
                               QRandomGenerator *generator = nullptr);

// Writes picture as PNG to a new hand-over input in the per-user Temp folder
// (CreateHandOverInput) and gives its names in files; for a round trip (roundTrip) none of the
// three names was there before. False, with nothing left behind, when it could not be written.
bool WriteHandOverPicture(const QImage &picture, QRandomGenerator &random, bool roundTrip,
                          HandOverFiles &files);

// The studio program in the program folder.
QString DesignStudioProgram();
// LaunchDesignStudio when the studio program is there; otherwise tells the user that the
// design studio is not available yet and gives false.
bool LaunchDesignStudioIfBuilt(const QStringList &arguments);
