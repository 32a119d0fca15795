// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"
#include "studio/model/scene/tpggraphic.h"

#include <QString>

namespace studio {

class TpgHLengthListProp;
class TpgStringProp;
class TpgVLengthListProp;

// A run of UTF-8 text ("Text") with its X, Y, Dx, Dy position lists. The renderer draws it
// with the inherited font and paints; it has no outline of its own.
class TpgTextSpan : public TpgGraphic
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgGraphic::TpgGraphic;

    TpgStringProp *Text();
    TpgHLengthListProp *X();
    TpgVLengthListProp *Y();
    // Stored only.
    TpgHLengthListProp *Dx();
    TpgVLengthListProp *Dy();

    // The text as it is drawn, decoded from UTF-8.
    QString DisplayText();
    // Where the text is drawn: the first items of X and Y as plain numbers (their units are
    // not applied), 0 for a missing item.
    TpgPoint DrawPosition();
};

} // namespace studio
