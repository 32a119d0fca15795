// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/settings.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QString>

// The settings the report goldens are drawn with: Arial, half-inch margins, no custom header
// or logo, the company "Acme Promotions" (4321).
inline void UseGoldenReportSettings()
{
    Settings.FontName = QStringLiteral("Arial");
    Settings.LeftMargin = Settings.RightMargin = 0.5;
    Settings.TopMargin = Settings.BottomMargin = 0.5;
    Settings.Header.clear();
    Settings.HeaderLogo = false;
    Settings.CompanyName = QStringLiteral("Acme Promotions");
    Settings.CompanyID = 4321;
}

// A report drawn on a page of the size given into a recording, as the print service starts
// one (the settings' font at 10 points), with what the drawing left on the canvas.
struct RecordedReport
{
    report::ReportDocument document;
    bool aborted = false;
    QString title;
};

template<typename Draw> RecordedReport RecordReport(double width, double height, Draw draw)
{
    report::RecordingDevice device;
    report::ReportCanvas canvas(device);
    canvas.BeginDoc(width, height);
    canvas.SetFont({ .family = Settings.FontName, .pointSize = 10 });
    draw(canvas);
    RecordedReport recorded;
    recorded.aborted = canvas.Aborted();
    recorded.title = canvas.Title();
    canvas.EndDoc();
    recorded.document = device.document();
    return recorded;
}
