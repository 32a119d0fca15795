// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/prompts.h"
#include "studio/ui/tools/saveimageoptions.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// The studio window's decisions that need no widget: what the command line asks for, when work
// may be discarded or the window closed, which names the file commands use and where Save
// Image writes. The window (TfrmMain) asks the user and carries out what these decide.

namespace studio {

class TpgBitmap;
class TpgHandBack;

// What the command line asks of a new window.
struct StudioStart
{
    // The picture to open; empty when none was given or it is not there.
    QString Picture;
    // The project to open instead (IsProjectFileName), as Open Project opens it; empty when
    // none was given or it is not there.
    QString Project;
    // The round trip's result path; empty when nothing goes back.
    QString ResultPath;
    // The input is the client's one-way copy (common/studiohandover.h), handed over for good:
    // deleted once opened. A picture of the user's own always stays.
    bool RemoveInput = false;
};
StudioStart PlanStudioStart(const QStringList &arguments, const QString &handOverFolder);

// Whether the project may be discarded (New, Open, Load Image, closing): at once when it is
// unmodified; otherwise ask gives the user's answer to "save first?", and Yes goes on only
// once save has written the project.
bool MayDiscardProject(bool modified, const std::function<Prompts::Reply()> &ask,
                       const std::function<bool()> &save);

// Closing the window. While a picture is owed to the client, ask tells whether it goes back:
// yes delivers it (false when that failed: the window stays open and asks again at the next
// close), no declines the hand-back. Otherwise the project is guarded as by
// MayDiscardProject (mayDiscard).
struct StudioClose
{
    std::function<bool()> AskHandBack;
    std::function<bool()> Deliver;
    std::function<bool()> MayDiscard;
};
bool MayCloseStudio(TpgHandBack &handBack, const StudioClose &steps);

// The project file the project just opened from fileName is saved to: none for an imported
// SVG drawing, so Save asks for a name instead of writing project bytes over the drawing.
QString ProjectFileAfterOpen(const QString &fileName);
// The name chosen in Save Project As, with ".kmd" when it has no suffix.
QString ProjectSaveName(const QString &chosen);
// The folder a file chooser starts in after fileName was chosen.
QString FolderOfChosenFile(const QString &fileName);

// Save Image goes back to the client (instead of into a file) only while a picture is owed and
// the dialog's destination says so.
bool SaveImageGoesBack(bool handBackPending, bool toPresentationChosen);
// The dialog's format; PNG for one that is out of range.
uint8_t SaveImageFormat(const SaveImageOptions &options);

// A new picture is shown at 100% when it fits the view, else zoomed to the extent.
bool PictureFitsView(const TpgBitmap *photo, QSize view);
// Where Add Logo puts the new logo, in device pixels: a 150 by 150 square in the view's middle.
QRectF NewLogoRect(QSize view);

} // namespace studio
