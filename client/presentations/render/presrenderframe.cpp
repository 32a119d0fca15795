// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

void PresRenderer::PrintPageHeader() { }

void PresRenderer::PrintPageFooter() { }

void PresRenderer::PrintCoverPage() { }

void PresRenderer::PrintClosingBlock() { }
