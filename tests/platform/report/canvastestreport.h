// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

namespace report {
class ReportCanvas;
}

// A small report on 5.5 x 3 inch pages that uses every part of the canvas a report owner
// needs: a centred title with a rule under it, a centred memo that wraps, a boxed table with
// a shaded heading row that breaks onto a second page (title and heading repeated) and a
// right-aligned page number on the bottom margin.
void DrawCanvasTestReport(report::ReportCanvas &canvas);

// The same report recorded, titled "Canvas Test".
report::ReportDocument CanvasTestDocument();
