// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgcolorformat.h"
#include "studio/model/props/tpglengthunit.h"
#include "studio/model/scene/tpgsizeable.h"

namespace studio {

class TpgFillRuleProp;
class TpgFloatProp;
class TpgHLengthProp;
class TpgLengthListProp;
class TpgLengthProp;
class TpgPaintProp;
class TpgPath;
class TpgStringProp;
class TpgVLengthProp;

// A drawable element that is filled and stroked with paints; its paint, opacity, stroke and
// font values are inherited down the element tree: without a value of its own (or of its
// style or clone source) an element takes its parent's when the parent is a paintable, else
// the container's default.
//
// The accessors return the object GetProp finds; change a value through it, naming this
// element (GetFill()->SetColor(this, 0xff0000ff)).
class TpgPaintable : public TpgSizeable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgSizeable::TpgSizeable;

    // The format this element's paint colours are held in: the standard four-channel one.
    virtual const TpgColorFormat &ColorFormat() const { return cfRGBA8; }
    // Adds the element's outline to path; nothing here. View ports and shapes override it.
    virtual void BuildPath(TpgPath &path, const TpgResolution &resolution);

    TpgPaintProp *GetFill();
    TpgFloatProp *GetFillOpacity();
    TpgFillRuleProp *GetFillRule();
    TpgPaintProp *GetStroke();
    TpgLengthProp *GetStrokeWidth();
    TpgLengthListProp *GetStrokeDashArray();
    TpgLengthProp *GetStrokeDashOffset();
    TpgFloatProp *GetStrokeMiterLimit();
    TpgFloatProp *GetStrokeOpacity();
    TpgFloatProp *GetOpacity();
    TpgVLengthProp *GetFontSize();
    TpgStringProp *GetFontFamily();
    TpgHLengthProp *GetLetterSpacing();
    TpgHLengthProp *GetWordSpacing();
};

} // namespace studio
