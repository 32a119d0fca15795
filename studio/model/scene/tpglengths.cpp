// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpglengths.h"

#include "studio/model/core/tpgcontainer.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgviewport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace studio {

namespace {

const char InvalidUnit[] = "Invalid unit specification";
const char NoViewPort[] = "Cannot resolve viewport units";

// Nothing stops a caller from making an element its own ancestor (SetParent), so every walk
// up the tree is bounded: a chain without a loop is never longer than the container.
size_t WalkLimit(const TpgElement *element)
{
    const TpgContainer *container = element->Container();
    return std::max<size_t>(4096, container ? size_t(container->Elements().Count()) : 0);
}

bool IsPaintable(const TpgElement *element)
{
    return element && element->Class().InheritsFrom(&TpgPaintable::StaticClass);
}

TpgViewPort *ViewPortAbove(TpgElement *element)
{
    size_t steps = WalkLimit(element);
    for (TpgElement *e = element->Parent(); e && steps > 0; e = e->Parent(), --steps) {
        if (e->Class().InheritsFrom(&TpgViewPort::StaticClass))
            return static_cast<TpgViewPort *>(e);
    }
    return nullptr;
}

// The view ports whose size is being resolved on this thread: a view port met again means
// their percentages refer to each other.
thread_local std::vector<const TpgElement *> viewPortsResolving;

class ResolvingFrame
{
public:
    explicit ResolvingFrame(const TpgElement *viewPort) { viewPortsResolving.push_back(viewPort); }
    ~ResolvingFrame() { viewPortsResolving.pop_back(); }
    ResolvingFrame(const ResolvingFrame &) = delete;
    ResolvingFrame &operator=(const ResolvingFrame &) = delete;
};

} // namespace

double ConvertLength(TpgElement *element, uint8_t unit, int direction,
                     const TpgResolution &resolution, double value)
{
    double dpi = 0.0;
    if (direction == ldNone || direction == ldHorizontal)
        dpi = resolution.x;
    else if (direction == ldVertical)
        dpi = resolution.y;

    switch (unit) {
    case luNone:
        return value;
    case luPercent: {
        if (direction != ldNone && direction != ldHorizontal && direction != ldVertical)
            throw TpgError(InvalidUnit);
        double width = 0.0;
        double height = 0.0;
        ResolveViewPortSize(element, resolution, width, height);
        if (direction == ldHorizontal)
            return width * value * 0.01;
        if (direction == ldVertical)
            return height * value * 0.01;
        return std::sqrt(width * height) * value * 0.01;
    }
    case luEm:
    case luEx:
        return ResolveFontSize(element, resolution) * value;
    case luCm:
        return dpi * value / 2.54;
    case luMm:
        return dpi * value / 25.4;
    case luIn:
        return dpi * value;
    case luPt:
        return dpi * value / 72.0;
    case luPc:
        return dpi * value / 6.0;
    default:
        throw TpgError(InvalidUnit);
    }
}

double ResolveLength(TpgElement *element, const TpgLengthProp &length,
                     const TpgResolution &resolution)
{
    return ConvertLength(element, length.GetUnit(), length.Direction(), resolution,
                         length.GetValue());
}

double ResolveLengthItem(TpgElement *element, const TpgLengthItem &item,
                         const TpgResolution &resolution)
{
    return ConvertLength(element, item.unit, ldNone, resolution, item.value);
}

double ResolveFontSize(TpgElement *element, const TpgResolution &resolution)
{
    // Read as written, an em font size would be a multiple of itself. It refers to the font
    // size of the parent of the element that holds it instead, walked here rather than by
    // recursion so a long chain of em sizes costs no stack and a loop ends.
    double factor = 1.0;
    size_t steps = WalkLimit(element);
    TpgElement *current = element;
    while (current && steps > 0) {
        const auto *size = static_cast<const TpgLengthProp *>(current->GetProp(TpgPropId::FontSize));
        if (!size)
            return 0.0;
        const uint8_t unit = size->GetUnit();
        if (unit != luEm && unit != luEx)
            return factor * ResolveLength(current, *size, resolution);
        factor *= size->GetValue();
        // An element that inherited this value has its parent's font size: climb to the
        // element the value is first seen on.
        TpgElement *holder = current;
        while (steps > 0 && IsPaintable(holder->Parent())
               && holder->Parent()->GetProp(TpgPropId::FontSize) == size) {
            holder = holder->Parent();
            --steps;
        }
        current = IsPaintable(holder->Parent()) ? holder->Parent() : nullptr;
        if (steps > 0)
            --steps;
    }
    // Nothing to refer to: the font size of no element is 0.
    return 0.0;
}

void ResolveViewPortSize(TpgElement *element, const TpgResolution &resolution, double &width,
                         double &height)
{
    TpgViewPort *viewPort = ViewPortAbove(element);
    if (!viewPort
        || std::find(viewPortsResolving.begin(), viewPortsResolving.end(), viewPort)
            != viewPortsResolving.end())
        throw TpgError(NoViewPort);
    if (const auto *box
        = static_cast<const TpgViewBoxProp *>(viewPort->OwnProps().Find(TpgPropId::ViewBox))) {
        width = box->Width();
        height = box->Height();
        return;
    }
    ResolvingFrame frame(viewPort);
    width = ResolveLength(viewPort, *viewPort->GetWidth(), resolution);
    height = ResolveLength(viewPort, *viewPort->GetHeight(), resolution);
}

} // namespace studio
