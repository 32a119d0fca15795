// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace studio {

class TpgBitmap;
class TpgCommandInfo;
class TpgPreviewBackup;
class TpgScene;
class TpgSceneEditor;

// What the main window does to the scene and the photo for the Shapes, Transform and Tools
// menus, without a window. The photo is the editor's PhotoBitmap; every pixel edit converts it
// to plain ARGB first and marks it modified, so the project stores it.

// Insert codes the editor hands over with the points of a finished insert.
enum TpgInsertCode : int {
    icText = 2,
    icLogo = 5,
    icRectangle = 8,
    icEllipse = 11,
    icPolygon = 14,
    icLine = 17
};

// The picture of a pending Add Logo.
struct TpgLogoRequest
{
    QString FileName;
    bool Transparent = false;
    // The file is a conversion in the studio's temporary folder: the logo keeps the picture
    // itself, never a reference to that shared file.
    bool Embed = false;
};

// The element a finished insert makes in the root view port, on top, with its defaults (text
// "Your text here" in Arial 14 in the contrast colour, white shapes with a black outline,
// lines in the contrast colour, the logo in the box of the two points), selected. The box of
// a rectangle, ellipse or logo dragged up or to the left gets its corners sorted. Returns its
// id, or 0 when nothing was made (a logo that could not be read, an unknown code, too few
// points: text 1, polygon 3, the others 2). The view is repainted either way.
int32_t CreateInsertedElement(TpgSceneEditor &editor, int code, const TpgCommandInfo &info,
                              const TpgLogoRequest &logo = {});

// Makes the picture's pixels of the top-left pixel's colour (within distance 50) transparent.
void MakeLogoBackgroundTransparent(TpgBitmap &bitmap);

// In-paints the inside of the polygon (document units) in the photo. False without a photo.
bool LassoErase(TpgSceneEditor &editor, const std::vector<TpgPoint> &polygon);

// The selection's first element, or 0.
int32_t FirstSelectedElement(TpgSceneEditor &editor);
// Whether the element's "Transform" holds a transform.
bool HasTransform(TpgSceneEditor &editor, int32_t elementId);
// The first selected element gets an identity standard transform, or a projective or curved
// transform whose corners sit on its box (so it looks unchanged; a side of no length, as of
// a level line, counts one unit), or none; its handles are rebuilt. Nothing without a
// selection.
enum class TpgTransformKind { Standard, Projective, Curved, None };
void SetSelectionTransform(TpgSceneEditor &editor, TpgTransformKind kind);

// The photo's 32-bit pixel under the document point (rounded), alpha included; nothing
// without a photo or outside it.
std::optional<uint32_t> PhotoColorAt(TpgSceneEditor &editor, const QPointF &docPoint);
// Replace Color's preview: the photo back to how it was before the first preview, then every
// colour within limit (colour distance; the tool's threshold x 3) of source replaced by
// target. False without a photo.
bool PreviewReplaceColor(TpgSceneEditor &editor, TpgPreviewBackup &backup, uint32_t source,
                         uint32_t target, int limit);
// Flood Fill's click: the photo back to how it was before the first fill, then the region
// around the rounded point filled with color, blending its soft edge. False without a photo
// or outside it (the photo is still restored).
bool FloodFillAt(TpgSceneEditor &editor, TpgPreviewBackup &backup, const QPointF &docPoint,
                 uint32_t color, int limit);
// Cancel of both tools: the photo as before the first preview. False when nothing was undone.
bool CancelPreview(TpgSceneEditor &editor, TpgPreviewBackup &backup);

} // namespace studio
