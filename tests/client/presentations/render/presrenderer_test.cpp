// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

#include "client/print/dmprint.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <gtest/gtest.h>

// An empty presentation still makes a page and ends.
TEST(PresRenderer, AnEmptyPresentationEnds)
{
    report::RecordingDevice device;
    report::ReportCanvas canvas(device);
    TdmPrint print;
    PresRenderInput input;
    canvas.BeginDoc(8.5, 11);
    const PresRenderResult result = RenderPresentation(canvas, print, input);
    canvas.EndDoc();
    EXPECT_FALSE(canvas.Aborted());
    EXPECT_EQ(result.options, input.options);
}
