// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

class TpgSceneEditor;
class TpgViewPort;

// Renders the scene into one new background picture: mode 0 everything (the scene is cleared
// first), mode 1 only the background graphics, which are replaced; the new image view becomes
// the root's first child and the root takes its size.
void FlattenShapes(TpgSceneEditor &editor, int mode);
// Marks the selected elements as background and flattens them into the photo; unselected
// shapes stay above it.
void FlattenSelected(TpgSceneEditor &editor);

// The view port's width and height as plain numbers: pixels of the picture it shows.
void SetPixelSize(TpgViewPort *viewPort, int width, int height);

} // namespace studio
