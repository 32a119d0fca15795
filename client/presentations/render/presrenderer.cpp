// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

// Builds a renderer for a single run, so page position and warning flags start fresh with each
// rendering.
PresRenderResult RenderPresentation(report::ReportCanvas &canvas, TdmPrint &print,
                                    PresRenderInput &input)
{
    return PresRenderer(canvas, print, input).run();
}

// Options are copied, while input and print are held by reference and must outlive the renderer.
PresRenderer::PresRenderer(report::ReportCanvas &canvas, TdmPrint &print, PresRenderInput &input)
    : m_canvas(&canvas), m_print(print), m_input(input), m_options(input.options)
{
}
