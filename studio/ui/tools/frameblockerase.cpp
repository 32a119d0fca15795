// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frameblockerase.h"

#include "studio/ui/tools/frameselectcolor.h"

#include <QVBoxLayout>

namespace studio {

// Builds a tool panel holding a single colour chooser, which stays reachable through a public
// pointer so that other code can read or set the eraser colour.
TfrBlockErase::TfrBlockErase(QWidget *parent)
    : TfrToolWin(parent)
{
    SetTitle(QStringLiteral("Pencil Eraser"));
    frFloodFillColor = new TfrSelectColor(this);
    frFloodFillColor->SetTitle(QStringLiteral("Eraser Color"));
    Body()->addWidget(frFloodFillColor);
}

} // namespace studio
