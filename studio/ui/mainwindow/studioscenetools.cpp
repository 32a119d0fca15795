// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioscenetools.h"

#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/retouch/tpgpreviewbackup.h"

namespace studio {

int32_t CreateInsertedElement(TpgSceneEditor &, int, const TpgCommandInfo &, const TpgLogoRequest &)
{
    return 0;
}
void MakeLogoBackgroundTransparent(TpgBitmap &) { }
bool LassoErase(TpgSceneEditor &, const std::vector<TpgPoint> &) { return false; }
int32_t FirstSelectedElement(TpgSceneEditor &) { return 0; }
bool HasTransform(TpgSceneEditor &, int32_t) { return false; }
void SetSelectionTransform(TpgSceneEditor &, TpgTransformKind) { }
std::optional<uint32_t> PhotoColorAt(TpgSceneEditor &, const QPointF &) { return std::nullopt; }
bool PreviewReplaceColor(TpgSceneEditor &, TpgPreviewBackup &, uint32_t, uint32_t, int) { return false; }
bool FloodFillAt(TpgSceneEditor &, TpgPreviewBackup &, const QPointF &, uint32_t, int) { return false; }
bool CancelPreview(TpgSceneEditor &, TpgPreviewBackup &) { return false; }

} // namespace studio
