// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgrenderer.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgtransformlist.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgshape.h"
#include "studio/model/scene/tpgtextspan.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgelementgeometry.h"
#include "studio/view/render/tpgrenderpaints.h"
#include "studio/view/render/tpgrenderpath.h"
#include "studio/view/render/tpgrendertransforms.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace studio {

namespace {

// Nesting is bounded by the file loader; the walks stop here all the same.
constexpr int kMaxDepth = 512;
// Longest straight piece of an outline under a bend, in device pixels.
constexpr double kBentSegment = 4.0;
// Flattening tolerance in device pixels.
constexpr double kTolerance = 0.2;

// Null means the graphic has no transform of its own. Callers take that as identity:
// EnterTransform reports success, HitNode keeps the point as it is and ComputeBounds leaves the
// child's box unmapped.
const TpgTransform *OwnTransform(TpgGraphic *graphic)
{
    TpgTransformProp *prop = graphic->GetTransform();
    return prop ? prop->GetTransform() : nullptr;
}

// Looks at the graphic's own flag only. What an ancestor's flag covers is carried down the drawing
// walk in Context::background.
bool IsBackground(TpgGraphic *graphic)
{
    TpgEditorOptionsProp *options = graphic->GetEditorOptions();
    return options && (options->GetOptions() & eoBackground);
}

// The rectangle a view port shows and clips to, in its parent's coordinates (after its own
// transform).
QRectF ViewPortRect(TpgViewPort *viewPort, const TpgResolution &resolution)
{
    TpgRenderPath path;
    BuildElementOutline(viewPort, resolution, path);
    return path.Bounds();
}

} // namespace

// What the walk below an element carries: transforms that the canvas cannot hold (a bend and
// everything inside it) are applied to every point, innermost first.
struct TpgRenderer::Context
{
    // Outermost first. Once one bend is in the list, each transform below it is appended too, even
    // a plain scale, because the canvas matrix applies only after these points are mapped.
    std::vector<const TpgTransform *> pointwise;
    // The scale of the point-wise part (units inside it to units outside it).
    double pointwiseScale = 1.0;
    bool background = false;
    // Grows by one per DrawNode; RenderNode stops at kMaxDepth. The ancestors that RenderElement
    // enters beforehand are not counted.
    int depth = 0;

    // Takes a point from the innermost coordinates to those the canvas matrix expects. With
    // pointwise holding A then B, the result is A(B(p)); with an empty list the point comes back
    // as it was.
    QPointF Map(const QPointF &p) const
    {
        TpgPoint q = ToTpgPoint(p);
        for (auto it = pointwise.rbegin(); it != pointwise.rend(); ++it)
            (*it)->TransformPoint(q, q);
        return ToQPointF(q);
    }
};

// A group's box is the union of its children's boxes, so a change here makes the stored box of
// each ancestor stale as well. An ancestor without an item is passed over and the climb goes on.
// When the element is gone, only this item's own flag is cleared.
void TpgRenderItem::Changed()
{
    m_known = false;
    TpgElement *element = Element();
    int depth = 0;
    for (TpgElement *e = element ? element->Parent() : nullptr; e && depth < kMaxDepth;
         e = e->Parent(), ++depth) {
        if (auto *item = dynamic_cast<TpgRenderItem *>(List()->Find(e->Id())))
            item->m_known = false;
    }
}

// The factory makes TpgRenderItem objects, which is what the casts in Changed and ComputeBounds
// look for; with another item type no box would be remembered.
TpgRenderer::TpgRenderer()
    : m_itemList(TpgSyncList::DropInvalidChildren | TpgSyncList::FollowBefore
                 | TpgSyncList::FollowAfter)
{
    m_itemList.SetElementClass(&TpgGraphic::StaticClass);
    m_itemList.SetItemFactory([](TpgSyncList *list, int32_t id) -> std::unique_ptr<TpgSyncItem> {
        return std::make_unique<TpgRenderItem>(list, id);
    });
}

// The change handler captures this, so a scene that outlives the renderer must not keep it.
TpgRenderer::~TpgRenderer()
{
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
}

// The old listener is removed while m_scene still names the old scene. Outlines are keyed by
// element id, which another scene may use for a different element, so both caches are emptied
// before the new scene is drawn. Null detaches the renderer.
void TpgRenderer::SetScene(TpgScene *scene)
{
    if (scene == m_scene)
        return;
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    m_scene = scene;
    m_pictures.Clear();
    m_outlines.clear();
    m_itemList.SetContainer(scene);
    if (scene) {
        TpgSceneListener *listener = scene->Listeners().AddListener(this);
        listener->OnAfterChange = [this](TpgScene *, int32_t id, int32_t, TpgChangeKind kind) {
            SceneChanged(id, kind);
        };
    }
}

// Drops cached outlines and pictures according to how far a change can reach: a cleared list takes
// everything, a removed element its own outline, a changed graphic the outlines of its subtree,
// and anything else all outlines.
void TpgRenderer::SceneChanged(int32_t elementId, TpgChangeKind kind)
{
    if (kind == TpgChangeKind::ListClear) {
        m_pictures.Clear();
        m_outlines.clear();
        return;
    }
    // May be null, for instance when the id is no longer in the scene. Unless the notice is a
    // removal, the cast below then fails too and all outlines go, which costs time but leaves no
    // stale one.
    TpgElement *element = m_scene ? m_scene->FindElement(elementId) : nullptr;
    if (kind == TpgChangeKind::ElementRemove)
        m_outlines.erase(elementId);
    else if (kind == TpgChangeKind::ListUpdate || !dynamic_cast<TpgGraphic *>(element))
        m_outlines.clear(); // a style or anything else may reach any outline
    else
        ForgetOutlines(element, 0);
    m_pictures.ElementChanged(element);
}

void TpgRenderer::ForgetOutlines(TpgElement *element, int depth)
{
    // What is inherited (font size, the size percentages refer to) reaches the whole subtree.
    m_outlines.erase(element->Id());
    if (depth >= kMaxDepth)
        return;
    for (int32_t i = 0; i < element->ChildCount(); ++i)
        if (TpgElement *child = element->GetChild(i))
            ForgetOutlines(child, depth + 1);
}

// Levels outside 0 to 4 are pulled to the nearer end, so 7 becomes 4. The canvas gets the level at
// the start of the next drawing call.
void TpgRenderer::SetAntiAlias(int level)
{
    m_antiAlias = std::clamp(level, 0, 4);
}

// Needed when pixels were changed in place without a scene notice; changes that the scene reports
// reach the picture cache through SceneChanged.
void TpgRenderer::InvalidatePicture(const TpgBitmap *bitmap)
{
    m_pictures.Invalidate(bitmap);
}

// Without a canvas a default resolution is used, so hit tests and bounds work before anything is
// drawn.
TpgResolution TpgRenderer::CurrentResolution() const
{
    return m_canvas ? m_canvas->Resolution() : TpgResolution {};
}

// Adds one transform to the walk, either to the canvas matrix or to the point-wise list. False
// means the transform has no usable matrix and what lies under it must not be drawn; null counts
// as identity and succeeds. For a scale holding a bend holding a rotation, the scale goes to the
// canvas, the bend and the rotation to the list.
bool TpgRenderer::EnterTransform(const TpgTransform *transform, Context &context)
{
    if (!transform)
        return true;
    if (!context.pointwise.empty() || IsBentTransform(transform)) {
        context.pointwise.push_back(transform);
        // Tolerances and segment lengths are divided by this product, so a zero, negative or
        // non-finite scale is left out. Two listed transforms of scale 2 and 0.5 give 1.
        const double scale = transform->GetScale(skOverall);
        if (std::isfinite(scale) && scale > 0.0)
            context.pointwiseScale *= scale;
        return true;
    }
    QTransform q;
    if (!AsQTransform(transform, q))
        return false;
    m_canvas->MultiplyTransform(q);
    return true;
}

// Draws one element with its subtree as it sits in the scene: the opacity and transforms of its
// ancestors are applied first, but the ancestors are not drawn and their view ports do not clip.
// The canvas and the painter are left in the state they came in.
void TpgRenderer::RenderElement(TpgElement *element, const TpgAffineTransform *view)
{
    if (!m_canvas || !element)
        return;
    m_canvas->SetAntiAlias(m_antiAlias);
    QPainter *painter = m_canvas->Painter();
    // View ports clip through the painter's own state; it is put back afterwards.
    if (painter)
        painter->save();
    const int depth = m_canvas->StateDepth();
    m_canvas->SaveState();
    if (view)
        m_canvas->MultiplyTransform(*view);
    Context context;
    // A view matrix with non-finite values draws nothing; the states saved above are still put
    // back below.
    bool drawable = IsFiniteTransform(m_canvas->Transform());
    std::vector<TpgGraphic *> ancestors;
    // Collected from the parent up to the root, then walked backwards, since outer transforms must
    // be entered before inner ones. Parents that are not graphics add nothing.
    for (TpgElement *e = element->Parent(); e && ancestors.size() < kMaxDepth; e = e->Parent()) {
        if (auto *graphic = dynamic_cast<TpgGraphic *>(e))
            ancestors.push_back(graphic);
    }
    try {
        for (auto it = ancestors.rbegin(); it != ancestors.rend() && drawable; ++it) {
            // Opacities multiply down the chain: two ancestors at 0.5 leave the element at 0.25.
            m_canvas->MultiplyOpacity(OwnOpacity(*it));
            drawable = EnterTransform(OwnTransform(*it), context);
            // A view port brings two transforms, its own and then the one from its contents to its
            // rectangle. DrawNode enters them in the same order, so the element lands where a full
            // drawing puts it.
            if (auto *viewPort = dynamic_cast<TpgViewPort *>(*it); viewPort && drawable)
                drawable = EnterTransform(viewPort->ViewTransform(m_canvas->Resolution()), context);
            if (!dynamic_cast<TpgViewPort *>(*it) && IsBackground(*it))
                context.background = true;
        }
    } catch (const TpgError &) {
        // An ancestor whose values cannot be resolved would be left out of a full drawing together
        // with its contents, so the element is not drawn here either.
        drawable = false;
    }
    if (drawable)
        RenderNode(element, context);
    // Unwinds to the recorded depth, not just by one state, so the caller's canvas comes back the
    // same whichever way the walk ended.
    while (m_canvas->StateDepth() > depth)
        m_canvas->RestoreState();
    if (painter && m_canvas->Painter() == painter)
        painter->restore();
}

// Index order is paint order: the last child ends up on top. HitNode walks the children backwards
// to match.
void TpgRenderer::RenderChildren(TpgElement *element, Context &context)
{
    for (int32_t i = 0; i < element->ChildCount(); ++i) {
        if (TpgElement *child = element->GetChild(i))
            RenderNode(child, context);
    }
}

// Chooses between drawing straight onto the canvas and drawing through a layer; DrawNode does the
// drawing in both cases. Elements that are not graphics are skipped with all they hold.
void TpgRenderer::RenderNode(TpgElement *element, Context &outer)
{
    auto *graphic = dynamic_cast<TpgGraphic *>(element);
    if (!graphic || outer.depth >= kMaxDepth)
        return;
    double opacity = 1.0;
    // An opacity that cannot be resolved counts as 1 here, so it does not stop the drawing of the
    // element.
    try {
        opacity = OwnOpacity(graphic);
    } catch (const TpgError &) { }
    // A translucent group is drawn whole into a layer first and the layer with its opacity
    // then, so its children do not show through each other where they overlap.
    const QRect device = m_canvas->DeviceRect();
    // A layer pays off only with two or more children. Drawn directly at opacity 0.5, two
    // overlapping children would cover 75% of what lies behind their overlap; through a layer it
    // is 50% everywhere. Without a painter or a device area there is nothing to compose, so the
    // node is drawn directly.
    if (opacity >= 1.0 || graphic->ChildCount() < 2 || device.isEmpty() || !m_canvas->Painter()) {
        DrawNode(graphic, outer, opacity);
        return;
    }
    // The layer takes over device rectangle, resolution, anti-aliasing and matrix, so positions
    // and flattening tolerances inside it match the canvas and cached outlines stay usable. The
    // opacity gathered so far is not copied: it stays on the outer canvas and applies once, when
    // the layer is drawn.
    TpgBitmapCanvas layer;
    layer.SetSize(device.width(), device.height());
    layer.SetDeviceRect(device);
    layer.SetResolution(m_canvas->Resolution());
    layer.SetAntiAlias(m_canvas->AntiAlias());
    layer.SetTransform(m_canvas->Transform());
    TpgCanvas *canvas = m_canvas;
    // Puts m_canvas back even when an exception leaves this method. It is declared after the layer
    // and so destroyed before it, which keeps m_canvas from pointing at a dead layer.
    struct Restore
    {
        TpgCanvas *&target;
        TpgCanvas *value;
        ~Restore() { target = value; }
    } restore { m_canvas, canvas };
    m_canvas = &layer;
    // Opacity 1.0, because the group's own opacity is applied to the finished layer; passing it
    // here as well would apply it twice.
    DrawNode(graphic, outer, 1.0);
    m_canvas = canvas;
    canvas->SaveState();
    // The layer's pixels are device pixels already, so the matrix is reset to keep the image from
    // being transformed a second time.
    canvas->SetTransform(QTransform());
    canvas->MultiplyOpacity(opacity);
    canvas->DrawImage(QRectF(device), layer.Picture(),
                      QRectF(0, 0, device.width(), device.height()));
    canvas->RestoreState();
}

// Draws one graphic and its subtree. It works on a copy of the context, so transforms and the
// background flag entered here reach the children but not the siblings. Each way out restores the
// canvas state saved below.
void TpgRenderer::DrawNode(TpgGraphic *graphic, const Context &outer, double opacity)
{
    Context context = outer;
    ++context.depth;
    auto *viewPort = dynamic_cast<TpgViewPort *>(graphic);
    // A flag on a view port marks the view port itself (the root, the photo); on anything
    // else it covers what the graphic holds.
    const bool background = IsBackground(graphic);
    if (!viewPort && background)
        context.background = true;
    // False holds back only the graphic's own painting. View ports, text and groups still pass the
    // walk on to their children, since a background element may lie deeper.
    const bool drawn = !m_backgroundOnly || context.background || (viewPort && background);

    QPainter *painter = m_canvas->Painter();
    bool clipped = false;
    m_canvas->SaveState();
    try {
        m_canvas->MultiplyOpacity(opacity);
        if (!EnterTransform(OwnTransform(graphic), context)) {
            m_canvas->RestoreState();
            return;
        }
        const TpgResolution resolution = m_canvas->Resolution();
        if (viewPort) {
            // Measured in the coordinates after the view port's own transform, so the clip has to
            // be set before ViewTransform is entered for the contents.
            const QRectF rect = ViewPortRect(viewPort, resolution);
            if (painter && !rect.isEmpty()) {
                QPainterPath clip;
                // Under a bend the four straight edges become curves, so the clip is a polygon
                // split finely enough to follow them. At a canvas scale of 2 and a point-wise
                // scale of 0.5 the pieces are 4 / (2 * 0.5) = 4 units long.
                if (!context.pointwise.empty()) {
                    TpgRenderPath border;
                    border.AddPolygon(
                        { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft() },
                        true);
                    border.MapPoints([&](const QPointF &p) { return context.Map(p); },
                                     kBentSegment
                                         / (m_canvas->ScaleFactor() * context.pointwiseScale));
                    clip = border.ToPainterPath();
                }
                painter->save();
                // Set right after the save, so the painter is also restored when a later step
                // throws.
                clipped = true;
                const QPoint offset = m_canvas->DeviceOffset();
                // The canvas matrix gives device coordinates, while the painter counts from the
                // canvas's device offset. With an offset of (100, 50), device point (120, 60) is
                // painter point (20, 10).
                painter->setTransform(m_canvas->Transform()
                                      * QTransform::fromTranslate(-offset.x(), -offset.y()));
                // A nested view port may only narrow what its parent lets through, so the clips
                // are intersected. The first clip has nothing to intersect with and replaces.
                const Qt::ClipOperation operation
                    = painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
                // A rectangle stays a cheap rectangle clip under a plain scale.
                if (clip.isEmpty())
                    painter->setClipRect(rect, operation);
                else
                    painter->setClipPath(clip, operation);
            }
            if (rect.isEmpty()) {
                // Nothing shows through an empty view port.
            } else if (EnterTransform(viewPort->ViewTransform(resolution), context)) {
                // Drawn in the view's inner coordinates and before the children, which therefore
                // lie on top of the picture.
                if (auto *imageView = dynamic_cast<TpgImageView *>(viewPort); imageView && drawn)
                    DrawPicture(imageView, context);
                RenderChildren(graphic, context);
            }
        } else if (auto *text = dynamic_cast<TpgTextSpan *>(graphic)) {
            const QString string = text->DisplayText();
            if (drawn && !string.isEmpty())
                DrawShapeOutline(graphic, OutlineOf(text, resolution, 0.0), context);
            RenderChildren(graphic, context);
        } else if (dynamic_cast<TpgShape *>(graphic)) {
            if (drawn) {
                // Turns the tolerance from device pixels into the shape's own units: at a total
                // scale of 4 it is 0.2 / 4 = 0.05. A change of zoom thus changes the value and
                // makes OutlineOf build the shape again.
                const double tolerance
                    = kTolerance / (m_canvas->ScaleFactor() * context.pointwiseScale);
                DrawShapeOutline(graphic, OutlineOf(graphic, resolution, tolerance), context);
            }
        } else {
            RenderChildren(graphic, context);
        }
    } catch (const TpgError &) {
        // A value that cannot be resolved (a bad unit, a negative radius): the element is
        // left out, the rest is drawn.
    }
    if (clipped && m_canvas->Painter() == painter)
        painter->restore();
    m_canvas->RestoreState();
}

// The returned reference points into m_outlines and holds only as long as that entry does. There
// is one entry per element, matched by exact resolution and tolerance, so another zoom replaces a
// shape's outline. Text is asked for with tolerance 0 at each zoom and keeps matching.
const QPainterPath &TpgRenderer::OutlineOf(TpgGraphic *graphic, const TpgResolution &resolution,
                                           double tolerance)
{
    // Glyphs and long paths are slow to make. Glyphs keep their curves and serve any zoom; a
    // shape is flattened within the tolerance (device pixels at the zoom it was made for).
    const auto found = m_outlines.find(graphic->Id());
    if (found != m_outlines.end() && found->second.resolution.x == resolution.x
        && found->second.resolution.y == resolution.y && found->second.tolerance == tolerance)
        return found->second.path;
    QPainterPath path;
    if (auto *text = dynamic_cast<TpgTextSpan *>(graphic)) {
        path.addText(ToQPointF(text->DrawPosition()), TextFont(text, resolution),
                     text->DisplayText());
    } else if (auto *shape = dynamic_cast<TpgShape *>(graphic)) {
        TpgRenderPath outline;
        outline.SetTolerance(tolerance);
        shape->BuildPath(outline, resolution);
        path = outline.ToPainterPath();
    }
    // Reached only after a successful build: a hit returns earlier, and an outline that throws
    // leaves neither a count nor an entry.
    ++m_outlinesBuilt;
    Outline &outline = m_outlines[graphic->Id()];
    outline = { resolution, tolerance, std::move(path) };
    return outline.path;
}

// Paints fill and stroke in one of three ways: a solid stroke cut to the visible area, the whole
// path handed to the canvas (dashes, perspective), or both bent point by point and filled as
// areas.
void TpgRenderer::DrawShapeOutline(TpgGraphic *graphic, const QPainterPath &outline,
                                   Context &context)
{
    if (outline.isEmpty())
        return;
    const TpgRenderPaints paints = RenderPaintsOf(graphic, m_canvas->Resolution());
    if (!paints.fill && !paints.stroke)
        return;
    if (context.pointwise.empty()) {
        const QTransform &transform = m_canvas->Transform();
        const QRect device = m_canvas->DeviceRect();
        // A solid stroke is drawn only where it can show: stroking what lies far outside
        // (the rest of a huge arc) would cost seconds for nothing.
        if (paints.stroke && paints.pen.dashes.empty() && transform.isAffine()
            && transform.isInvertible() && !device.isEmpty()) {
            // The fill is drawn by itself from the whole outline, because the segments kept for
            // the stroke no longer enclose the area.
            if (paints.fill) {
                m_canvas->SetFill(paints.fillColor, paints.rule);
                m_canvas->SetNoStroke();
                m_canvas->DrawPath(outline);
            }
            // How far paint can lie from the outline: a mitred corner sticks out by a multiple of
            // the width, and two device pixels are added for soft edges. Width 4, miter limit 4
            // and scale 2 give 4 * 4 + 2 / 2 = 17 units.
            const double reach = paints.pen.width * std::max(1.0, paints.pen.miterLimit)
                + 2.0 / m_canvas->ScaleFactor();
            // The device rectangle is taken back into the outline's units to be compared with it,
            // which is why the branch asks for an invertible affine matrix.
            const QRectF area = transform.inverted().mapRect(QRectF(device)).adjusted(
                -reach, -reach, reach, reach);
            m_canvas->SetNoFill();
            m_canvas->SetStrokePaint(paints.pen);
            m_canvas->DrawPath(SegmentsWithin(outline, area));
            return;
        }
        // Dashes are counted along the path from its start, so a dashed stroke needs the whole
        // outline; leaving segments out would shift the pattern.
        if (paints.fill)
            m_canvas->SetFill(paints.fillColor, paints.rule);
        else
            m_canvas->SetNoFill();
        if (paints.stroke)
            m_canvas->SetStrokePaint(paints.pen);
        else
            m_canvas->SetNoStroke();
        m_canvas->DrawPath(outline);
        return;
    }
    // Under a bend the fill and the stroke's own outline are bent point by point, so the
    // stroke's width bends with the shape.
    const double scale = m_canvas->ScaleFactor() * context.pointwiseScale;
    const double segment = kBentSegment / scale;
    const auto map = [&](const QPointF &p) { return context.Map(p); };
    m_canvas->SetNoStroke();
    if (paints.fill) {
        TpgRenderPath area;
        AddPainterPath(outline, scale, area);
        area.MapPoints(map, segment);
        m_canvas->SetFill(paints.fillColor, paints.rule);
        QPainterPath path = area.ToPainterPath();
        m_canvas->DrawPath(path);
    }
    if (paints.stroke) {
        // The stroke is first widened in the flat, unbent coordinates, then its outline goes
        // through the same mapping as the fill.
        QPainterPathStroker stroker;
        stroker.setWidth(paints.pen.width);
        stroker.setCapStyle(paints.pen.cap);
        stroker.setJoinStyle(paints.pen.join);
        stroker.setMiterLimit(paints.pen.miterLimit);
        const QList<qreal> pattern = DashPattern(paints.pen.dashes, paints.pen.width);
        if (!pattern.isEmpty()) {
            stroker.setDashPattern(pattern);
            // Qt's stroker measures dashes in multiples of the pen width, so the offset is divided
            // by it: 6 units with a width of 4 become 1.5.
            stroker.setDashOffset(paints.pen.dashOffset / paints.pen.width);
        }
        TpgRenderPath band;
        AddPainterPath(stroker.createStroke(outline), scale, band);
        band.MapPoints(map, segment);
        // The stroke is now an area, so the pen's colour becomes the fill. Winding fill keeps
        // places where the band overlaps itself solid, where odd-even would leave holes.
        m_canvas->SetFill(paints.pen.color, Qt::WindingFill);
        m_canvas->DrawPath(band.ToPainterPath());
    }
}

void TpgRenderer::DrawPicture(TpgImageView *view, Context &context)
{
    QSize size;
    // Halved copies serve plain scales only; under perspective or a bend some part of the
    // picture may be drawn larger than the average scale says.
    const double scale = context.pointwise.empty() && m_canvas->Transform().isAffine()
        ? m_canvas->ScaleFactor()
        : 1.0;
    // The image belongs to the cache and holds until the next PictureOf call, so it is used up
    // within this method and not stored.
    const QImage *image = m_pictures.PictureOf(view, scale, size);
    if (!image)
        return;
    // Placement uses the full picture's size even when a halved copy comes back: a 1000 by 750
    // copy of a 4000 by 3000 picture is still spread over 4000 by 3000 units.
    const QRectF whole(0, 0, size.width(), size.height());
    if (context.pointwise.empty()) {
        m_canvas->DrawImage(whole, *image, image->rect());
        return;
    }
    // A mesh: each cell drawn through the projective map of its four bent corners. Cells of
    // about 16 device pixels follow the bend closely.
    const QRectF bent = MapRectBox(whole, false, [&](const QPointF &p) { return context.Map(p); });
    // The bent box is already past the point-wise part, so only the canvas scale turns it into
    // pixels. 800 pixels give 50 cells, 40 pixels are raised to the minimum of 4, and above 1024
    // pixels the count stays at 64.
    const double extent = std::max(bent.width(), bent.height()) * m_canvas->ScaleFactor();
    const int cells = std::clamp(int(std::ceil(extent / 16.0)), 4, 64);
    // No more cells than the picture has pixels in that direction: a picture 3 pixels wide gets 3
    // columns.
    const int columns = std::min(cells, image->width());
    const int rows = std::min(cells, image->height());
    // One device pixel in picture units. A cell lies inside the point-wise part, so both scales
    // divide here.
    const double overlap = 1.0 / (m_canvas->ScaleFactor() * context.pointwiseScale);
    // Corner points row by row, one more each way than there are cells. Neighbouring cells read
    // the same bent corner, so their edges meet exactly, and each corner is mapped once: 4 by 4
    // cells need 25 points.
    std::vector<QPointF> grid(size_t((columns + 1) * (rows + 1)));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            grid[size_t(j * (columns + 1) + i)]
                = context.Map(QPointF(whole.width() * i / columns, whole.height() * j / rows));
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const QRectF cell(
                QPointF(whole.width() * i / columns, whole.height() * j / rows),
                QPointF(whole.width() * (i + 1) / columns, whole.height() * (j + 1) / rows));
            // Both polygons must list the corners in the same order, clockwise from the top left,
            // because quadToQuad pairs them by index.
            QPolygonF to;
            to << grid[size_t(j * (columns + 1) + i)] << grid[size_t(j * (columns + 1) + i + 1)]
               << grid[size_t((j + 1) * (columns + 1) + i + 1)]
               << grid[size_t((j + 1) * (columns + 1) + i)];
            QPolygonF from;
            from << cell.topLeft() << cell.topRight() << cell.bottomRight() << cell.bottomLeft();
            QTransform map;
            // No projective map exists for a cell whose corners collapse; that cell is left out
            // and the others are still drawn.
            if (!QTransform::quadToQuad(from, to, map))
                continue;
            // Each cell reaches a pixel into the next ones, which are drawn after it, so the
            // soft edges of the next cells fall on picture, not on the background.
            const QRectF drawn
                = cell.adjusted(0, 0, i + 1 < columns ? std::min(overlap, cell.width()) : 0.0,
                                j + 1 < rows ? std::min(overlap, cell.height()) : 0.0);
            m_canvas->SaveState();
            m_canvas->MultiplyTransform(map);
            // Target and source can be the same rectangle because a bent picture is requested at
            // scale 1.0, so the image is full size and picture units are its pixels.
            m_canvas->DrawImage(drawn, *image, drawn);
            m_canvas->RestoreState();
        }
    }
}

// Returns the id of the topmost element at a device point, or 0 for none. The point is taken back
// through the view into scene coordinates, and the view's scale goes along so that pixel margins
// can be turned into element units further down.
int32_t TpgRenderer::HitTest(const QPointF &device, const TpgAffineTransform *view)
{
    if (!m_scene)
        return 0;
    TpgPoint p = ToTpgPoint(device);
    double scale = 1.0;
    if (view) {
        if (!view->InverseTransformPoint(p, p))
            return 0;
        scale = view->GetScale(skOverall);
    }
    try {
        return HitNode(m_scene->RootViewPort(), ToQPointF(p), scale > 0.0 ? scale : 1.0, 0);
    } catch (const TpgError &) {
        return 0;
    }
}

// The point comes in the parent's coordinates and scale is device pixels per unit there; both are
// carried inward through each transform. Mirrors DrawNode, so what is clipped or cannot be drawn
// is not hit.
int32_t TpgRenderer::HitNode(TpgElement *element, const QPointF &point, double scale, int depth)
{
    auto *graphic = dynamic_cast<TpgGraphic *>(element);
    if (!graphic || depth >= kMaxDepth)
        return 0;
    TpgPoint p = ToTpgPoint(point);
    if (const TpgTransform *own = OwnTransform(graphic)) {
        // Through the same matrix the canvas draws with, so a transform that draws nothing
        // (a degenerate quadrilateral) hits nothing.
        QTransform q;
        if (IsBentTransform(own)) {
            if (!own->InverseTransformPoint(p, p))
                return 0;
        } else if (AsQTransform(own, q) && q.isInvertible()) {
            p = ToTpgPoint(q.inverted().map(ToQPointF(p)));
        } else {
            return 0;
        }
        const double s = own->GetScale(skOverall);
        if (std::isfinite(s) && s > 0.0)
            scale *= s;
    }
    const TpgResolution resolution = CurrentResolution();
    const QPointF local = ToQPointF(p);
    // A background graphic is never the answer itself, but its children are still tried, each by
    // its own flag.
    const bool pickable = !IsBackground(graphic);
    // Topmost first: the last child is drawn last. A child whose values cannot be resolved
    // is not drawn either, so it is passed over.
    const auto hitChildren = [&](const QPointF &at, double atScale) -> int32_t {
        for (int32_t i = graphic->ChildCount() - 1; i >= 0; --i) {
            TpgElement *child = graphic->GetChild(i);
            try {
                if (const int32_t id = child ? HitNode(child, at, atScale, depth + 1) : 0)
                    return id;
            } catch (const TpgError &) { }
        }
        return 0;
    };
    if (auto *viewPort = dynamic_cast<TpgViewPort *>(graphic)) {
        // What lies outside the rectangle is clipped away.
        if (!ViewPortRect(viewPort, resolution).contains(local))
            return 0;
        // Children are tried before the view port because they are drawn over it. If the inner
        // transform is missing or cannot be inverted, they are skipped and the view port itself
        // can still be hit.
        const TpgAffineTransform *inner = viewPort->ViewTransform(resolution);
        TpgPoint q = p;
        if (inner && inner->InverseTransformPoint(p, q)) {
            const double s = inner->GetScale(skOverall);
            if (const int32_t id = hitChildren(ToQPointF(q), s > 0.0 ? scale * s : scale))
                return id;
        }
        return pickable ? graphic->Id() : 0;
    }
    if (auto *text = dynamic_cast<TpgTextSpan *>(graphic)) {
        if (const int32_t id = hitChildren(local, scale))
            return id;
        // Nested spans had their turn above. The text's box is tested instead of its glyphs, so a
        // click between letters counts, but only if the text paints something.
        const TpgRenderPaints paints = RenderPaintsOf(graphic, resolution);
        if (pickable && (paints.fill || paints.stroke) && TextBox(text, resolution).contains(local))
            return graphic->Id();
        return 0;
    }
    if (dynamic_cast<TpgShape *>(graphic)) {
        if (!pickable)
            return 0;
        const TpgRenderPaints paints = RenderPaintsOf(graphic, resolution);
        if (!paints.fill && !paints.stroke)
            return 0;
        // The outline drawn last is already flattened; the pointer moves far more often than
        // the zoom changes.
        TpgRenderPath outline;
        const auto drawn = m_outlines.find(graphic->Id());
        if (drawn != m_outlines.end() && drawn->second.resolution.x == resolution.x
            && drawn->second.resolution.y == resolution.y) {
            AddPainterPath(drawn->second.path, scale, outline);
        } else {
            outline.SetTolerance(kTolerance / scale);
            BuildElementOutline(graphic, resolution, outline);
        }
        // The fill is tested first, then the distance to the outline. A stroke of width 4 at scale
        // 2 is hit up to 4 / 2 + 0.5 / 2 = 2.25 units from its centre line.
        if (paints.fill && outline.PointInside(local, paints.rule))
            return graphic->Id();
        // Anti-aliasing paints half a pixel beyond the stroke's edge.
        if (paints.stroke && outline.PointNear(local, paints.pen.width / 2 + 0.5 / scale))
            return graphic->Id();
        return 0;
    }
    // A plain group covers nothing itself; a hit inside it gives the id of the descendant.
    return hitChildren(local, scale);
}

// Gives the box in the graphic's own coordinates, before its own transform, and false when it
// covers nothing. The result is kept in the element's item until TpgRenderItem::Changed clears it,
// and an empty result is remembered as well.
bool TpgRenderer::ComputeBounds(TpgGraphic *graphic, QRectF &bounds, int depth)
{
    auto *item = dynamic_cast<TpgRenderItem *>(m_itemList.AddElement(graphic->Id()));
    if (item && item->BoundsKnown()) {
        bounds = item->Bounds();
        return !bounds.isNull();
    }
    const TpgResolution resolution = CurrentResolution();
    QRectF result;
    if (dynamic_cast<TpgViewPort *>(graphic) || dynamic_cast<TpgShape *>(graphic)
        || dynamic_cast<TpgTextSpan *>(graphic)) {
        TpgRenderPath outline;
        BuildElementOutline(graphic, resolution, outline);
        result = outline.Bounds();
        // Growing a null rectangle would turn it into a real box around the origin, so an empty
        // shape is left alone. Otherwise half the stroke lies outside the outline: width 6 adds 3
        // on each side.
        if (dynamic_cast<TpgShape *>(graphic) && !result.isNull()) {
            const TpgRenderPaints paints = RenderPaintsOf(graphic, resolution);
            if (paints.stroke) {
                const double half = paints.pen.width / 2;
                result.adjust(-half, -half, half, half);
            }
        }
    } else if (depth < kMaxDepth) {
        // A group: what its children cover, each through its own transform.
        for (int32_t i = 0; i < graphic->ChildCount(); ++i) {
            auto *child = dynamic_cast<TpgGraphic *>(graphic->GetChild(i));
            QRectF childBounds;
            if (!child || !ComputeBounds(child, childBounds, depth + 1))
                continue;
            // The child's box is in the child's coordinates and must pass through its transform
            // before it can be joined with its siblings' boxes in the group's.
            if (const TpgTransform *own = OwnTransform(child)) {
                childBounds = MapRectBox(childBounds, own->IsAffine(), [&](const QPointF &p) {
                    TpgPoint q;
                    own->TransformPoint(ToTpgPoint(p), q);
                    return ToQPointF(q);
                });
            }
            result = result.isNull() ? childBounds : result.united(childBounds);
        }
    }
    if (item)
        item->SetBounds(result);
    bounds = result;
    return !result.isNull();
}

// The box is in the element's own coordinates; DocumentBounds maps it further. False stands for an
// unknown id, an element that covers nothing or a value that cannot be resolved.
bool TpgRenderer::ElementBounds(int32_t id, QRectF &bounds)
{
    auto *graphic = dynamic_cast<TpgGraphic *>(m_scene ? m_scene->FindElement(id) : nullptr);
    if (!graphic)
        return false;
    try {
        return ComputeBounds(graphic, bounds, 0);
    } catch (const TpgError &) {
        return false;
    }
}

bool TpgRenderer::DocumentBounds(int32_t id, QRectF &bounds)
{
    QRectF own;
    if (!ElementBounds(id, own))
        return false;
    try {
        TpgTransformList chain;
        // ElementBounds has succeeded, so the scene is set and the id exists. On failure the
        // caller's rectangle stays as it was, since bounds is written last.
        BuildElementChain(m_scene->FindElement(id), CurrentResolution(), chain);
        bounds = MapRectBox(own, chain.IsAffine(), [&](const QPointF &p) {
            TpgPoint q;
            chain.TransformPoint(ToTpgPoint(p), q);
            return ToQPointF(q);
        });
        return true;
    } catch (const TpgError &) {
        return false;
    }
}

void TpgRenderer::DrawHoverHighlight(int32_t id, const TpgAffineTransform *view)
{
    auto *graphic = dynamic_cast<TpgGraphic *>(m_scene ? m_scene->FindElement(id) : nullptr);
    if (!m_canvas || !graphic)
        return;
    m_canvas->SetAntiAlias(m_antiAlias);
    m_canvas->SaveState();
    if (view)
        m_canvas->MultiplyTransform(*view);
    // Read after the view is applied, so dividing by it gives lengths in device pixels at the
    // current zoom.
    const double scale = m_canvas->ScaleFactor();
    try {
        const TpgResolution resolution = m_canvas->Resolution();
        TpgRenderPath outline;
        outline.SetTolerance(kTolerance / scale);
        BuildElementOutline(graphic, resolution, outline);
        QRectF box;
        // A group has no outline of its own, so the box of its contents stands in for it.
        if (outline.IsEmpty() && ComputeBounds(graphic, box, 0))
            outline.AddPolygon(
                { box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft() }, true);
        TpgTransformList chain;
        BuildElementChain(graphic, resolution, chain);
        // The points themselves are moved into document coordinates and the canvas holds only the
        // view, so the element's own scaling does not stretch the highlight's width. Affine chains
        // keep lines straight and need no splitting; others are cut into pieces of 4 device
        // pixels.
        outline.MapPoints(
            [&](const QPointF &p) {
                TpgPoint q;
                chain.TransformPoint(ToTpgPoint(p), q);
                return ToQPointF(q);
            },
            chain.IsAffine() ? 0.0 : kBentSegment / scale);
        QPainterPath path = outline.ToPainterPath();
        const QTransform &transform = m_canvas->Transform();
        // Only segments near the visible area are stroked. The margin of 8 device pixels is wider
        // than the 3 pixel stroke, so the cut does not show at the edge.
        if (transform.isAffine() && transform.isInvertible() && !m_canvas->DeviceRect().isEmpty())
            path = SegmentsWithin(path, transform.inverted()
                                            .mapRect(QRectF(m_canvas->DeviceRect()))
                                            .adjusted(-8 / scale, -8 / scale, 8 / scale, 8 / scale));
        // Two device pixels, light over dark, so it shows on any photo.
        m_canvas->SetNoFill();
        // The wider stroke has to come first: the 1.5 pixel one over it leaves 0.75 pixels showing
        // on each side.
        m_canvas->SetStroke(0xC0FFFFFF, 3.0 / scale);
        m_canvas->DrawPath(path);
        m_canvas->SetStroke(0xFF0078D7, 1.5 / scale);
        m_canvas->DrawPath(path);
    } catch (const TpgError &) { }
    m_canvas->RestoreState();
}

void TpgRenderer::DrawOpenOutline(const std::vector<TpgPoint> &points,
                                  const TpgAffineTransform *view)
{
    if (!m_canvas || points.empty())
        return;
    m_canvas->SetAntiAlias(m_antiAlias);
    m_canvas->SaveState();
    if (view)
        m_canvas->MultiplyTransform(*view);
    // The path is left open, with no line from the last point back to the first.
    QPainterPath path(ToQPointF(points.front()));
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(ToQPointF(points[i]));
    m_canvas->SetNoFill();
    // Keeps the line one device pixel wide at any zoom: at scale 4 it is 0.25 units.
    m_canvas->SetStroke(m_outlineColor, 1.0 / m_canvas->ScaleFactor());
    m_canvas->DrawPath(path);
    m_canvas->RestoreState();
}

} // namespace studio
