// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgviewport.h"

#include "studio/model/geometry/tpgpath.h"
#include "studio/model/geometry/tpgviewboxtransform.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgmeetorsliceprop.h"
#include "studio/model/props/tpgpreserveaspectprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgsceneids.h"

namespace studio {

// Implements a placed and sized element whose inner coordinates map to its parent's through a
// cached transform. The four getters fetch the X, Y, Width and Height properties by id;
// ViewTransform resolves them to numbers and combines them with the view box and the aspect rule.
// Changing discards the cached result, so the next ViewTransform call computes it again. BuildPath
// outlines the area in inner coordinates and does not use the cache.
const TpgElementClass TpgViewPort::StaticClass
    = { "TpgViewPort", &TpgBaseViewPort::StaticClass, &CreateElementOf<TpgViewPort> };

TpgViewPort::TpgViewPort(TpgContainer *container, TpgElement *parent)
    : TpgBaseViewPort(container, parent)
{ }

TpgViewPort::~TpgViewPort() = default;

TpgHLengthProp *TpgViewPort::GetX()
{
    // The cast is unchecked, so the property stored under this id must be a horizontal length; the
    // other getters rely on the same pairing of id and type.
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::ViewPortX));
}

TpgVLengthProp *TpgViewPort::GetY()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::ViewPortY));
}

TpgHLengthProp *TpgViewPort::GetWidth()
{
    return static_cast<TpgHLengthProp *>(GetProp(TpgPropId::ViewPortWidth));
}

TpgVLengthProp *TpgViewPort::GetHeight()
{
    return static_cast<TpgVLengthProp *>(GetProp(TpgPropId::ViewPortHeight));
}

const TpgAffineTransform *TpgViewPort::ViewTransform(const TpgResolution &resolution)
{
    if (m_viewTransform)
        return m_viewTransform.get();
    // An aspect rule that is not the view port's own means the usual centred fit.
    TpgPreserveAspectProp *aspect = GetPreserveAspect();
    const int align = aspect->IsOwn(this) ? aspect->GetAlign() : 1;
    const int meetOrSlice = GetMeetOrSlice()->GetMode();
    double boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    GetViewBox(boxX, boxY, boxWidth, boxHeight);
    const double x = ResolveLength(this, *GetX(), resolution);
    const double y = ResolveLength(this, *GetY(), resolution);
    const double width = ResolveLength(this, *GetWidth(), resolution);
    const double height = ResolveLength(this, *GetHeight(), resolution);
    m_viewTransform = ViewBoxTransform(align, meetOrSlice, x, y, width, height, boxX, boxY,
                                       boxWidth, boxHeight);
    return m_viewTransform.get();
}

void TpgViewPort::Changing(int32_t argumentId, TpgChangeKind kind)
{
    TpgBaseViewPort::Changing(argumentId, kind);
    // Reset after the base call, so a transform computed while the base handles the change is
    // dropped too. Pointers that ViewTransform returned earlier are invalid from here on.
    m_viewTransform.reset();
}

void TpgViewPort::BuildPath(TpgPath &path, const TpgResolution &resolution)
{
    double boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
    GetViewBox(boxX, boxY, boxWidth, boxHeight);
    if (boxWidth > 0 && boxHeight > 0) {
        path.AddRectangle(boxX, boxY, boxWidth, boxHeight, 0, 0);
        return;
    }
    // X and Y play no part here: they place the view port in its parent and enter through
    // ViewTransform.
    const double width = ResolveLength(this, *GetWidth(), resolution);
    const double height = ResolveLength(this, *GetHeight(), resolution);
    path.AddRectangle(0, 0, width, height, 0, 0);
}

} // namespace studio
