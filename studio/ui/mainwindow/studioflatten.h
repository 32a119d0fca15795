// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

class TpgSceneEditor;

// Renders the scene into one new background picture: mode 0 everything (the scene is cleared
// first), mode 1 only the background graphics, which are replaced; the new image view becomes
// the root's first child and the root takes its size.
void FlattenShapes(TpgSceneEditor &editor, int mode);
// Marks the selected elements as background and flattens them into the photo; unselected
// shapes stay above it.
void FlattenSelected(TpgSceneEditor &editor);


} // namespace studio
