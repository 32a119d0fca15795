// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioshapecommands.h"

#include "platform/prompts.h"
#include "studio/ui/mainwindow/studiofolders.h"
#include "studio/ui/mainwindow/studioloadprogress.h"
#include "studio/ui/mainwindow/studiopixeltools.h"
#include "studio/ui/mainwindow/studioproject.h"
#include "studio/ui/mainwindow/studiowindowflow.h"
#include "studio/ui/mainwindow/studiowindowhost.h"
#include "studio/ui/mainwindow/studiowindowtexts.h"
#include "studio/view/editor/tpgsceneeditor.h"

#include <QApplication>

namespace studio {

namespace {

// Starts the editor's drawing mode for a shape and, once the editor reports through CommandDone,
// turns the points into an element or a lasso erase. Both uses of a polygon arrive with the same
// code, so m_lasso remembers which command started it. AddLogo involves no drawing: it asks for a
// file, fills m_logo, makes the two points itself and calls CommandDone directly. The transform
// commands act at once on the first selected element.
const QString kConfirmCaption = QStringLiteral("Confirm");

StudioHelp transformHelp(TpgTransformKind kind)
{
    switch (kind) {
    case TpgTransformKind::Curved:
        return StudioHelp::CurvedTransform;
    case TpgTransformKind::Projective:
        return StudioHelp::ProjectiveTransform;
    // None has no text of its own and would get the standard one; RemoveTransform does not ask for
    // a help text.
    default:
        return StudioHelp::StandardTransform;
    }
}

} // namespace

// The arguments are kept as references, so they must all outlive this object.
StudioShapeCommands::StudioShapeCommands(TpgSceneEditor &editor, StudioWindowHost &host,
                                         StudioPixelTools &pixels, StudioFolders &folders,
                                         const TpgGhostscriptSettings &ghostscript)
    : m_editor(editor)
    , m_host(host)
    , m_pixels(pixels)
    , m_folders(folders)
    , m_ghostscript(ghostscript)
{ }

void StudioShapeCommands::StartInsert()
{
    m_host.ShowToolWindow(nullptr);
    m_pixels.KeepPreview();
}

void StudioShapeCommands::AddText()
{
    // StartInsert is not used here: a pending preview is kept, but the tool window is left alone.
    m_pixels.KeepPreview();
    m_editor.InsertText();
}

void StudioShapeCommands::AddRectangle()
{
    StartInsert();
    m_editor.InsertRectangle();
}

void StudioShapeCommands::AddEllipse()
{
    StartInsert();
    m_editor.InsertEllipse();
}

void StudioShapeCommands::AddPolygon()
{
    StartInsert();
    // CommandDone does not reset the flag, so without this line a polygon drawn after a lasso
    // would erase the photo instead of becoming a shape.
    m_lasso = false;
    m_editor.InsertPolygon();
}

void StudioShapeCommands::AddLine()
{
    StartInsert();
    m_editor.InsertLine();
}

void StudioShapeCommands::UseLassoEraser()
{
    StartInsert();
    // Stays set after the erase until AddPolygon clears it. The other shapes are unaffected,
    // because CommandDone looks at it only for polygons.
    m_lasso = true;
    m_editor.InsertLasso();
    m_host.SetHelpText(StudioHelpText(StudioHelp::Lasso));
}

void StudioShapeCommands::CommandDone(int code, const TpgCommandInfo &info)
{
    if (code == icPolygon && m_lasso) {
        // Without a photo the outline is simply dropped; it does not become a polygon.
        if (!m_editor.PhotoBitmap()) {
            m_editor.Invalidate();
            return;
        }
        // Kept again, although StartInsert did so before drawing began, to cover a preview made
        // while the outline was being drawn.
        m_pixels.KeepPreview();
        // Qt stacks override cursors, so this call needs exactly one matching restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool erased = LassoErase(m_editor, info.Points());
        QApplication::restoreOverrideCursor();
        if (erased)
            m_host.PixelsChanged();
        m_host.SetHelpText(StudioHelpText(StudioHelp::LogoErased));
        m_editor.Invalidate();
        return;
    }
    if (code == icLogo) {
        // Only the logo passes m_logo on, and only here does a result of 0 produce a message;
        // other shapes that come to nothing do so silently.
        if (CreateInsertedElement(m_editor, code, info, m_logo) == 0)
            m_host.ShowMessage(QString::fromLatin1(kImageNotLoadedText));
        else
            m_host.SetHelpText(StudioHelpText(StudioHelp::LogoInserted));
    } else {
        CreateInsertedElement(m_editor, code, info);
    }
    m_editor.Invalidate();
}

void StudioShapeCommands::AddLogo(QSize view)
{
    // Happens before the dialog, so the selection is gone even when the user cancels.
    m_editor.ClearSelection();
    QWidget *owner = m_host.DialogOwner();
    const QString fileName = Prompts::instance().openFileName(
        QStringLiteral("Add Logo"), m_folders.Logos, PictureDialogFilter(), owner);
    if (fileName.isEmpty())
        return;
    // Remembered before loading, so the next dialog starts there even if this picture fails.
    m_folders.Logos = FolderOfChosenFile(fileName);
    // Removed once the logo holds its picture.
    const TpgPictureFile picture = PictureToLoadWithProgress(
        owner, QStringLiteral("Loading the logo..."), fileName, m_folders.Temp, m_ghostscript,
        [this](const QString &text) { m_host.ShowMessage(text); });
    // An empty path means the conversion failed and the user has already been told.
    if (picture.Path().isEmpty())
        return;
    m_logo.FileName = picture.Path();
    // A conversion lives in the shared temporary folder: the project keeps the picture itself.
    m_logo.Embed = picture.Path() != fileName;
    m_logo.Transparent = Prompts::instance().question(
        kConfirmCaption, QStringLiteral("Would you like to make the background transparent?"),
        owner);

    const QRectF logo = NewLogoRect(view);
    TpgCommandInfo info;
    // The rectangle is in view pixels and the element in document units, so both corners are
    // converted; the logo thus starts at the same size on screen at any zoom.
    info.AddPoint(m_editor.DeviceToDoc(logo.topLeft()));
    info.AddPoint(m_editor.DeviceToDoc(logo.bottomRight()));
    // Has to run while picture is still in scope, because a converted file is removed together
    // with it.
    CommandDone(icLogo, info);
}

bool StudioShapeCommands::ConfirmTransformSwitch(int32_t elementId)
{
    if (!HasTransform(m_editor, elementId))
        return true;
    // No is the default answer, so confirming without reading keeps the present transform.
    return Prompts::instance().question(kConfirmCaption, TransformSwitchQuestion(),
                                        m_host.DialogOwner(), Prompts::Answer::No);
}

void StudioShapeCommands::AddTransform(TpgTransformKind kind)
{
    const int32_t id = FirstSelectedElement(m_editor);
    // The id is tested first, so no question appears when nothing is selected.
    if (id == 0 || !ConfirmTransformSwitch(id))
        return;
    SetSelectionTransform(m_editor, kind);
    m_host.SetHelpText(StudioHelpText(transformHelp(kind)));
    m_editor.Invalidate();
}

void StudioShapeCommands::RemoveTransform()
{
    if (FirstSelectedElement(m_editor) == 0)
        return;
    SetSelectionTransform(m_editor, TpgTransformKind::None);
    m_editor.Invalidate();
}

} // namespace studio
