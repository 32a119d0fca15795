// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgpictureconvert.h"
#include "studio/ui/mainwindow/studioscenetools.h"

#include <QSize>

#include <cstdint>

namespace studio {

class StudioPixelTools;
class StudioWindowHost;
class TpgCommandInfo;
class TpgSceneEditor;
struct StudioFolders;

// The Shapes and Transform commands and the lasso eraser. A shape is drawn by the user in the
// editor and made when the editor reports the finished drawing (CommandDone); a polygon drawn
// with the lasso erases the photo inside it instead.
class StudioShapeCommands
{
public:
    // folders and ghostscript stay the window's; Add Logo reads and updates them.
    StudioShapeCommands(TpgSceneEditor &editor, StudioWindowHost &host, StudioPixelTools &pixels,
                        StudioFolders &folders, const TpgGhostscriptSettings &ghostscript);

    void AddText();
    void AddRectangle();
    void AddEllipse();
    void AddPolygon();
    void AddLine();
    void UseLassoEraser();
    // Asks for a picture and puts it as a logo in the middle of a view of size view.
    void AddLogo(QSize view);
    // The editor has finished drawing a shape of kind code (icText, icPolygon, ...).
    void CommandDone(int code, const TpgCommandInfo &info);

    // The selected element gets a transform of kind (a help text tells how to use it).
    void AddTransform(TpgTransformKind kind);
    void RemoveTransform();
    // True when the element may get another transform: it has none, or the user agreed to
    // lose the one it has.
    bool ConfirmTransformSwitch(int32_t elementId);

private:
    void StartInsert();

    TpgSceneEditor &m_editor;
    StudioWindowHost &m_host;
    StudioPixelTools &m_pixels;
    StudioFolders &m_folders;
    const TpgGhostscriptSettings &m_ghostscript;
    TpgLogoRequest m_logo;
    // What a finished polygon is for: a shape, or the lasso's outline.
    bool m_lasso = false;
};

} // namespace studio
