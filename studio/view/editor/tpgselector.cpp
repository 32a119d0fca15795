// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgselector.h"

#include "studio/model/core/tpgcontainer.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgtextspan.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgselecthandles.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgelementgeometry.h"

#include <algorithm>
#include <cmath>

namespace studio {

using namespace selectvalues;

namespace {

// Narrows to float, about seven significant digits, so a point sent through a chain and back can
// differ slightly from the one that went in.
TpgPoint ToPoint(const QPointF &p)
{
    return { float(p.x()), float(p.y()) };
}

QPointF ToQPoint(const TpgPoint &p)
{
    return { p.x, p.y };
}

// Callers divide by the scale or its result, so NaN, infinity, zero, negative and vanishingly
// small values are all refused here. The callers then fall back to a fixed value or give up.
bool UsableScale(double scale)
{
    return std::isfinite(scale) && scale > 1e-12;
}

// Device pixels between a text's anchor and its size handle at the least: more than the hit
// radius of both, so each can be taken however small the text shows.
constexpr double kSizeHandleLift = 20.0;

// The product of the scales of the chain's transforms.
double ChainScale(const TpgTransformList &chain)
{
    // An empty chain gives 1, so an element without transforms needs no special case.
    double scale = 1.0;
    for (int i = 0; i < chain.Count(); ++i)
        scale *= chain.Item(i)->OverallScale();
    return scale;
}

// A rectangle as one closed figure, clockwise on screen (y down) or against it.
void AddRing(TpgRenderPath &path, const QRectF &box, double grow, bool clockwise)
{
    // A negative grow would shrink the box. BuildPaths adds two rings in opposite directions:
    // under a winding fill they count 1 - 1 = 0 inside the inner one, which leaves just the band
    // between them filled.
    const double x1 = box.left() - grow, y1 = box.top() - grow;
    const double x2 = box.right() + grow, y2 = box.bottom() + grow;
    if (clockwise)
        path.AddPolygon({ { x1, y1 }, { x2, y1 }, { x2, y2 }, { x1, y2 } }, true);
    else
        path.AddPolygon({ { x1, y1 }, { x1, y2 }, { x2, y2 }, { x2, y1 } }, true);
}

} // namespace

TpgHandle::TpgHandle(TpgSelector *selector, const QPointF &base, int group, bool active)
    : Selector(selector)
    , Active(active)
    , Group(group)
    , BasePos(base)
    , NewPos(base)
{}

TpgHandle::~TpgHandle() = default;

void TpgHandle::SetOutline(TpgCanvas &canvas) const
{
    canvas.SetStroke(0xFF000000, Active ? 1.5 : 0.7);
}

// Uses DragPos, which is in document units and follows the pointer during a drag, while DocPos
// keeps the place the drag started from.
QPointF TpgHandle::DevicePos(const TpgAffineTransform &view) const
{
    TpgPoint out;
    view.TransformPoint(ToPoint(DragPos), out);
    return ToQPoint(out);
}

// The list owns the handle. The returned pointer stays good while other handles are added, but not
// past the Clear at the start of the next LayoutHandles.
TpgHandle *TpgHandleList::Add(std::unique_ptr<TpgHandle> handle)
{
    m_items.push_back(std::move(handle));
    return m_items.back().get();
}

TpgSelector::TpgSelector(TpgSelectorHost *host, double viewScale, int32_t elementId)
    : m_host(host)
    , m_elementId(elementId)
    , m_viewScale(viewScale)
{
    Rebuild();
}

TpgSelector::~TpgSelector() = default;

TpgGraphic *TpgSelector::Element() const
{
    // Looked up by id on each call instead of being kept, so an element that has left the scene,
    // or an id that belongs to something other than a graphic, gives null and not a stale pointer.
    TpgScene *scene = m_host ? m_host->SelectorScene() : nullptr;
    return scene ? dynamic_cast<TpgGraphic *>(scene->FindElement(m_elementId)) : nullptr;
}

TpgCanvas *TpgSelector::Canvas() const
{
    return m_host ? m_host->SelectorCanvas() : nullptr;
}

TpgResolution TpgSelector::Resolution() const
{
    TpgCanvas *canvas = Canvas();
    return canvas ? canvas->Resolution() : TpgResolution {};
}

// The order matters: the chains end in the work copy's transform, the paths take their scale from
// the chains, and the handles are placed with the box and margin that BuildPaths leaves behind.
void TpgSelector::Rebuild()
{
    TpgGraphic *element = Element();
    if (!element)
        return;
    MakeWorkCopy(element);
    if (!m_workCopy)
        return;
    RefreshChains(element);
    BuildPaths();
    LayoutHandles();
}

void TpgSelector::SetViewScale(double scale)
{
    // A rebuild replaces every handle, and with them the Active flags and the positions a running
    // drag works from, so the scale is not taken up during one.
    if (m_dragging || !UsableScale(scale) || scale == m_viewScale)
        return;
    m_viewScale = scale;
    Rebuild();
}

void TpgSelector::MakeWorkCopy(TpgGraphic *element)
{
    // The old copy is dropped before the container it was added to is replaced.
    m_workCopy.reset();
    m_scratch = std::make_unique<TpgContainer>();
    std::unique_ptr<TpgElement> made(element->Class().create());
    auto *copy = dynamic_cast<TpgGraphic *>(made.get());
    // When the class does not make a graphic, the new object is freed with made and m_workCopy
    // stays null, which ends Rebuild.
    if (!copy)
        return;
    m_scratch->AddElement(copy);
    m_workCopy.reset(copy);
    // made held the object until here, so a throw from AddElement would still free it. From now on
    // m_workCopy is the owner and the container merely serves as parent.
    made.release();

    const TpgPropList &props = element->OwnProps();
    for (int32_t i = 0; i < props.Count(); ++i) {
        const TpgProp *prop = props.At(i);
        // The child list is structure: a copy of it would claim the element's children.
        if (prop->Id() == TpgPropId::Elements)
            continue;
        std::unique_ptr<TpgProp> value(prop->Class().create(prop->Id()));
        value->CopyValue(*prop);
        copy->OwnProps().AddReplacing(std::move(value));
    }

    // The copy has no parent or view port to resolve against: its geometry is held in
    // document units, as the element shows it.
    const TpgResolution resolution = Resolution();
    // Replaces the raw value copied above, so a transform the element gets from a style or a
    // default becomes the copy's own and can be edited in place.
    CopyShownValue(element, copy, TpgPropId::Transform);
    auto plain = [&](std::initializer_list<int32_t> ids) {
        // Read from the element, which has its surroundings, and written to the copy as a plain
        // number. A length that cannot be resolved is held as 0.
        for (int32_t id : ids)
            WriteLength(copy, id, ReadLength(element, id, resolution), resolution, true);
    };
    if (dynamic_cast<TpgTextSpan *>(element)) {
        // Stays 0 when the size cannot be resolved; an infinite or NaN result is turned into 0
        // below as well, so layout can compute with it.
        double size = 0.0;
        try {
            size = ResolveFontSize(element, resolution);
        } catch (const TpgError &) {
        }
        WriteLength(copy, TpgPropId::FontSize, std::isfinite(size) ? size : 0.0, resolution,
                    true);
        for (int32_t id : { TpgPropId::FontFamily, TpgPropId::Text, TpgPropId::TextSpanX,
                            TpgPropId::TextSpanY, TpgPropId::TextSpanDx, TpgPropId::TextSpanDy })
            CopyShownValue(element, copy, id);
    } else if (dynamic_cast<TpgRectangle *>(element)) {
        plain({ TpgPropId::RectangleX, TpgPropId::RectangleY, TpgPropId::RectangleWidth,
                TpgPropId::RectangleHeight, TpgPropId::RectangleRx, TpgPropId::RectangleRy });
    } else if (dynamic_cast<TpgEllipse *>(element)) {
        plain({ TpgPropId::EllipseCx, TpgPropId::EllipseCy, TpgPropId::EllipseRx,
                TpgPropId::EllipseRy });
    } else if (dynamic_cast<TpgLine *>(element)) {
        plain({ TpgPropId::LineX1, TpgPropId::LineY1, TpgPropId::LineX2, TpgPropId::LineY2 });
    } else if (dynamic_cast<TpgViewPort *>(element)) {
        plain({ TpgPropId::ViewPortX, TpgPropId::ViewPortY, TpgPropId::ViewPortWidth,
                TpgPropId::ViewPortHeight });
    } else if (dynamic_cast<TpgPolyLine *>(element)) {
        CopyShownValue(element, copy, TpgPropId::Points);
    }
}

void TpgSelector::RefreshChains(TpgGraphic *element)
{
    // Rebuilt from the scene each time: the chains point at transform objects that another
    // edit of the scene may have replaced.
    const TpgResolution resolution = Resolution();
    // Both chains start out the same. The element chain keeps the state before the drag, since the
    // element is not written until EndDrag; the copy chain gets the copy's transform at its end,
    // so what is drawn through it follows the drag.
    BuildElementChain(element, resolution, m_elementChain);
    BuildElementChain(element, resolution, m_copyChain);
    TpgTransformProp *own = element->GetTransform();
    const TpgTransform *elementTransform = own ? own->GetTransform() : nullptr;
    // Compared by pointer: if the last link is not the element's own transform, it belongs to an
    // ancestor and has to stay.
    if (elementTransform && m_copyChain.Count() > 0
        && m_copyChain.Item(m_copyChain.Count() - 1) == elementTransform)
        m_copyChain.Delete(m_copyChain.Count() - 1);
    if (m_workCopy)
        m_copyChain.Add(OwnTransform(m_workCopy.get()));
}

void TpgSelector::BuildPaths()
{
    // Cleared before the early returns, so a missing copy or a text without characters leaves
    // nothing to draw or hit.
    m_outline.Clear();
    m_frame.Clear();
    if (!m_workCopy)
        return;
    const double chainScale = ChainScale(m_elementChain);
    if (UsableScale(chainScale)) {
        m_outline.SetScale(chainScale);
        m_frame.SetScale(chainScale);
        if (m_elementChain.Count() > 0 && chainScale != 1.0) {
            // Turns one document unit into the element's own units: at a chain scale of 4 the
            // tolerance is 0.25.
            m_outline.SetTolerance(1.0 / chainScale);
            m_frame.SetTolerance(1.0 / chainScale);
        }
    }
    if (auto *text = dynamic_cast<TpgTextSpan *>(m_workCopy.get());
        text && text->DisplayText().isEmpty())
        return;
    try {
        BuildElementOutline(m_workCopy.get(), Resolution(), m_outline);
    } catch (const TpgError &) {
        // An element whose geometry cannot be resolved shows an empty outline.
        m_outline.Clear();
    }
    m_box = m_outline.Bounds();
    // Seven device pixels in the element's units: a chain scale of 2 at zoom 2 gives 7 / 4 = 1.75.
    // The copy chain is used so the frame keeps its width on screen while a drag scales the copy.
    // The rings lie at about 5.6 and 8.4 pixels, on either side of the transform handles at 7.
    const double scale = ChainScale(m_copyChain) * m_viewScale;
    m_margin = UsableScale(scale) ? 7.0 / scale : 7.0;
    AddRing(m_frame, m_box, 1.2 * m_margin, true);
    AddRing(m_frame, m_box, 0.8 * m_margin, false);
}

TpgHandle *TpgSelector::AddHandle(std::unique_ptr<TpgHandle> handle)
{
    return m_handles.Add(std::move(handle));
}

void TpgSelector::LayoutHandles()
{
    // Frees the earlier handles, so pointers to them must not be kept across a layout.
    m_handles.Clear();
    if (!m_workCopy)
        return;
    // Shape handles come first for two reasons: HitTest takes the first handle in reach, so they
    // win where handles overlap, and LayoutTransformHandles regroups the ones already in the list.
    LayoutShapeHandles();
    LayoutTransformHandles();
    for (int i = 0; i < m_handles.Count(); ++i) {
        TpgHandle *handle = m_handles.Item(i);
        TpgPoint doc;
        // Handles are laid out in the element's own units; a drag adds the mouse travel in
        // document units, so it needs this mapped position.
        m_elementChain.TransformPoint(ToPoint(handle->BasePos), doc);
        handle->DocPos = handle->DragPos = ToQPoint(doc);
    }
}

void TpgSelector::LayoutShapeHandles()
{
    TpgGraphic *copy = m_workCopy.get();
    const TpgResolution resolution = Resolution();
    auto length = [&](int32_t id) { return ReadLength(copy, id, resolution); };
    auto move = [&](const QPointF &at, uint8_t flags, int32_t propX, int32_t propY, int group) {
        auto handle = std::make_unique<TpgMoveHandle>(this, at, flags, propX, propY, group);
        // A fixed axis has no property (its id is 0), so its start value is not read.
        if (!(flags & TpgMoveHandle::FixedX))
            handle->StartX = length(propX);
        if (!(flags & TpgMoveHandle::FixedY))
            handle->StartY = length(propY);
        AddHandle(std::move(handle));
    };
    using F = TpgMoveHandle::Flag;

    if (dynamic_cast<TpgTextSpan *>(copy)) {
        const QPointF at(ReadListItem(copy, TpgPropId::TextSpanX, 0),
                         ReadListItem(copy, TpgPropId::TextSpanY, 0));
        AddHandle(std::make_unique<TpgInsertHandle>(this, at, TpgPropId::TextSpanX,
                                                    TpgPropId::TextSpanY, true));
        const double size = length(TpgPropId::FontSize);
        const double scale = ChainScale(m_elementChain) * m_viewScale;
        // With a font size of 12 at scale 0.5 the lift is max(12, 40) = 40; at scale 4 it is
        // max(12, 5) = 12. StartY remains the font size itself, so a larger lift moves the handle
        // without altering the size a drag starts from.
        const double lift = UsableScale(scale) ? std::max(size, kSizeHandleLift / scale) : size;
        // The handle sits above the anchor and y grows downwards, so dragging it up has to enlarge
        // the text: hence InvertY.
        move(at - QPointF(0.0, lift), F::FixedX | F::InvertY | F::NotNegative, 0,
             TpgPropId::FontSize, 2);
    } else if (dynamic_cast<TpgRectangle *>(copy)) {
        const double x = length(TpgPropId::RectangleX), y = length(TpgPropId::RectangleY);
        const double w = length(TpgPropId::RectangleWidth);
        const double h = length(TpgPropId::RectangleHeight);
        const double rx = length(TpgPropId::RectangleRx), ry = length(TpgPropId::RectangleRy);
        AddHandle(std::make_unique<TpgInsertHandle>(this, QPointF(x, y), TpgPropId::RectangleX,
                                                    TpgPropId::RectangleY, false));
        move({ x + w, y + h }, F::NotNegative, TpgPropId::RectangleWidth,
             TpgPropId::RectangleHeight, 1);
        // Sits where the rounding of the top right corner has its centre: x 10, y 20, width 100
        // and radii of 5 give (105, 25). Dragging left enlarges the radius, hence InvertX.
        move({ x + w - rx, y + ry }, F::InvertX | F::NotNegative, TpgPropId::RectangleRx,
             TpgPropId::RectangleRy, 2);
    } else if (dynamic_cast<TpgEllipse *>(copy)) {
        const double cx = length(TpgPropId::EllipseCx), cy = length(TpgPropId::EllipseCy);
        const double rx = length(TpgPropId::EllipseRx), ry = length(TpgPropId::EllipseRy);
        AddHandle(std::make_unique<TpgInsertHandle>(this, QPointF(cx, cy), TpgPropId::EllipseCx,
                                                    TpgPropId::EllipseCy, false));
        // Each of the two handles changes one radius, so a drag of either can be reported as a
        // change of that property alone.
        move({ cx + rx, cy }, F::FixedY | F::NotNegative, TpgPropId::EllipseRx, 0, 1);
        move({ cx, cy + ry }, F::FixedX | F::NotNegative, 0, TpgPropId::EllipseRy, 1);
    } else if (dynamic_cast<TpgImageView *>(copy)) {
        const double x = length(TpgPropId::ViewPortX), y = length(TpgPropId::ViewPortY);
        const double w = length(TpgPropId::ViewPortWidth);
        const double h = length(TpgPropId::ViewPortHeight);
        AddHandle(std::make_unique<TpgInsertHandle>(this, QPointF(x, y), TpgPropId::ViewPortX,
                                                    TpgPropId::ViewPortY, false));
        move({ x + w, y + h }, F::NotNegative, TpgPropId::ViewPortWidth,
             TpgPropId::ViewPortHeight, 1);
    } else if (dynamic_cast<TpgPolygon *>(copy)) {
        const int count = [&] {
            auto *points = dynamic_cast<TpgPolygon *>(copy)->Points();
            // Two numbers make a vertex; the division drops an odd one at the end, so 7 numbers
            // give 3 handles. Without a list there are none.
            return points ? points->Count() / 2 : 0;
        }();
        for (int i = 0; i < count; ++i) {
            const QPointF at(ReadNumber(copy, TpgPropId::Points, 2 * i),
                             ReadNumber(copy, TpgPropId::Points, 2 * i + 1));
            AddHandle(std::make_unique<TpgPointHandle>(this, at, i, false));
        }
    } else if (dynamic_cast<TpgLine *>(copy)) {
        AddHandle(std::make_unique<TpgPointHandle>(
            this, QPointF(length(TpgPropId::LineX1), length(TpgPropId::LineY1)), 0, true));
        AddHandle(std::make_unique<TpgPointHandle>(
            this, QPointF(length(TpgPropId::LineX2), length(TpgPropId::LineY2)), 1, true));
    }
    // Circles, paths, groups and open polylines have no shape handles: they are moved and
    // reshaped through their transform.
}

void TpgSelector::LayoutTransformHandles()
{
    TpgTransform *transform = OwnTransform(m_workCopy.get());
    // Without a transform of its own the copy gets just the shape handles.
    if (!transform)
        return;
    const double m = m_margin;
    const double x1 = m_box.left(), y1 = m_box.top(), x2 = m_box.right(), y2 = m_box.bottom();
    const QPointF centre = m_box.center();
    const double cx = centre.x(), cy = centre.y();
    std::vector<TpgTransformHandle *> made;
    auto add = [&](int kind, const QPointF &at, const QPointF &pivot, int group) {
        made.push_back(static_cast<TpgTransformHandle *>(
            AddHandle(std::make_unique<TpgTransformHandle>(this, at, kind, pivot, group))));
    };

    if (auto *projective = dynamic_cast<TpgProjectiveTransform *>(transform)) {
        // A hit on the outline activates group 0. Moving the shape handles out of it leaves that
        // group to the four corners added below, so dragging the outline moves the corners
        // together. The loop has to run before they are added.
        for (int i = 0; i < m_handles.Count(); ++i) {
            if (m_handles.Item(i)->Group == 0)
                m_handles.Item(i)->Group = 10;
        }
        const QPointF corners[4] = { { x1 - m, y1 - m }, { x2 + m, y1 - m }, { x2 + m, y2 + m },
                                     { x1 - m, y2 + m } };
        TpgPoint pivots[4];
        for (int i = 0; i < 4; ++i) {
            // Taken for all four corners before the transform is re-based, as the setters below
            // change what it maps.
            projective->TransformPoint(ToPoint(corners[i]), pivots[i]);
            add(7 + i, corners[i], ToQPoint(pivots[i]), 0);
        }
        if (dynamic_cast<TpgCurvedTransform *>(transform)) {
            add(12, { cx, y1 - m }, centre, 1);
            add(11, { x2 + m, cy }, centre, 1);
        }
        // Re-based on the handles' box, so a corner handle drags exactly its corner.
        const bool finite = std::isfinite(x1 - m) && std::isfinite(y1 - m)
            && std::isfinite(x2 + m) && std::isfinite(y2 + m);
        if (finite) {
            // A box from 0 to 100 with a margin of 7 becomes X -7 and width 114. Giving the larger
            // box the corner positions mapped above keeps its corners where they already show.
            projective->SetX(x1 - m);
            projective->SetY(y1 - m);
            projective->SetWidth(x2 - x1 + 2 * m);
            projective->SetHeight(y2 - y1 + 2 * m);
            for (int i = 0; i < 4; ++i)
                projective->CornerForWrite(i) = pivots[i];
        }
    } else {
        // Group 2 keeps these handles out of a drag of the outline, which takes group 0. Each can
        // be activated by a direct hit.
        add(0, { x1 - m, y1 - m }, centre, 2);
        add(1, { cx, y1 - m }, centre, 2);
        add(2, { x2 + m, y1 - m }, centre, 2);
        add(6, { x2 + m, cy }, centre, 2);
        add(4, { x2 + m, y2 + m }, centre, 2);
        add(5, { cx, y2 + m }, centre, 2);
        add(3, { x1 - m, y2 + m }, centre, 2);
    }
    // The re-basing changed a transform the chain points at, so anything the chain had cached from
    // it is out of date.
    m_copyChain.DropCache();
    // Taken after the re-basing, so a drag starts from the transform the copy holds.
    for (TpgTransformHandle *handle : made)
        handle->SetStartTransform(transform);
}

// Besides answering, a hit sets the Active flags that Drag and EndDrag act on, so it has to come
// before StartDrag. A miss leaves the flags as they were.
bool TpgSelector::HitTest(const TpgAffineTransform &view, const TpgMouseInfo &mouse, int &cursor)
{
    cursor = 0;
    TpgGraphic *element = Element();
    if (!element || !m_workCopy)
        return false;
    RefreshChains(element);
    TpgPoint doc, own;
    // Goes from device to document to the element's own units, where handles and outline are kept.
    // A transform that cannot be inverted means no hit.
    if (!view.InverseTransformPoint(TpgPoint { float(mouse.X), float(mouse.Y) }, doc)
        || !m_elementChain.InverseTransformPoint(doc, own))
        return false;
    const QPointF p = ToQPoint(own);
    const double s = view.OverallScale() * ChainScale(m_elementChain);
    if (!UsableScale(s))
        return false;
    // Eight device pixels in the element's units: 4 at an overall scale of 2.
    const double r = 8.0 / s;
    for (int i = 0; i < m_handles.Count(); ++i) {
        TpgHandle *handle = m_handles.Item(i);
        // Squared distances avoid a root. The first handle within reach wins, even if a later one
        // is nearer, and becomes the one active handle.
        const QPointF d = p - handle->BasePos;
        if (d.x() * d.x() + d.y() * d.y() < r * r) {
            cursor = handle->Cursor;
            for (int j = 0; j < m_handles.Count(); ++j)
                m_handles.Item(j)->Active = false;
            handle->Active = true;
            Invalidate();
            return true;
        }
    }
    // The second test lets a thin or open shape, such as a line, be caught within the same eight
    // pixels.
    if (m_outline.PointInside(p, Qt::WindingFill) || m_outline.PointNear(p, r)) {
        cursor = -21;
        ActivateGroup(0);
        Invalidate();
        return true;
    }
    return false;
}

void TpgSelector::StartDrag(const TpgMouseInfo &mouse)
{
    if (!m_host)
        return;
    // Kept in document units, so the travel measured in Drag is in the units of DocPos.
    m_dragOrigin = m_host->SelectorDeviceToDoc(QPointF(mouse.X, mouse.Y));
    m_dragging = true;
}

void TpgSelector::Drag(const TpgMouseInfo &mouse)
{
    TpgGraphic *element = Element();
    if (!m_dragging || !element || !m_workCopy)
        return;
    RefreshChains(element);
    // The whole travel since StartDrag, not the step since the last call. Each call starts again
    // from DocPos, so rounding and snapping do not add up.
    const QPointF d = m_host->SelectorDeviceToDoc(QPointF(mouse.X, mouse.Y)) - m_dragOrigin;
    for (int i = 0; i < m_handles.Count(); ++i) {
        TpgHandle *handle = m_handles.Item(i);
        if (!handle->Active)
            continue;
        // Snaps the handle's new place, not the pointer's, so the handle can travel a different
        // distance from the mouse.
        const QPointF moved = SnapPoint(handle->DocPos + d);
        handle->DragPos = moved;
        TpgPoint base, now;
        // Both ends are mapped back before subtracting, because under a projective chain the same
        // travel means different distances at different places. With a plain scale of 2, a move of
        // 10 in the document gives a Delta of 5. If either cannot be mapped, the copy is left as
        // it was.
        if (!m_elementChain.InverseTransformPoint(ToPoint(handle->DocPos), base)
            || !m_elementChain.InverseTransformPoint(ToPoint(moved), now))
            continue;
        handle->BasePos = ToQPoint(base);
        handle->NewPos = ToQPoint(now);
        handle->Delta = handle->NewPos - handle->BasePos;
        handle->Apply(m_workCopy.get());
    }
    // Apply may have edited the copy's transform in place, and BuildPaths takes its scale from
    // this chain, so the cache has to go first.
    m_copyChain.DropCache();
    BuildPaths();
    Invalidate();
}

// The mouse position is not used: the result is what the last Drag left in the copy's transform
// and in the handles' Delta.
void TpgSelector::EndDrag(const TpgMouseInfo &)
{
    TpgGraphic *element = Element();
    if (!m_dragging || !element || !m_workCopy) {
        // Ended even when the element is gone, as a flag left set would block SetViewScale.
        m_dragging = false;
        return;
    }
    TpgHandle *lone = nullptr;
    int active = 0;
    for (int i = 0; i < m_handles.Count(); ++i) {
        if (m_handles.Item(i)->Active) {
            lone = m_handles.Item(i);
            ++active;
        }
    }
    // One active handle that changes a single property, such as an ellipse's radius, is reported
    // under that property. Several handles, or one that changes two properties, are reported as a
    // transform change. The same id goes to Changing and Changed.
    const int32_t changed
        = active == 1 && lone->ChangedProp() != 0 ? lone->ChangedProp() : TpgPropId::Transform;
    element->Changing(changed, TpgChangeKind::PropUpdate);
    const TpgTransform *copied = OwnTransform(m_workCopy.get());
    // A null copied removes the element's transform; when neither side has one, nothing is
    // written.
    if (copied || OwnTransform(element))
        WriteTransform(element, copied);
    for (int i = 0; i < m_handles.Count(); ++i) {
        TpgHandle *handle = m_handles.Item(i);
        // Shape values are applied again instead of being copied over, because the work copy holds
        // plain numbers while the element keeps its own units. Transform handles are left out:
        // their result was written as a whole above.
        if (handle->Active && !handle->IsTransformHandle())
            handle->Apply(element);
    }
    element->Changed(changed, TpgChangeKind::PropUpdate);
    m_dragging = false;
    // Makes the copy and the handles anew from the stored values, so the next drag starts from
    // them. The handles used above, lone among them, are gone after this.
    Rebuild();
    Invalidate();
}

void TpgSelector::Draw(const TpgAffineTransform *view)
{
    TpgCanvas *canvas = Canvas();
    TpgGraphic *element = Element();
    if (!view || !canvas || !element || !m_workCopy)
        return;
    RefreshChains(element);
    // Mapped point by point, so a projective or curved chain bends the frame as it bends the
    // element; the lines are then one device pixel whatever the zoom.
    auto toDevice = [&](const TpgRenderPath &path) {
        QPainterPath device;
        for (const TpgRenderPolygon &polygon : path.Polygons()) {
            QPolygonF points;
            for (const QPointF &p : polygon.points) {
                TpgPoint doc, out;
                m_copyChain.TransformPoint(ToPoint(p), doc);
                view->TransformPoint(doc, out);
                points << ToQPoint(out);
            }
            // Qt adds a polygon as an open subpath, so the first point is repeated to draw the
            // closing edge.
            if (polygon.closed && !points.isEmpty())
                points << points.first();
            device.addPolygon(points);
        }
        // With this rule the two opposite rings of the frame leave the element itself uncovered.
        device.setFillRule(Qt::WindingFill);
        return device;
    };
    const QPainterPath outline = toDevice(m_outline);
    canvas->SaveState();
    canvas->SetNoFill();
    canvas->SetStroke(0xC0FFFFFF, 1.0);
    canvas->SetDash({ 2.0, 2.0 }, 0.0);
    canvas->DrawPath(outline);
    canvas->SetStroke(0xC0000000, 1.0);
    // The offset of 2 puts the black dashes into the gaps of the white ones, so the outline shows
    // on light and dark backgrounds alike.
    canvas->SetDash({ 2.0, 2.0 }, 2.0);
    if (m_dragging)
        canvas->SetFill(0x300000FF);
    canvas->DrawPath(outline);
    if (OwnTransform(m_workCopy.get())) {
        canvas->SetNoStroke();
        canvas->SetFill(0x100000FF);
        canvas->DrawPath(toDevice(m_frame));
    } else if (dynamic_cast<TpgTextSpan *>(m_workCopy.get())) {
        // A new text is small on a large photo shown whole: the frame, a fixed distance
        // around it on screen, shows where it went.
        canvas->SetNoStroke();
        canvas->SetFill(0x600000FF);
        canvas->DrawPath(toDevice(m_frame));
    }
    // Restored before the handles draw, so the dashes and fills set here do not carry over to
    // them. Coming last, they lie on top of outline and frame.
    canvas->RestoreState();
    for (int i = 0; i < m_handles.Count(); ++i)
        m_handles.Item(i)->Draw(*view);
}

void TpgSelector::ActivateGroup(int group)
{
    // Sets the flag both ways, so handles outside the group are switched off.
    for (int i = 0; i < m_handles.Count(); ++i)
        m_handles.Item(i)->Active = m_handles.Item(i)->Group == group;
}

void TpgSelector::Invalidate()
{
    if (m_host)
        m_host->SelectorInvalidate();
}

void TpgSelectorList::SceneChanged(int32_t, int32_t, TpgChangeKind kind)
{
    // Other kinds of change need nothing here: a selector looks its element up by id and does
    // nothing once it is gone.
    if (kind == TpgChangeKind::ListClear)
        Clear();
}

} // namespace studio
