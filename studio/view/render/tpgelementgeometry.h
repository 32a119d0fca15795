// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthunit.h"

#include <QFont>
#include <QRectF>

namespace studio {

class TpgElement;
class TpgGraphic;
class TpgPath;
class TpgTextSpan;
class TpgTransformList;

// The transforms from the document down to the element's own coordinates, outermost first:
// for each ancestor graphic from the top down its own transform and, for a view port, its
// view-box transform; the element's own transform last. The list refers to the elements'
// transforms (it does not own them); chain is cleared first.
void BuildElementChain(TpgElement *element, const TpgResolution &resolution,
                       TpgTransformList &chain);

// The font a text is drawn with: its family (Arial when it names none) at its resolved size in
// document units (pixel size in QFont's terms, so it scales with the canvas).
QFont TextFont(TpgTextSpan *text, const TpgResolution &resolution);
// The box the text occupies in its own coordinates: from its draw position on the baseline,
// the advance of its text wide and the font's ascent plus descent high. An empty QRectF for an
// empty text.
QRectF TextBox(TpgTextSpan *text, const TpgResolution &resolution);

// The outline of a graphic in its own coordinates (before its own transform): a shape's own
// outline, the rectangle X, Y, Width, Height of a view port or image view, a text's box.
// Nothing for a text without characters or a graphic of another kind.
void BuildElementOutline(TpgGraphic *graphic, const TpgResolution &resolution, TpgPath &path);

} // namespace studio
