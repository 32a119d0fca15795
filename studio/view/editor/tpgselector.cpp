// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgselector.h"

#include "studio/model/scene/tpggraphic.h"
#include "studio/view/editor/tpgselecthandles.h"

namespace studio {

TpgSelector::TpgSelector(TpgSelectorHost *host, double viewScale, int32_t elementId)
    : m_host(host)
    , m_elementId(elementId)
    , m_viewScale(viewScale)
{}

TpgSelector::~TpgSelector() = default;
TpgGraphic *TpgSelector::Element() const { return nullptr; }
void TpgSelector::Rebuild() { }
bool TpgSelector::HitTest(const TpgAffineTransform &, const TpgMouseInfo &, int &cursor) { cursor = 0; return false; }
void TpgSelector::StartDrag(const TpgMouseInfo &) { }
void TpgSelector::Drag(const TpgMouseInfo &) { }
void TpgSelector::EndDrag(const TpgMouseInfo &) { }
void TpgSelector::Draw(const TpgAffineTransform *) { }
void TpgSelector::ActivateGroup(int) { }
void TpgSelector::Invalidate() { }
void TpgSelector::BuildPaths() { }
void TpgSelector::LayoutHandles() { }

} // namespace studio
