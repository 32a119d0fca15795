// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgsceneclasses.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgtransform.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgimageprop.h"
#include "studio/model/props/tpgmeetorsliceprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgpreserveaspectprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgcircle.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgtext.h"

#include <mutex>

namespace studio {

void RegisterSceneClasses()
{
    RegisterElement(4, TpgGroup::StaticClass, "Group");
    RegisterElement(5, TpgViewPort::StaticClass, "ViewPort");
    RegisterElement(10, TpgRectangle::StaticClass, "Rectangle");
    RegisterElement(11, TpgCircle::StaticClass, "Circle");
    RegisterElement(12, TpgEllipse::StaticClass, "Ellipse");
    RegisterElement(13, TpgLine::StaticClass, "Line");
    RegisterElement(14, TpgPolyLine::StaticClass, "PolyLine");
    RegisterElement(15, TpgPolygon::StaticClass, "Polygon");
    RegisterElement(16, TpgPathShape::StaticClass, "Path");
    RegisterElement(20, TpgText::StaticClass, "Text");
    RegisterElement(21, TpgTextSpan::StaticClass, "TextSpan");
    RegisterElement(30, TpgImageView::StaticClass, "ImageView");
    RegisterElement(40, TpgResource::StaticClass, "Resource");
    RegisterElement(41, TpgImageResource::StaticClass, "ImageResource");

    constexpr uint8_t inherited = TpgPropFlag::Inherited;
    constexpr uint8_t stored = TpgPropFlag::Stored;
    const TpgPropClass &hLength = TpgHLengthProp::StaticClass;
    const TpgPropClass &vLength = TpgVLengthProp::StaticClass;

    const TpgElementClass &rectangle = TpgRectangle::StaticClass;
    RegisterProperty(10, hLength, "X", rectangle, stored, "");
    RegisterProperty(11, vLength, "Y", rectangle, stored, "");
    RegisterProperty(12, hLength, "Width", rectangle, stored, "");
    RegisterProperty(13, vLength, "Height", rectangle, stored, "");
    RegisterProperty(14, hLength, "Rx", rectangle, stored, "");
    RegisterProperty(15, vLength, "Ry", rectangle, stored, "");

    RegisterProperty(16, hLength, "Cx", TpgCircle::StaticClass, stored, "");
    RegisterProperty(17, vLength, "Cy", TpgCircle::StaticClass, stored, "");
    RegisterProperty(18, TpgLengthProp::StaticClass, "R", TpgCircle::StaticClass, stored, "");

    const TpgElementClass &ellipse = TpgEllipse::StaticClass;
    RegisterProperty(19, hLength, "Cx", ellipse, stored, "");
    RegisterProperty(20, vLength, "Cy", ellipse, stored, "");
    RegisterProperty(21, hLength, "Rx", ellipse, stored, "");
    RegisterProperty(22, vLength, "Ry", ellipse, stored, "");

    const TpgElementClass &line = TpgLine::StaticClass;
    RegisterProperty(23, hLength, "X1", line, stored, "");
    RegisterProperty(24, vLength, "Y1", line, stored, "");
    RegisterProperty(25, hLength, "X2", line, stored, "");
    RegisterProperty(26, vLength, "Y2", line, stored, "");

    RegisterProperty(30, TpgTransformProp::StaticClass, "Transform", TpgGraphic::StaticClass,
                     stored, "");

    const TpgElementClass &baseViewPort = TpgBaseViewPort::StaticClass;
    const TpgElementClass &viewPort = TpgViewPort::StaticClass;
    RegisterProperty(40, TpgViewBoxProp::StaticClass, "ViewBox", baseViewPort, stored, "");
    RegisterProperty(41, hLength, "X", viewPort, stored, "");
    RegisterProperty(42, vLength, "Y", viewPort, stored, "");
    RegisterProperty(43, hLength, "Width", viewPort, stored, "");
    RegisterProperty(44, vLength, "Height", viewPort, stored, "");
    RegisterProperty(45, TpgPreserveAspectProp::StaticClass, "PreserveAspect", baseViewPort, stored,
                     "");
    RegisterProperty(46, TpgMeetOrSliceProp::StaticClass, "MeetOrSlice", baseViewPort, stored, "");

    const TpgElementClass &paintable = TpgPaintable::StaticClass;
    constexpr uint8_t paint = inherited | stored;
    RegisterProperty(60, TpgPaintProp::StaticClass, "Fill", paintable, paint, "");
    RegisterProperty(61, TpgFloatProp::StaticClass, "FillOpacity", paintable, paint, "1");
    RegisterProperty(62, TpgFillRuleProp::StaticClass, "FillRule", paintable, paint, "");
    RegisterProperty(63, TpgPaintProp::StaticClass, "Stroke", paintable, paint, "");
    RegisterProperty(64, TpgLengthProp::StaticClass, "StrokeWidth", paintable, paint, "");
    RegisterProperty(65, TpgLengthListProp::StaticClass, "StrokeDashArray", paintable, paint, "");
    RegisterProperty(66, TpgLengthProp::StaticClass, "StrokeDashOffset", paintable, paint, "");
    RegisterProperty(67, TpgFloatProp::StaticClass, "StrokeMiterLimit", paintable, paint, "");
    RegisterProperty(68, TpgFloatProp::StaticClass, "StrokeOpacity", paintable, paint, "1");
    RegisterProperty(70, TpgFloatProp::StaticClass, "Opacity", paintable, paint, "1");
    RegisterProperty(80, vLength, "FontSize", paintable, paint, "");
    RegisterProperty(81, TpgStringProp::StaticClass, "FontFamily", paintable, paint, "");
    RegisterProperty(85, hLength, "LetterSpacing", paintable, paint, "");
    RegisterProperty(86, hLength, "WordSpacing", paintable, paint, "");

    RegisterProperty(90, TpgFloatListProp::StaticClass, "Points", TpgPolyLine::StaticClass, stored,
                     "");
    RegisterProperty(91, TpgPathProp::StaticClass, "Path", TpgPathShape::StaticClass, stored, "");
    RegisterProperty(95, TpgImageProp::StaticClass, "Image", TpgImageView::StaticClass, stored, "");

    const TpgElementClass &resource = TpgResource::StaticClass;
    RegisterProperty(100, TpgStringProp::StaticClass, "URI", resource, stored, "");
    RegisterProperty(101, TpgStringProp::StaticClass, "MimeType", resource, stored, "");
    RegisterProperty(102, TpgBinaryProp::StaticClass, "Data", resource, stored, "");

    const TpgElementClass &textSpan = TpgTextSpan::StaticClass;
    RegisterProperty(110, TpgStringProp::StaticClass, "Text", textSpan, stored, "");
    RegisterProperty(111, TpgHLengthListProp::StaticClass, "X", textSpan, stored, "");
    RegisterProperty(112, TpgVLengthListProp::StaticClass, "Y", textSpan, stored, "");
    RegisterProperty(113, TpgHLengthListProp::StaticClass, "Dx", textSpan, stored, "");
    RegisterProperty(114, TpgVLengthListProp::StaticClass, "Dy", textSpan, stored, "");

    RegisterProperty(150, TpgEditorOptionsProp::StaticClass, "EditorOptions",
                     TpgGraphic::StaticClass, stored, "");
}

void RegisterModelClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterCoreClasses();
        RegisterTransformClasses();
        RegisterSceneClasses();
    });
}

} // namespace studio
