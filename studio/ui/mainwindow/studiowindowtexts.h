// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/controls/rsruler.h"

#include <QString>

namespace studio {

// What the Help Center on the left of the studio window explains, one topic per step of the
// work it guides through.
enum class StudioHelp {
    Welcome,
    ImageLoaded,
    NewProject,
    Lasso,
    LogoErased,
    LogoInserted,
    StandardTransform,
    CurvedTransform,
    ProjectiveTransform,
    FloodFill,
    FloodFillPick,
    AreaFilled,
    Pencil,
    PencilStopped,
};

// The Help Center's text on topic (paragraphs separated by "\r\n\r\n").
QString StudioHelpText(StudioHelp topic);
// text as the Help Center shows it: "\r\n" line ends become '\n'.
QString HelpCenterText(const QString &text);
// The question before an element's transform is replaced by another kind.
QString TransformSwitchQuestion();

// The status bar's pointer position in the rulers' units: "X=%s | Y=%s | Zoom=%d%%      ".
QString RulerPositionText(TRulerUnit units, double x, double y, double zoom);

} // namespace studio
