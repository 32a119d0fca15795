// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgsceneviewer.h"

#include "studio/view/render/tpgrenderer.h"

namespace studio {

TpgSceneViewer::TpgSceneViewer(std::unique_ptr<TpgRenderer> renderer)
    : TpgCoreSceneViewer(renderer ? std::move(renderer) : std::make_unique<TpgRenderer>())
{ }

} // namespace studio
