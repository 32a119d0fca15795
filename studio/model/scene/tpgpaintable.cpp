// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgpaintable.h"

#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Gives typed access to the paint, stroke, opacity and font values of a drawable element. The
// accessors all work alike: GetProp looks the id up and an unchecked cast gives the result its
// class, so each return type has to agree with the registry's entry for that id. The object found
// may belong to a parent or to the container, which is why a change made through it has to name
// the element it is meant for.
const TpgElementClass TpgPaintable::StaticClass
    = { "TpgPaintable", &TpgSizeable::StaticClass, &CreateElementOf<TpgPaintable> };

// Empty rather than pure virtual, because CreateElementOf must be able to make a plain
// TpgPaintable.
void TpgPaintable::BuildPath(TpgPath &, const TpgResolution &)
{ }

// Every object of an id is of the class the registry names for it (files and copies create
// them through it), so the casts hold.

TpgPaintProp *TpgPaintable::GetFill()
{
    // GetProp can come back with null, for example for an element outside any container, and the
    // cast passes that null on to the caller.
    return static_cast<TpgPaintProp *>(GetProp(TpgPropId::Fill));
}

TpgFloatProp *TpgPaintable::GetFillOpacity()
{
    return static_cast<TpgFloatProp *>(GetProp(TpgPropId::FillOpacity));
}

TpgFillRuleProp *TpgPaintable::GetFillRule()
{
    return static_cast<TpgFillRuleProp *>(GetProp(TpgPropId::FillRule));
}

TpgPaintProp *TpgPaintable::GetStroke()
{
    return static_cast<TpgPaintProp *>(GetProp(TpgPropId::Stroke));
}

TpgLengthProp *TpgPaintable::GetStrokeWidth()
{
    return static_cast<TpgLengthProp *>(GetProp(TpgPropId::StrokeWidth));
}

TpgLengthListProp *TpgPaintable::GetStrokeDashArray()
{
    return static_cast<TpgLengthListProp *>(GetProp(TpgPropId::StrokeDashArray));
}

TpgLengthProp *TpgPaintable::GetStrokeDashOffset()
{
    return static_cast<TpgLengthProp *>(GetProp(TpgPropId::StrokeDashOffset));
}

TpgFloatProp *TpgPaintable::GetStrokeMiterLimit()
{
    return static_cast<TpgFloatProp *>(GetProp(TpgPropId::StrokeMiterLimit));
}

TpgFloatProp *TpgPaintable::GetStrokeOpacity()
{
    return static_cast<TpgFloatProp *>(GetProp(TpgPropId::StrokeOpacity));
}

TpgFloatProp *TpgPaintable::GetOpacity()
{
    return static_cast<TpgFloatProp *>(GetProp(TpgPropId::Opacity));
}

// Lengths in em follow this value, so changing it also resizes a stroke width given that way: 2 em
// is 20 at font size 10 and 24 at 12.
TpgVLengthProp *TpgPaintable::GetFontSize()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::FontSize));
}

TpgStringProp *TpgPaintable::GetFontFamily()
{
    return static_cast<TpgStringProp *>(GetProp(TpgPropId::FontFamily));
}

TpgHLengthProp *TpgPaintable::GetLetterSpacing()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::LetterSpacing));
}

TpgHLengthProp *TpgPaintable::GetWordSpacing()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::WordSpacing));
}

} // namespace studio
