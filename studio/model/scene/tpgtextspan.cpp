// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgtextspan.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

namespace {

// Gives typed access to a text span's properties and derives from them what is drawn. The
// accessors fetch by id through GetProp; DisplayText and DrawPosition build on them and accept a
// missing property.
float FirstItem(const TpgLengthListProp *list)
{
    return list && !list->Items().empty() ? float(list->Items().front().value) : 0.0f;
}

} // namespace

const TpgElementClass TpgTextSpan::StaticClass
    = { "TpgTextSpan", &TpgGraphic::StaticClass, &CreateElementOf<TpgTextSpan> };

TpgStringProp *TpgTextSpan::Text()
{
    // The cast is unchecked and relies on the value class registered for this id.
    return static_cast<TpgStringProp *>(GetProp(TpgPropId::Text));
}

TpgHLengthListProp *TpgTextSpan::X()
{
    return static_cast<TpgHLengthListProp *>(GetProp(TpgPropId::TextSpanX));
}

TpgVLengthListProp *TpgTextSpan::Y()
{
    return static_cast<TpgVLengthListProp *>(GetProp(TpgPropId::TextSpanY));
}

TpgHLengthListProp *TpgTextSpan::Dx()
{
    return static_cast<TpgHLengthListProp *>(GetProp(TpgPropId::TextSpanDx));
}

TpgVLengthListProp *TpgTextSpan::Dy()
{
    return static_cast<TpgVLengthListProp *>(GetProp(TpgPropId::TextSpanDy));
}

QString TpgTextSpan::DisplayText()
{
    const TpgStringProp *text = Text();
    // A missing property gives an empty string, so callers need no null check.
    return text ? QString::fromStdString(text->GetValue()) : QString();
}

TpgPoint TpgTextSpan::DrawPosition()
{
    // X items 10 and 20 with no Y give the point (10, 0).
    return { FirstItem(X()), FirstItem(Y()) };
}

} // namespace studio
