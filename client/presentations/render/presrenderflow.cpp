// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

PresRenderResult PresRenderer::run()
{
    return { m_options, m_input.document.DateText };
}

void PresRenderer::StartNewPage() { }

void PresRenderer::PrintTextLine(const QString &, int, double) { }

void PresRenderer::PrintWrappedText(const QString &, int, double, double) { }

double PresRenderer::MeasureItem(const PresentationItem &) { return 0; }
