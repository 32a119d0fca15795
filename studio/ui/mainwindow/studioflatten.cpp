// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioflatten.h"

#include "studio/view/editor/tpgsceneeditor.h"

namespace studio {

void FlattenShapes(TpgSceneEditor &, int) { }
void FlattenSelected(TpgSceneEditor &) { }

} // namespace studio
