// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgrenderer.h"

#include <algorithm>

namespace studio {

TpgRenderer::TpgRenderer()
    : m_itemList(TpgSyncList::DropInvalidChildren | TpgSyncList::FollowBefore
                 | TpgSyncList::FollowAfter)
{}

TpgRenderer::~TpgRenderer() = default;

void TpgRenderer::SetScene(TpgScene *scene)
{
    m_scene = scene;
    m_itemList.SetContainer(scene);
}

void TpgRenderer::SetAntiAlias(int level)
{
    m_antiAlias = std::clamp(level, 0, 4);
}

void TpgRenderer::RenderElement(TpgElement *, const TpgAffineTransform *) { }
int32_t TpgRenderer::HitTest(const QPointF &, const TpgAffineTransform *) { return 0; }
bool TpgRenderer::ElementBounds(int32_t, QRectF &) { return false; }
bool TpgRenderer::DocumentBounds(int32_t, QRectF &) { return false; }
void TpgRenderer::DrawHoverHighlight(int32_t, const TpgAffineTransform *) { }
void TpgRenderer::DrawOpenOutline(const std::vector<TpgPoint> &, const TpgAffineTransform *) { }

} // namespace studio
