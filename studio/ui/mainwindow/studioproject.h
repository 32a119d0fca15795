// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgdecodeprogress.h"
#include "studio/content/convert/tpgpicturefile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QDate;
class QPrinter;
class QRect;
class QSize;
class DesktopShell;

namespace studio {

class TpgScene;
class TpgSceneEditor;
struct SaveImageOptions;
struct TpgGhostscriptSettings;

// The picture files and project files of the studio's File menu, without a window: what the
// main window's actions do once the user has chosen a file. Failures raise TpgError with the
// text the studio shows.

// The dialogs' filters in Qt's form.
QString PictureDialogFilter();
QString ProjectDialogFilter();
// "Description|*.a;*.b" in Qt's form "Description (*.a *.b)".
QString QtFilterOf(const QString &windowsFilter);

// Shown when a picture could not be decoded.
inline constexpr char kImageNotLoadedText[]
    = "The image could not be loaded.  Please make sure that it is a valid file type.  The "
      "TAVO Mocklane supports JPG, PNG, GIF, BMP, PSD and TIF files.";

// Names ending exactly in ".svg" are SVG drawings to import.
bool IsSvgFileName(const QString &fileName);
// Names ending in ".kmd", in any letter case, are projects: what the command line opens as Open
// Project does rather than as a picture.
bool IsProjectFileName(const QString &fileName);
// A project file read, or an SVG drawing imported, into a new scene; the caller's scene is
// untouched until it takes the new one, so a file that fails leaves everything as it was.
// Raises the storage's errors ("Could not read file", ...) and for a file that cannot be
// opened.
std::unique_ptr<TpgScene> ReadProjectFile(const QString &fileName);
// The scene written to a temporary file that replaces fileName only once it is complete;
// raises "Could not write file", leaving an existing file as it was.
void WriteProjectFile(TpgScene &scene, const QString &fileName);

// The file Load Image and Add Logo decode for fileName: a PSD or TIFF picture converted to BMP
// in tempFolder, an EPS drawing rendered by Ghostscript to PNG there (empty when that failed,
// after report has told the user why), anything else fileName itself. A converted file is
// removed when the result goes. Decoding errors raise; progress is told during a conversion,
// and when it says stop, TpgCancelled is raised with nothing left in tempFolder.
TpgPictureFile PictureToLoad(const QString &fileName, const QString &tempFolder,
                             const TpgGhostscriptSettings &ghostscript,
                             const std::function<void(const QString &message)> &report,
                             const TpgProgress &progress = {});

// A new scene with the picture as its photo: a background image view that holds its own
// editable bitmap (stored in the project), with the root view port sized to it. Null when the
// picture cannot be read or decoded; like ReadProjectFile, nothing of the caller's is touched,
// so a picture that fails leaves the project as it was.
std::unique_ptr<TpgScene> ReadProductImage(const QString &fileName);

// The scene rendered at its size into a bitmap of the options' type on their background and
// written in their format and quality. The file is replaced only once it is complete.
void RenderAndSaveImage(TpgSceneEditor &editor, const SaveImageOptions &options,
                        const QString &fileName);
// fileName with its extension (if any) replaced by the format's (".jpg", ".bmp", ".png",
// ".gif").
QString WithImageSuffix(const QString &fileName, uint8_t format);

// Where a picture goes on a printed page (printer pixels): half the page's width for a
// landscape or square picture, half its height for a portrait one, centred.
QRect PrintedPictureRect(const QSize &picture, const QRect &page);
// Prints the scene on a white background as one page titled "TAVO KMD Virtual Sample", with
// the date in the footer.
void PrintScene(TpgSceneEditor &editor, QPrinter &printer, const QDate &date);

// Renders the scene with the default save options to a fresh attachment in tempFolder and
// opens a new message with it in the user's mail program. False (after nothing was sent) when
// the mail program could not be asked.
bool EmailScene(TpgSceneEditor &editor, const QString &tempFolder, DesktopShell &shell);

} // namespace studio
