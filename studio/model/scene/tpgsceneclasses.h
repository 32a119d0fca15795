// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

// Registers the scene's element classes (ids 4 and up) and their properties (ids 10 and
// up) with the element and property registries. Called once, from RegisterModelClasses.
void RegisterSceneClasses();

// Fills the element, property and transform registries; runs once however often it is
// called. Call it at start-up before any document is created or read.
void RegisterModelClasses();

} // namespace studio
