// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiocommandline.h"

namespace studio {

StudioCommandLine ParseStudioCommandLine(const QStringList &arguments)
{
    StudioCommandLine line;
    if (!arguments.isEmpty())
        line.InputPath = arguments.first();
    if (arguments.size() == 2)
        line.ResultPath = arguments.last();
    return line;
}

QString ClientHandOverFolder()
{
    return {};
}

bool IsHandOverInput(const QString &, const QString &)
{
    return false;
}

} // namespace studio
