// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiowindowflow.h"

#include "common/studiohandover.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/ui/mainwindow/studiohandback.h"
#include "studio/ui/mainwindow/studioproject.h"

#include <QFileInfo>

namespace studio {

// Makes the window's decisions without any widget: what to open at start, whether a project or the
// window may go, and which names, formats and positions to use. Questions and saving arrive as
// callbacks, so these functions settle only what is asked, in which order, and what the answer
// leads to.
StudioStart PlanStudioStart(const QStringList &arguments, const QString &handOverFolder)
{
    const StudioCommandLine line = ParseStudioCommandLine(arguments);
    StudioStart start;
    if (line.InputPath.isEmpty())
        return start;
    if (QFileInfo::exists(line.InputPath)) {
        if (IsProjectFileName(line.InputPath))
            start.Project = line.InputPath;
        else
            start.Picture = line.InputPath;
    }
    start.ResultPath = line.ResultPath;
    // A hand-over file is marked for removal only when no result has to be handed back.
    start.RemoveInput = !line.HandBack() && IsHandOverInput(line.InputPath, handOverFolder);
    return start;
}

bool MayDiscardProject(bool modified, const std::function<Prompts::Reply()> &ask,
                       const std::function<bool()> &save)
{
    // An unmodified project is given up without calling ask or save.
    if (!modified)
        return true;
    switch (ask()) {
    case Prompts::Reply::Yes:
        // Going on is safe only once the work is in a file.
        return save();
    case Prompts::Reply::No:
        return true;
    case Prompts::Reply::Cancel:
        break;
    }
    return false;
}

bool MayCloseStudio(TpgHandBack &handBack, const StudioClose &steps)
{
    // A pending hand-back replaces the usual question about unsaved work. If delivering fails, the
    // window stays open; if the user refuses, the hand-back is declined before closing.
    if (!handBack.Pending())
        return steps.MayDiscard();
    if (steps.AskHandBack())
        return steps.Deliver();
    handBack.Decline();
    return true;
}

QString ProjectFileAfterOpen(const QString &fileName)
{
    // An imported drawing yields no project file name, so the drawing is not taken for the
    // project's own file.
    return IsSvgFileName(fileName) ? QString() : fileName;
}

QString ProjectSaveName(const QString &chosen)
{
    // "label" becomes "label.kmd", while "label.v2" already has a suffix and stays. An empty name
    // stays empty.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        return chosen + QStringLiteral(".kmd");
    return chosen;
}

QString FolderOfChosenFile(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

bool SaveImageGoesBack(bool handBackPending, bool toPresentationChosen)
{
    return handBackPending && toPresentationChosen;
}

uint8_t SaveImageFormat(const SaveImageOptions &options)
{
    // A value outside the known formats falls back to PNG.
    return options.Format < kSaveImageFormatCount ? options.Format : uint8_t(sifPNG);
}

bool PictureFitsView(const TpgBitmap *photo, QSize view)
{
    return photo && photo->Width() <= view.width() && photo->Height() <= view.height();
}

QRectF NewLogoRect(QSize view)
{
    // Halves are whole pixels: a view 801 wide has its centre at 400 and the logo from 325 to 475.
    // A view narrower than 150 gives a negative left edge.
    const int cx = view.width() / 2;
    const int cy = view.height() / 2;
    return QRectF(QPointF(cx - 75, cy - 75), QPointF(cx + 75, cy + 75));
}

} // namespace studio
