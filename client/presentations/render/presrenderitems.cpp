// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

void PresRenderer::PrintItemTile(const PresentationItem &) { }

void PresRenderer::PrintItemStandard(const PresentationItem &, bool) { }

void PresRenderer::PrintItemLargePicture(const PresentationItem &, bool) { }

void PresRenderer::PrintItemSummary(const PresentationItem &, bool) { }

PresRenderer::TileGeometry PresRenderer::tileGeometry() const { return {}; }
