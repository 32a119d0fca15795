// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgdecodeprogress.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace studio {

class TpgColorMap;

// Load Image hands PSD and TIFF pictures to the studio as a BMP and EPS drawings as a PNG made
// by Ghostscript. The extension is compared exactly (".PSD" is loaded as it is).
enum class TpgPictureConversion { None, Bitmap, Eps };
TpgPictureConversion PictureConversionFor(const QString &fileName);

// The PSD or TIFF picture at source decoded by its extension into map (RGBA), shrunk to fit
// within kMaxShownPixels, telling progress as it goes. Raises "Could not read file" for an
// unreadable or missing file or another extension, TpgCancelled when progress says stop.
void DecodeConvertiblePicture(const QString &source, TpgColorMap &map,
                              const TpgProgress &progress = {});

// Decodes source and writes it as "convertedimage.bmp" in tempFolder through the BMP format of
// the raster registry (which must be registered); returns that path. Decoding and writing
// errors raise, and so does a cancel (TpgCancelled); the file is written whole or not at all.
// The decoded picture is handed back in decoded when given, so the caller can keep it instead
// of the shared file.
QString ConvertPictureToBmp(const QString &source, const QString &tempFolder,
                            TpgColorMap *decoded = nullptr, const TpgProgress &progress = {});

struct TpgGhostscriptSettings
{
    // Looked up on PATH unless it holds a folder.
    QString program = QStringLiteral("gs");
    // After this the process is killed and the conversion fails.
    int timeLimitMs = 60000;
};

// The arguments Ghostscript gets: a 24-bit PNG of the drawing cropped to its bounding box,
// anti-aliased, with file access limited by -dSAFER.
QStringList GhostscriptArguments(const QString &source, const QString &target);

// Renders source to "convertedimage.png" in tempFolder (deleted first) and returns that path,
// or an empty text after telling report "Unable to run " + program (it did not start) or "The
// EPS file you specified could not be loaded." (no picture came out, also after the limit).
// The calling thread's events, other than the user's input, run while Ghostscript does;
// progress is told the time taken of the limit every 50 ms (and may take the input); when it
// says stop, the process is killed and TpgCancelled raised.
// Ghostscript runs in a new private folder inside tempFolder, its working and temporary folder
// (TMPDIR, TEMP, TMP), which is removed with its contents afterwards; the picture is moved out
// of it.
QString ConvertEpsWithGhostscript(const QString &source, const QString &tempFolder,
                                  const TpgGhostscriptSettings &settings,
                                  const std::function<void(const QString &)> &report,
                                  const TpgProgress &progress = {});

} // namespace studio
