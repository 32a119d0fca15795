// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/platform/report/canvastestreport.h"

#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <cmath>

using namespace report;

namespace {

const ReportFont kBody { QStringLiteral("Liberation Sans"), 10 };

// Leaves the canvas in the body font on the line after the rule, where the memo or the table
// continues.
void pageHeading(ReportCanvas &canvas)
{
    ReportFont title = kBody;
    title.pointSize = 12;
    title.bold = true;
    canvas.SetFont(title);
    canvas.PrintCenter(QStringLiteral("Canvas Test"), canvas.PageWidth() / 2);
    canvas.NewLine();
    canvas.SetFont(kBody);
    canvas.SetPenWidth(1);
    // YPos is a baseline, so subtracting the ascent puts the rule at the top of the line. The body
    // font has to be set before this, as Ascent follows the current font.
    canvas.MoveTo(canvas.LeftMargin(), canvas.YPos() - canvas.Ascent());
    canvas.LineTo(canvas.PageWidth() - canvas.RightMargin(), canvas.YPos() - canvas.Ascent());
    canvas.NewLine();
}

void pageFoot(ReportCanvas &canvas)
{
    // Sets the baseline so that descenders end on the bottom margin: 3 - 0.5 - 0.035 gives about
    // 2.47 inches.
    canvas.SetYPos(canvas.PageHeight() - canvas.BottomMargin() - canvas.Descent());
    canvas.PrintRight(QStringLiteral("Page %1").arg(canvas.CurrentPage()),
                      canvas.PageWidth() - canvas.RightMargin());
}

void tableHeading(ReportCanvas &canvas)
{
    canvas.ClearTabs();
    // NAN starts a cell where the previous one ends, the first at the left margin, giving 0.5 to
    // 2.5 and 2.5 to 3.5. The bits name the sides 1 left, 2 right, 4 top and 8 bottom, so no line
    // is drawn between the columns.
    canvas.SetTab({ NAN, Justify::Left, 2.0, 0.05, 1 | 4 | 8, 20 });
    canvas.SetTab({ NAN, Justify::Right, 1.0, 0.05, 2 | 4 | 8, 20 });
    canvas.PrintTab(QStringLiteral("Item"));
    canvas.PrintTab(QStringLiteral("Price"));
    canvas.NewLine();
    // The same stops again without shade, for the rows that follow.
    canvas.ClearTabs();
    canvas.SetTab({ NAN, Justify::Left, 2.0, 0.05, 1 | 4 | 8, 0 });
    canvas.SetTab({ NAN, Justify::Right, 1.0, 0.05, 2 | 4 | 8, 0 });
}

} // namespace

void DrawCanvasTestReport(ReportCanvas &canvas)
{
    canvas.BeginDoc(5.5, 3);
    canvas.SetLeftMargin(0.5);
    canvas.SetRightMargin(0.5);
    canvas.SetTopMargin(0.5);
    canvas.SetBottomMargin(0.5);
    pageHeading(canvas);
    canvas.PrintMemo(QStringLiteral("Prices as quoted on the first of the month,\r\n"
                                    "subject to change."),
                     1.75, 3.75, Justify::Center);
    tableHeading(canvas);
    for (int row = 1; row <= 7; ++row) {
        // Keeps the last line free for the page number. The box is finished before the foot moves
        // the position, and the new heading sets up its own stops.
        if (canvas.LinesLeft() < 2) {
            canvas.FinishTabBox(2);
            pageFoot(canvas);
            canvas.NewPage();
            pageHeading(canvas);
            tableHeading(canvas);
        }
        canvas.PrintTab(QStringLiteral("Widget %1").arg(row));
        canvas.PrintTab(QStringLiteral("%1.00").arg(row * 3));
        canvas.NewLine();
    }
    canvas.FinishTabBox(2);
    pageFoot(canvas);
    canvas.EndDoc();
}

// The document is taken after EndDoc has run inside the drawing function. The title is set here
// because drawing does not set one.
ReportDocument CanvasTestDocument()
{
    RecordingDevice device;
    ReportCanvas canvas(device);
    DrawCanvasTestReport(canvas);
    ReportDocument document = device.document();
    document.title = QStringLiteral("Canvas Test");
    return document;
}
