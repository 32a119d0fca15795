// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthitem.h"
#include "studio/model/props/tpglengthunit.h"

namespace studio {

class TpgElement;
class TpgLengthProp;

// Turning lengths with units into document units (one unit is one pixel of the photo).
//
// Physical units use the resolution's horizontal value for ldNone and ldHorizontal lengths
// and its vertical value for ldVertical ones; percentages refer to the view port above the
// element (its width, its height, or the geometric mean of both for ldNone); em and ex are
// multiples of the element's font size. Shapes resolve their coordinates with
//
//   const double x = ResolveLength(rect, *rect->GetX(), resolution);
//
// Failures raise TpgError: "Invalid unit specification" for a unit code above luPc (a file
// may carry one; it is refused here, not when read) or a percentage with a direction outside
// ldNone .. ldVertical; "Cannot resolve viewport units" for a percentage with no view port
// above the element, or one whose view ports refer to each other in a loop.

// value in unit along direction, for element, in document units.
double ConvertLength(TpgElement *element, uint8_t unit, int direction,
                     const TpgResolution &resolution, double value);

// The length property's value with its unit and its class's direction.
double ResolveLength(TpgElement *element, const TpgLengthProp &length,
                     const TpgResolution &resolution);

// An item of a length list, always without direction (dash lengths are resolved this way
// whatever their list's direction).
double ResolveLengthItem(TpgElement *element, const TpgLengthItem &item,
                         const TpgResolution &resolution);

// The element's "FontSize", the base of em and ex. A font size in em or ex refers to the
// font size of the parent of the element that holds it (never to itself); with no drawable
// parent to refer to it resolves to 0, as does a chain of parents that loops.
double ResolveFontSize(TpgElement *element, const TpgResolution &resolution);

// The size percentages of the element refer to: the nearest view port above the element
// (image views count) gives its own ViewBox's width and height when it has one, else its
// Width and Height resolved in its own context (so a percentage there refers to the next
// view port up). Raises "Cannot resolve viewport units" when there is none.
void ResolveViewPortSize(TpgElement *element, const TpgResolution &resolution, double &width,
                         double &height);

} // namespace studio
