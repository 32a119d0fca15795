// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

void PresRenderer::PrintPriceGrid(const PresentationItem &, char, double, double) { }

void PresRenderer::PrintAdditionalCharges(const PresentationItem &, double, double) { }

void PresRenderer::PrintSupplierInfo(const PresentationItem &, double, double) { }
