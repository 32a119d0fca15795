// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/viewer/tpgcoresceneviewer.h"

namespace studio {

// The scene viewer whose renderer also finds the element under a device point; the scene
// editor builds on it.
class TpgSceneViewer : public TpgCoreSceneViewer
{
public:
    // Null: the studio's renderer, which hit-tests.
    explicit TpgSceneViewer(std::unique_ptr<TpgRenderer> renderer = nullptr);
};

} // namespace studio
