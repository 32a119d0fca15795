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
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgtext.h"

#include <mutex>

namespace studio {

// Fills the registries with the scene's classes and properties, tying the ids of tpgsceneids.h to
// static class records and to names. RegisterModelClasses is the way in: behind a once flag it
// runs the core, transform and scene registrations in that order. RegisterSceneClasses does the
// element classes first, then the properties, each with its id, value class, name, owning element
// class, flags and a last text argument. Properties that several elements share sit on a base
// class such as TpgGraphic or TpgPaintable. A new element or property needs a constant in the id
// header and a matching call here.
void RegisterSceneClasses()
{
    RegisterElement(TpgClassId::Group, TpgGroup::StaticClass, "Group");
    RegisterElement(TpgClassId::ViewPort, TpgViewPort::StaticClass, "ViewPort");
    RegisterElement(TpgClassId::Rectangle, TpgRectangle::StaticClass, "Rectangle");
    RegisterElement(TpgClassId::Circle, TpgCircle::StaticClass, "Circle");
    RegisterElement(TpgClassId::Ellipse, TpgEllipse::StaticClass, "Ellipse");
    RegisterElement(TpgClassId::Line, TpgLine::StaticClass, "Line");
    RegisterElement(TpgClassId::PolyLine, TpgPolyLine::StaticClass, "PolyLine");
    RegisterElement(TpgClassId::Polygon, TpgPolygon::StaticClass, "Polygon");
    // Path names two things: this element class, implemented by TpgPathShape, and the property
    // registered on it further down. Their ids live in separate namespaces, 16 in TpgClassId and
    // 91 in TpgPropId, so always write the qualifier.
    RegisterElement(TpgClassId::Path, TpgPathShape::StaticClass, "Path");
    RegisterElement(TpgClassId::Text, TpgText::StaticClass, "Text");
    // The registered name drops the prefix that the class record carries: "TextSpan" here,
    // "TpgTextSpan" in TpgTextSpan::StaticClass.
    RegisterElement(TpgClassId::TextSpan, TpgTextSpan::StaticClass, "TextSpan");
    RegisterElement(TpgClassId::ImageView, TpgImageView::StaticClass, "ImageView");
    RegisterElement(TpgClassId::Resource, TpgResource::StaticClass, "Resource");
    RegisterElement(TpgClassId::ImageResource, TpgImageResource::StaticClass, "ImageResource");

    constexpr uint8_t inherited = TpgPropFlag::Inherited;
    constexpr uint8_t stored = TpgPropFlag::Stored;
    // References, so the calls below pass the static record itself and not a local copy that would
    // end with this function. Values along x (X, Width, Rx, Cx) take the H class, values along y
    // (Y, Height, Ry, Cy) the V class.
    const TpgPropClass &hLength = TpgHLengthProp::StaticClass;
    const TpgPropClass &vLength = TpgVLengthProp::StaticClass;

    const TpgElementClass &rectangle = TpgRectangle::StaticClass;
    // "X" is registered again for the view port and the text span. The id and the owning class
    // tell them apart, not the name, which is why the constant is RectangleX and not X.
    RegisterProperty(TpgPropId::RectangleX, hLength, "X", rectangle, stored, "");
    RegisterProperty(TpgPropId::RectangleY, vLength, "Y", rectangle, stored, "");
    RegisterProperty(TpgPropId::RectangleWidth, hLength, "Width", rectangle, stored, "");
    RegisterProperty(TpgPropId::RectangleHeight, vLength, "Height", rectangle, stored, "");
    RegisterProperty(TpgPropId::RectangleRx, hLength, "Rx", rectangle, stored, "");
    RegisterProperty(TpgPropId::RectangleRy, vLength, "Ry", rectangle, stored, "");

    RegisterProperty(TpgPropId::CircleCx, hLength, "Cx", TpgCircle::StaticClass, stored, "");
    RegisterProperty(TpgPropId::CircleCy, vLength, "Cy", TpgCircle::StaticClass, stored, "");
    // A radius belongs to neither axis, so it takes the plain length class instead of hLength or
    // vLength.
    RegisterProperty(TpgPropId::CircleR, TpgLengthProp::StaticClass, "R", TpgCircle::StaticClass,
                     stored, "");

    const TpgElementClass &ellipse = TpgEllipse::StaticClass;
    RegisterProperty(TpgPropId::EllipseCx, hLength, "Cx", ellipse, stored, "");
    RegisterProperty(TpgPropId::EllipseCy, vLength, "Cy", ellipse, stored, "");
    RegisterProperty(TpgPropId::EllipseRx, hLength, "Rx", ellipse, stored, "");
    RegisterProperty(TpgPropId::EllipseRy, vLength, "Ry", ellipse, stored, "");

    const TpgElementClass &line = TpgLine::StaticClass;
    RegisterProperty(TpgPropId::LineX1, hLength, "X1", line, stored, "");
    RegisterProperty(TpgPropId::LineY1, vLength, "Y1", line, stored, "");
    RegisterProperty(TpgPropId::LineX2, hLength, "X2", line, stored, "");
    RegisterProperty(TpgPropId::LineY2, vLength, "Y2", line, stored, "");

    // Registered once on the base class: TpgShape and TpgTextSpan both name TpgGraphic as their
    // parent record.
    RegisterProperty(TpgPropId::Transform, TpgTransformProp::StaticClass, "Transform",
                     TpgGraphic::StaticClass, stored, "");

    const TpgElementClass &baseViewPort = TpgBaseViewPort::StaticClass;
    const TpgElementClass &viewPort = TpgViewPort::StaticClass;
    // The view port's properties are split over two owners: the view box and the two fitting
    // properties belong to TpgBaseViewPort, while position and size belong to TpgViewPort. Pick
    // the owner with care when adding one.
    RegisterProperty(TpgPropId::ViewBox, TpgViewBoxProp::StaticClass, "ViewBox", baseViewPort,
                     stored, "");
    RegisterProperty(TpgPropId::ViewPortX, hLength, "X", viewPort, stored, "");
    RegisterProperty(TpgPropId::ViewPortY, vLength, "Y", viewPort, stored, "");
    RegisterProperty(TpgPropId::ViewPortWidth, hLength, "Width", viewPort, stored, "");
    RegisterProperty(TpgPropId::ViewPortHeight, vLength, "Height", viewPort, stored, "");
    RegisterProperty(TpgPropId::PreserveAspect, TpgPreserveAspectProp::StaticClass,
                     "PreserveAspect", baseViewPort, stored, "");
    RegisterProperty(TpgPropId::MeetOrSlice, TpgMeetOrSliceProp::StaticClass, "MeetOrSlice",
                     baseViewPort, stored, "");

    const TpgElementClass &paintable = TpgPaintable::StaticClass;
    // The fill, stroke, opacity and font properties carry both flags, unlike the geometry above,
    // which is stored without being inherited. Leaving out the inherited bit for a new one would
    // set it apart from the rest of this group.
    constexpr uint8_t paint = inherited | stored;
    RegisterProperty(TpgPropId::Fill, TpgPaintProp::StaticClass, "Fill", paintable, paint, "");
    // The last argument is "1" for FillOpacity, StrokeOpacity and Opacity, the three opacities of
    // this group.
    RegisterProperty(TpgPropId::FillOpacity, TpgFloatProp::StaticClass, "FillOpacity", paintable,
                     paint, "1");
    RegisterProperty(TpgPropId::FillRule, TpgFillRuleProp::StaticClass, "FillRule", paintable,
                     paint, "");
    RegisterProperty(TpgPropId::Stroke, TpgPaintProp::StaticClass, "Stroke", paintable, paint, "");
    // Stroke width, dash array and dash offset are measured along the line, whatever its
    // direction, so they use the plain length classes and not an axis one.
    RegisterProperty(TpgPropId::StrokeWidth, TpgLengthProp::StaticClass, "StrokeWidth", paintable,
                     paint, "");
    RegisterProperty(TpgPropId::StrokeDashArray, TpgLengthListProp::StaticClass, "StrokeDashArray",
                     paintable, paint, "");
    RegisterProperty(TpgPropId::StrokeDashOffset, TpgLengthProp::StaticClass, "StrokeDashOffset",
                     paintable, paint, "");
    RegisterProperty(TpgPropId::StrokeMiterLimit, TpgFloatProp::StaticClass, "StrokeMiterLimit",
                     paintable, paint, "");
    RegisterProperty(TpgPropId::StrokeOpacity, TpgFloatProp::StaticClass, "StrokeOpacity",
                     paintable, paint, "1");
    RegisterProperty(TpgPropId::Opacity, TpgFloatProp::StaticClass, "Opacity", paintable, paint,
                     "1");
    // Among the text properties the font size goes with the y axis, letter and word spacing with
    // the x axis.
    RegisterProperty(TpgPropId::FontSize, vLength, "FontSize", paintable, paint, "");
    RegisterProperty(TpgPropId::FontFamily, TpgStringProp::StaticClass, "FontFamily", paintable,
                     paint, "");
    RegisterProperty(TpgPropId::LetterSpacing, hLength, "LetterSpacing", paintable, paint, "");
    RegisterProperty(TpgPropId::WordSpacing, hLength, "WordSpacing", paintable, paint, "");

    // Owned by TpgPolyLine; there is no separate registration for TpgPolygon. The value is a list
    // of plain floats, not of lengths with units.
    RegisterProperty(TpgPropId::Points, TpgFloatListProp::StaticClass, "Points",
                     TpgPolyLine::StaticClass, stored, "");
    RegisterProperty(TpgPropId::Path, TpgPathProp::StaticClass, "Path", TpgPathShape::StaticClass,
                     stored, "");
    RegisterProperty(TpgPropId::Image, TpgImageProp::StaticClass, "Image",
                     TpgImageView::StaticClass, stored, "");

    const TpgElementClass &resource = TpgResource::StaticClass;
    // The constant is Uri but the registered name is "URI" in capitals; a lookup by name has to
    // match the text, not the constant.
    RegisterProperty(TpgPropId::Uri, TpgStringProp::StaticClass, "URI", resource, stored, "");
    RegisterProperty(TpgPropId::MimeType, TpgStringProp::StaticClass, "MimeType", resource, stored,
                     "");
    RegisterProperty(TpgPropId::Data, TpgBinaryProp::StaticClass, "Data", resource, stored, "");

    const TpgElementClass &textSpan = TpgTextSpan::StaticClass;
    // TpgText gets no properties of its own here, since its class record has TpgTextSpan as
    // parent.
    RegisterProperty(TpgPropId::Text, TpgStringProp::StaticClass, "Text", textSpan, stored, "");
    // TpgTextSpan::X() casts the property to TpgHLengthListProp without a check, so this value
    // class and the accessor's type must change together. The same holds for Y, Dx, Dy and Text.
    // Unlike a rectangle's X, this one is a list.
    RegisterProperty(TpgPropId::TextSpanX, TpgHLengthListProp::StaticClass, "X", textSpan, stored,
                     "");
    RegisterProperty(TpgPropId::TextSpanY, TpgVLengthListProp::StaticClass, "Y", textSpan, stored,
                     "");
    RegisterProperty(TpgPropId::TextSpanDx, TpgHLengthListProp::StaticClass, "Dx", textSpan, stored,
                     "");
    RegisterProperty(TpgPropId::TextSpanDy, TpgVLengthListProp::StaticClass, "Dy", textSpan, stored,
                     "");

    RegisterProperty(TpgPropId::EditorOptions, TpgEditorOptionsProp::StaticClass, "EditorOptions",
                     TpgGraphic::StaticClass, stored, "");
}

void RegisterModelClasses()
{
    // Shared by all callers. A caller that arrives while another thread is registering waits until
    // that is finished, so on return the registries are filled.
    static std::once_flag once;
    // If a registration throws, the flag stays unset and the next call starts again from the core
    // classes. None of the three functions may call RegisterModelClasses itself: a nested call on
    // the same flag would deadlock.
    std::call_once(once, [] {
        RegisterCoreClasses();
        RegisterTransformClasses();
        RegisterSceneClasses();
    });
}

} // namespace studio
