// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/editor/tpgselecthandles.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgpropinfo.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/scene/tpggraphic.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/view/render/tpgcanvas.h"

#include <cmath>
#include <numbers>

namespace studio {

namespace selectvalues {

namespace {

// The element's own object for the id, made from the value it shows now when it has none.
TpgProp *OwnProp(TpgElement *element, int32_t propId)
{
    // An own object is returned as it is, so later writes do not reset it to the shown value.
    if (TpgProp *own = element->OwnProps().Find(propId))
        return own;
    // An id without a registered description gives null, which the writers below take as nothing
    // to do.
    const TpgPropInfo *info = FindPropInfo(propId);
    if (!info)
        return nullptr;
    std::unique_ptr<TpgProp> created = info->CreateProp();
    // Starts from the value on show, wherever it comes from, so that changing one part, such as
    // one list item, keeps the rest as the user sees it.
    if (TpgProp *shown = element->GetProp(propId))
        created->CopyValue(*shown);
    // Taken before the move, after which the smart pointer is empty. The element's list owns the
    // object from then on.
    TpgProp *raw = created.get();
    element->OwnProps().Add(std::move(created));
    return raw;
}

// Document units per unit of the length's own kind; 0 when it cannot be resolved.
double UnitSize(TpgElement *element, uint8_t unit, int direction,
                const TpgResolution &resolution)
{
    // Without a unit the number already is in document units.
    if (unit == luNone)
        return 1.0;
    try {
        // Converts a length of 1 to learn the factor. A result that is not finite or is nearly
        // zero becomes 0, because WriteLength() divides by it.
        const double size = ConvertLength(element, unit, direction, resolution, 1.0);
        return std::isfinite(size) && std::abs(size) > 1e-12 ? size : 0.0;
    } catch (const TpgError &) {
        return 0.0;
    }
}

// Keeps NaN and infinity out of the values the read functions return.
double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// Gives document units, resolved from the length's own unit. A missing property, one of another
// class or a failed resolution reads as 0.
double ReadLength(TpgElement *element, int32_t propId, const TpgResolution &resolution)
{
    try {
        auto *length = dynamic_cast<TpgLengthProp *>(element->GetProp(propId));
        return length ? Finite(ResolveLength(element, *length, resolution)) : 0.0;
    } catch (const TpgError &) {
        return 0.0;
    }
}

void WriteLength(TpgElement *element, int32_t propId, double value,
                 const TpgResolution &resolution, bool plain)
{
    auto *own = dynamic_cast<TpgLengthProp *>(OwnProp(element, propId));
    if (!own)
        return;
    // Keeps the unit the user chose unless a plain number is asked for.
    uint8_t unit = plain ? uint8_t(luNone) : own->GetUnit();
    const double size = UnitSize(element, unit, own->Direction(), resolution);
    // A unit that cannot be resolved is given up, and the value is stored as plain document units.
    // With a unit worth 4 units, 100 is stored as 25 in that unit; with an unresolvable one, as
    // 100 without a unit.
    if (size == 0.0)
        unit = luNone;
    // Value and unit are set on a loose object and reach the element in one CopyValue(), so the
    // element never holds the new number with the old unit. The object is made by the same class,
    // which is what makes the static_cast valid.
    std::unique_ptr<TpgProp> value0(own->Class().create(0));
    auto *standalone = static_cast<TpgLengthProp *>(value0.get());
    standalone->SetValue(nullptr, size == 0.0 ? value : value / size);
    standalone->SetUnit(nullptr, unit);
    own->CopyValue(*standalone);
}

// Returns the item's bare number, with no conversion from its unit, unlike ReadLength().
double ReadListItem(TpgElement *element, int32_t propId, int index)
{
    auto *list = dynamic_cast<TpgLengthListProp *>(element->GetProp(propId));
    const TpgLengthItem *item = list ? list->GetItem(index) : nullptr;
    return item ? Finite(item->value) : 0.0;
}

void WriteListItem(TpgElement *element, int32_t propId, int index, double value)
{
    auto *own = dynamic_cast<TpgLengthListProp *>(OwnProp(element, propId));
    if (!own)
        return;
    std::unique_ptr<TpgProp> value0(own->Class().create(0));
    auto *standalone = static_cast<TpgLengthListProp *>(value0.get());
    // The whole list is copied first, because the copy back replaces the list and would otherwise
    // lose the other items.
    standalone->CopyValue(*own);
    // An existing index is replaced and the one just past the end is appended, so index 0 works on
    // an empty list. With two items, 0 and 1 replace, 2 appends, and 3 is ignored rather than
    // leaving a gap.
    if (standalone->GetItem(index))
        standalone->SetItemValue(nullptr, index, value);
    else if (index == standalone->Count())
        standalone->Add(nullptr, luNone, value);
    else
        return;
    own->CopyValue(*standalone);
}

void CopyShownValue(TpgElement *from, TpgElement *to, int32_t propId)
{
    try {
        TpgProp *shown = from->GetProp(propId);
        // The target gets an own object just when the source shows a value. If both are the same
        // object, the copy is skipped.
        TpgProp *own = shown ? OwnProp(to, propId) : nullptr;
        if (own && own != shown)
            own->CopyValue(*shown);
    } catch (const TpgError &) {
        // A class without the property keeps what it has.
    }
}

double ReadNumber(TpgElement *element, int32_t propId, int index)
{
    auto *list = dynamic_cast<TpgFloatListProp *>(element->GetProp(propId));
    const double *value = list ? list->GetItem(index) : nullptr;
    return value ? Finite(*value) : 0.0;
}

void WriteNumber(TpgElement *element, int32_t propId, int index, double value)
{
    auto *own = dynamic_cast<TpgFloatListProp *>(OwnProp(element, propId));
    // Unlike WriteListItem(), this does not extend the list: the index has to exist already.
    if (!own || !own->GetItem(index))
        return;
    std::unique_ptr<TpgProp> value0(own->Class().create(0));
    auto *standalone = static_cast<TpgFloatListProp *>(value0.get());
    standalone->CopyValue(*own);
    standalone->SetItemValue(nullptr, index, value);
    own->CopyValue(*standalone);
}

void WriteTransform(TpgElement *element, const TpgTransform *transform)
{
    auto *own = dynamic_cast<TpgTransformProp *>(OwnProp(element, TpgPropId::Transform));
    if (!own)
        return;
    // Edited in place when the class matches, so chains that point at the object stay valid.
    if (transform && own->GetTransform() && &own->GetTransform()->Class() == &transform->Class()) {
        const_cast<TpgTransform *>(own->GetTransform())->Assign(*transform);
        return;
    }
    TpgTransformProp standalone(0);
    // A different class, or no transform at all, replaces the object by a copy; the caller keeps
    // its own. Pointers to the former transform must not be used after this.
    standalone.SetTransform(nullptr, transform ? transform->Copy() : nullptr);
    own->CopyValue(standalone);
}

// Looks at the element's own properties and creates nothing. TpgTransformHandle::Apply() does
// nothing for an element without an own transform, so one has to be written before the drag, for
// instance by WriteTransform().
TpgTransform *OwnTransform(TpgElement *element)
{
    auto *own = dynamic_cast<TpgTransformProp *>(element->OwnProps().Find(TpgPropId::Transform));
    return own ? const_cast<TpgTransform *>(own->GetTransform()) : nullptr;
}

} // namespace selectvalues

using namespace selectvalues;

namespace {

// Turns the radians of std::atan2 into the degrees passed to Rotate() and the skews: pi/2 becomes
// 90.
constexpr double Degrees = 180.0 / std::numbers::pi;

void DrawCircle(TpgCanvas &canvas, const QPointF &at, double radius)
{
    canvas.DrawEllipse(at.x(), at.y(), radius, radius);
}

} // namespace

TpgInsertHandle::TpgInsertHandle(TpgSelector *selector, const QPointF &base, int32_t propX,
                                 int32_t propY, bool list)
    : TpgHandle(selector, base, 0, true)
    , m_start(base)
    , m_propX(propX)
    , m_propY(propY)
    , m_list(list)
{}

void TpgInsertHandle::Apply(TpgGraphic *element)
{
    const TpgResolution resolution = Selector->Resolution();
    // Measured from the position kept at construction, not from the value last written, so
    // applying the same Delta twice changes nothing.
    const QPointF at = m_start + Delta;
    // In list form the first item of each property is the one moved.
    if (m_list) {
        WriteListItem(element, m_propX, 0, at.x());
        WriteListItem(element, m_propY, 0, at.y());
    } else {
        WriteLength(element, m_propX, at.x(), resolution);
        WriteLength(element, m_propY, at.y(), resolution);
    }
}

void TpgInsertHandle::Draw(const TpgAffineTransform &view)
{
    TpgCanvas *canvas = Selector->Canvas();
    if (!canvas)
        return;
    // Paired with RestoreState(), so that the handle's outline and fill do not carry over to what
    // is drawn next.
    canvas->SaveState();
    SetOutline(*canvas);
    canvas->SetFill(0xFFFFFFFF);
    // The centre is mapped to the device and the radius is not scaled, so the handle keeps its
    // size at any zoom.
    DrawCircle(*canvas, DevicePos(view), 3.0);
    canvas->RestoreState();
}

TpgPointHandle::TpgPointHandle(TpgSelector *selector, const QPointF &base, int index,
                               bool lineEnd)
    : TpgHandle(selector, base, 0, true)
    , Index(index)
    , m_start(base)
    , m_lineEnd(lineEnd)
{}

void TpgPointHandle::Apply(TpgGraphic *element)
{
    const QPointF at = m_start + Delta;
    if (m_lineEnd) {
        const TpgResolution resolution = Selector->Resolution();
        // For a line, index 0 is the first end and any other index the second.
        WriteLength(element, Index == 0 ? TpgPropId::LineX1 : TpgPropId::LineX2, at.x(),
                    resolution);
        WriteLength(element, Index == 0 ? TpgPropId::LineY1 : TpgPropId::LineY2, at.y(),
                    resolution);
    } else {
        // Points are stored as x, y, x, y, so vertex 3 occupies numbers 6 and 7. Both have to
        // exist, as WriteNumber() adds none.
        WriteNumber(element, TpgPropId::Points, 2 * Index, at.x());
        WriteNumber(element, TpgPropId::Points, 2 * Index + 1, at.y());
    }
}

void TpgPointHandle::Draw(const TpgAffineTransform &view)
{
    TpgCanvas *canvas = Selector->Canvas();
    if (!canvas)
        return;
    canvas->SaveState();
    SetOutline(*canvas);
    canvas->SetFill(0xFFFFFF00);
    DrawCircle(*canvas, DevicePos(view), 2.0);
    canvas->RestoreState();
}

// Takes no start values: StartX and StartY have to hold the properties' values before Apply() adds
// the drag to them.
TpgMoveHandle::TpgMoveHandle(TpgSelector *selector, const QPointF &base, uint8_t flags,
                             int32_t propX, int32_t propY, int group)
    : TpgHandle(selector, base, group, false)
    , Flags(flags)
    , PropX(propX)
    , PropY(propY)
{}

void TpgMoveHandle::Apply(TpgGraphic *element)
{
    const TpgResolution resolution = Selector->Resolution();
    // Inversion suits a value that grows against the drag: from 50, a delta of 10 gives 40.
    // NotNegative stops at 0, so 5 less 8 gives 0 and not -3.
    auto moved = [this](double start, double delta, uint8_t invert) {
        double value = (Flags & invert) ? start - delta : start + delta;
        if ((Flags & NotNegative) && value < 0.0)
            value = 0.0;
        return value;
    };
    // A fixed axis is not written at all, so the element gets no own property for it.
    if (!(Flags & FixedX))
        WriteLength(element, PropX, moved(StartX, Delta.x(), InvertX), resolution);
    if (!(Flags & FixedY))
        WriteLength(element, PropY, moved(StartY, Delta.y(), InvertY), resolution);
}

// Names a property when exactly one axis is free. With both free there are two candidates and with
// both fixed none, and either case gives 0.
int32_t TpgMoveHandle::ChangedProp() const
{
    if (Flags & FixedX)
        return (Flags & FixedY) ? 0 : PropY;
    return (Flags & FixedY) ? PropX : 0;
}

void TpgMoveHandle::Draw(const TpgAffineTransform &view)
{
    TpgCanvas *canvas = Selector->Canvas();
    if (!canvas)
        return;
    const QPointF at = DevicePos(view);
    // Large enough to be seen and taken on a photo shown at a fraction of its size.
    constexpr double side = 9.0;
    canvas->SaveState();
    SetOutline(*canvas);
    // Magenta for group 2, yellow otherwise. The editor's prompts tell the user to drag the purple
    // or the yellow handle, so change colours and prompts together.
    canvas->SetFill(Group == 2 ? 0xFFFF00FF : 0xFFFFFF00);
    canvas->DrawRectangle(at.x() - side / 2, at.y() - side / 2, side, side);
    canvas->RestoreState();
}

TpgTransformHandle::TpgTransformHandle(TpgSelector *selector, const QPointF &base, int kind,
                                       const QPointF &pivot, int group)
    : TpgHandle(selector, base, group, false)
    , Kind(kind)
    , Pivot(pivot)
{
    if (kind == 1)
        Cursor = -40;
}

TpgTransformHandle::~TpgTransformHandle() = default;

// Keeps a copy, because Apply() overwrites the element's transform during the drag and has to
// start from the original again. Null drops the copy, and Apply() then does nothing.
void TpgTransformHandle::SetStartTransform(const TpgTransform *transform)
{
    m_startTransform = transform ? transform->Copy() : nullptr;
}

// Computes from the copied start transform plus the whole Delta, not from the previous step, so
// rounding does not build up over a drag. Kind picks the operation: 0 moves, 1 rotates, 2 to 4
// scale, 5 and 6 skew, 7 to 10 set a corner, 11 and 12 bend.
void TpgTransformHandle::Apply(TpgGraphic *element)
{
    TpgTransform *target = OwnTransform(element);
    if (!target || !m_startTransform)
        return;
    const double px = Pivot.x(), py = Pivot.y();
    const double bx = BasePos.x(), by = BasePos.y();
    const double dx = Delta.x(), dy = Delta.y();

    // Handled before the Assign() below, which would put back the corners that other handles have
    // already moved in the same drag. Kinds 7 to 10 stand for corners 0 to 3.
    if (Kind >= 7 && Kind <= 10) {
        auto *projective = dynamic_cast<TpgProjectiveTransform *>(target);
        if (!projective)
            return;
        // Through the transform the drag began with: with all four corners active (a body
        // drag) each one moves by the same distance, whichever is applied first.
        TpgPoint corner;
        m_startTransform->TransformPoint(TpgPoint { float(NewPos.x()), float(NewPos.y()) },
                                         corner);
        // A position the transform cannot map to finite numbers leaves the corner where it was.
        if (std::isfinite(corner.x) && std::isfinite(corner.y))
            projective->CornerForWrite(Kind - 7) = corner;
        return;
    }

    // Back to the state at the start of the drag; the operations below then add the full Delta
    // once.
    target->Assign(*m_startTransform);
    if (Kind == 11 || Kind == 12) {
        auto *curved = dynamic_cast<TpgCurvedTransform *>(target);
        auto *start = dynamic_cast<const TpgCurvedTransform *>(m_startTransform.get());
        if (!curved || !start)
            return;
        if (Kind == 11)
            curved->SetBendX(start->BendX() + dx);
        else
            curved->SetBendY(start->BendY() + dy);
        return;
    }

    auto *affine = dynamic_cast<TpgAffineTransform *>(target);
    if (!affine)
        return;
    // A factor or angle that comes out of a degenerate drag (a handle on its pivot) leaves
    // the transform as the drag found it.
    auto aboutPivot = [&](auto &&operation) {
        // Shifts to the pivot, operates and shifts back. The pivot stays in place because a new
        // operation acts on a point before those already in the transform; if that order changed,
        // the two shifts would have to be swapped.
        affine->Translate(px, py);
        operation();
        affine->Translate(-px, -py);
    };
    switch (Kind) {
    case 0:
        affine->Translate(dx, dy);
        break;
    case 1:
        // The angle is measured from straight above the pivot, so the handle is expected there,
        // with the same x. With the pivot at (50, 50) and the handle at (50, 10), a drag by (40,
        // 40) gives atan2(40, 0), which is 90 degrees.
        affine->Rotate(std::atan2(dx, py - by - dy) * Degrees, px, py);
        break;
    case 2:
    case 3: {
        const double base = Kind == 2 ? bx - px : by - py;
        const double delta = Kind == 2 ? dx : dy;
        // New distance over old: a handle 100 from its pivot dragged 50 outwards gives 1.5, and
        // dragged 150 inwards gives -0.5, which mirrors the element. A base of 0 gives infinity or
        // NaN and ends below.
        const double factor = (base + delta) / base;
        if (!std::isfinite(factor))
            break;
        aboutPivot([&] { affine->Scale(Kind == 2 ? factor : 1.0, Kind == 3 ? factor : 1.0); });
        break;
    }
    case 4: {
        const double from = (bx - px) * (bx - px) + (by - py) * (by - py);
        const double to
            = (bx - px + dx) * (bx - px + dx) + (by - py + dy) * (by - py + dy);
        // The ratio of the distances to the pivot, taken from their squares: from (3, 4) to (6, 8)
        // it is the root of 100/25, so 2. It is never negative, so this handle cannot mirror.
        const double factor = std::sqrt(to / from);
        if (!std::isfinite(factor))
            break;
        aboutPivot([&] { affine->Scale(factor, factor); });
        break;
    }
    case 5:
        // The sideways drag against the handle's vertical distance from the pivot: 100 across at a
        // distance of 100 is 45 degrees.
        aboutPivot([&] { affine->SkewX(std::atan2(dx, by - py + dy) * Degrees); });
        break;
    case 6:
        // The same with the axes exchanged: the vertical drag against the horizontal distance.
        aboutPivot([&] { affine->SkewY(std::atan2(dy, bx - px + dx) * Degrees); });
        break;
    default:
        break;
    }
}

void TpgTransformHandle::Draw(const TpgAffineTransform &view)
{
    TpgCanvas *canvas = Selector->Canvas();
    if (!canvas)
        return;
    // Blue remains for moving and for the four corners; the tests below recolour the other kinds.
    uint32_t fill = 0xFF0000FF;
    if (Kind == 1)
        fill = 0xFF00FF00;
    else if (Kind >= 2 && Kind <= 4)
        fill = 0xFF8080FF;
    else if (Kind == 5 || Kind == 6)
        fill = 0xFFBFBFBF;
    else if (Kind == 11 || Kind == 12)
        fill = 0xFFFF0000;
    canvas->SaveState();
    SetOutline(*canvas);
    canvas->SetFill(fill);
    DrawCircle(*canvas, DevicePos(view), 2.5);
    canvas->RestoreState();
}

} // namespace studio
