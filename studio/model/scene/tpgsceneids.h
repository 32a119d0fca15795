// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgcoreids.h"

namespace studio {

// The scene's element class and property ids (see studio/model/core/tpgcoreids.h). Part of
// the file format: never renumber one. A property that several classes define under the
// same name carries its class in its constant's name.
namespace TpgClassId {
// Holds the fixed numbers under which tpgsceneclasses.cpp registers the scene's elements and
// properties. The two namespaces count separately, so a number, or a name such as Path or Text,
// may occur in both. Each constant is paired with one RegisterElement or RegisterProperty call.
// The numbers run in groups with gaps between them, which leaves room to add a related id without
// touching the others.
constexpr int32_t Group = 4;
constexpr int32_t ViewPort = 5;
constexpr int32_t Rectangle = 10;
constexpr int32_t Circle = 11;
constexpr int32_t Ellipse = 12;
constexpr int32_t Line = 13;
constexpr int32_t PolyLine = 14;
constexpr int32_t Polygon = 15;
constexpr int32_t Path = 16;
constexpr int32_t Text = 20;
constexpr int32_t TextSpan = 21;
constexpr int32_t ImageView = 30;
constexpr int32_t Resource = 40;
constexpr int32_t ImageResource = 41;
} // namespace TpgClassId

namespace TpgPropId {
// Property 10 and the class id Rectangle, also 10, do not clash, because element and property ids
// are registered through different calls.
constexpr int32_t RectangleX = 10;
constexpr int32_t RectangleY = 11;
constexpr int32_t RectangleWidth = 12;
constexpr int32_t RectangleHeight = 13;
constexpr int32_t RectangleRx = 14;
constexpr int32_t RectangleRy = 15;
constexpr int32_t CircleCx = 16;
constexpr int32_t CircleCy = 17;
constexpr int32_t CircleR = 18;
constexpr int32_t EllipseCx = 19;
constexpr int32_t EllipseCy = 20;
constexpr int32_t EllipseRx = 21;
constexpr int32_t EllipseRy = 22;
constexpr int32_t LineX1 = 23;
constexpr int32_t LineY1 = 24;
constexpr int32_t LineX2 = 25;
constexpr int32_t LineY2 = 26;
// Carries no class in its name because it is registered once, on TpgGraphic.
constexpr int32_t Transform = 30;
constexpr int32_t ViewBox = 40;
constexpr int32_t ViewPortX = 41;
constexpr int32_t ViewPortY = 42;
constexpr int32_t ViewPortWidth = 43;
constexpr int32_t ViewPortHeight = 44;
constexpr int32_t PreserveAspect = 45;
constexpr int32_t MeetOrSlice = 46;
constexpr int32_t Fill = 60;
constexpr int32_t FillOpacity = 61;
constexpr int32_t FillRule = 62;
constexpr int32_t Stroke = 63;
constexpr int32_t StrokeWidth = 64;
constexpr int32_t StrokeDashArray = 65;
constexpr int32_t StrokeDashOffset = 66;
constexpr int32_t StrokeMiterLimit = 67;
constexpr int32_t StrokeOpacity = 68;
// Numbered 70, not 69: the gaps are harmless, since nothing here relies on the ids being
// consecutive.
constexpr int32_t Opacity = 70;
constexpr int32_t FontSize = 80;
constexpr int32_t FontFamily = 81;
constexpr int32_t LetterSpacing = 85;
constexpr int32_t WordSpacing = 86;
constexpr int32_t Points = 90;
constexpr int32_t Path = 91;
constexpr int32_t Image = 95;
constexpr int32_t Uri = 100;
constexpr int32_t MimeType = 101;
constexpr int32_t Data = 102;
constexpr int32_t Text = 110;
// A list of lengths, unlike RectangleX and ViewPortX, which share its registered name "X".
constexpr int32_t TextSpanX = 111;
constexpr int32_t TextSpanY = 112;
constexpr int32_t TextSpanDx = 113;
constexpr int32_t TextSpanDy = 114;
constexpr int32_t EditorOptions = 150;
} // namespace TpgPropId

} // namespace studio
