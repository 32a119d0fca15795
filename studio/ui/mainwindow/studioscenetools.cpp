// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioscenetools.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgrenderer.h"
#include "studio/view/render/tpgrenderpath.h"
#include "studio/view/retouch/tpgcolortools.h"
#include "studio/view/retouch/tpginpainter.h"
#include "studio/view/retouch/tpgpixels.h"
#include "studio/view/retouch/tpgpreviewbackup.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace studio {

namespace {

// Turns finished insert gestures into elements of the scene's root view port, and edits the
// photo's pixels for the lasso, Replace Color and Flood Fill. CreateInsertedElement passes the
// gesture's points to CreateElement and selects what comes back. The pixel edits share one path:
// fetch the editor's photo, convert it to 32-bit ARGB, change it in place, mark it changed, then
// PhotoRepaint. The two preview tools put a TpgPreviewBackup step between conversion and edit, so
// a new try starts from the restored picture. No state is kept here between calls.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// The lasso's outline is flattened this coarsely: the in-painter needs its corners, not
// smooth curves.
constexpr double kLassoFlatness = 4.2;
// How close to the top-left colour a logo pixel must be to count as background.
constexpr int kLogoBackgroundLimit = 50;

// The cast is unchecked. It holds only while T::StaticClass describes T itself, so a class that
// merely inherits StaticClass from its base must not be passed.
template<class T> T *CreateIn(TpgElement *parent)
{
    return static_cast<T *>(TpgElement::CreateWithParent(T::StaticClass, parent));
}

// Shared by the shapes that have an inside. A line takes its stroke from the photo's contrast
// colour instead and does not come through here.
void SetShapePaint(TpgGraphic *shape)
{
    shape->GetFill()->SetColor(shape, kOpaqueWhite);
    shape->GetStroke()->SetColor(shape, kOpaqueBlack);
    shape->GetStrokeWidth()->SetValue(shape, 1.0);
}

// The box of two points with its corners sorted, so a drag up or to the left never gives a
// negative size (which the outlines refuse).
struct Box
{
    double left, top, width, height;
};

// Points (30, 40) and (10, 90) give left 10, top 40, width 20, height 50. Two equal points give a
// box of size zero, which is passed on as it is.
Box BoxOf(const TpgPoint &a, const TpgPoint &b)
{
    const double left = std::min<double>(a.x, b.x);
    const double top = std::min<double>(a.y, b.y);
    return { left, top, std::max<double>(a.x, b.x) - left, std::max<double>(a.y, b.y) - top };
}

// The photo made ready for a pixel edit: plain 32-bit ARGB, marked so the project embeds it.
TpgBitmap *PhotoForEdit(TpgSceneEditor &editor)
{
    TpgBitmap *photo = editor.PhotoBitmap();
    if (!photo)
        return nullptr;
    // Conversion comes first because the edits work on 32-bit pixels. The photo is marked before
    // the caller touches a pixel, so it counts as changed even when the edit then finds nothing to
    // do.
    ConvertColorFormat(photo, cfRGBA8);
    photo->Changed();
    return photo;
}

// Pixels edited in place send no scene notice: the renderer's copy of the picture goes and
// the view repaints.
void PhotoRepaint(TpgSceneEditor &editor, const TpgBitmap *photo)
{
    editor.Renderer()->InvalidatePicture(photo);
    editor.Invalidate();
}

bool PixelOf(const TpgBitmap &photo, const QPointF &docPoint, int &x, int &y)
{
    const double rx = std::round(docPoint.x());
    const double ry = std::round(docPoint.y());
    // The range is tested on the doubles, before the casts, because converting an out-of-range
    // double to int is undefined; the negated form also turns NaN away. In a photo 100 wide, x =
    // 99.4 becomes 99, 99.5 rounds to 100 and is refused, and -0.4 still counts as 0. On false, x
    // and y keep their old values.
    if (!(rx >= 0.0 && ry >= 0.0 && rx < photo.Width() && ry < photo.Height()))
        return false;
    x = int(rx);
    y = int(ry);
    return true;
}

// A level line has a box of no height (an upright one, of no width): a source rectangle of
// no area maps the whole element onto one line or point, so such a side gets one unit.
QRectF SourceBox(QRectF box)
{
    constexpr double kMinSide = 1.0;
    // The side grows around its centre, so the element does not shift. A level line from (10, 20)
    // to (50, 20) has a box 40 by 0, which becomes top 19.5 and height 1. Sides between zero and
    // one unit are widened as well.
    if (!(box.width() >= kMinSide))
        box = QRectF(box.center().x() - kMinSide / 2, box.top(), kMinSide, box.height());
    if (!(box.height() >= kMinSide))
        box = QRectF(box.left(), box.center().y() - kMinSide / 2, box.width(), kMinSide);
    return box;
}

TpgGraphic *GraphicOf(TpgSceneEditor &editor, int32_t elementId)
{
    TpgScene *scene = editor.Scene();
    // A null from FindElement passes through the cast, so callers test one pointer for no scene,
    // no such element and an element that is not a graphic.
    return scene ? dynamic_cast<TpgGraphic *>(scene->FindElement(elementId)) : nullptr;
}

// The logo's image view, or null (element freed) when the picture cannot be decoded.
TpgImageView *CreateLogo(TpgViewPort *root, const TpgPoint &p0, const TpgPoint &p1,
                         const TpgLogoRequest &logo)
{
    // The view belongs to root from this moment, before the file is known to be readable, which is
    // why the failure path below has to delete it again.
    auto *view = CreateIn<TpgImageView>(root);
    TpgBitmap *bitmap = nullptr;
    try {
        view->LoadFromFile(logo.FileName);
        bitmap = view->GetBitmap();
    } catch (const TpgError &) {
        // A missing or unreadable file is the same to the user as an undecodable one.
        bitmap = nullptr;
    }
    if (!bitmap || bitmap->IsEmpty()) {
        // The view made a resource for the file; left behind, it would sit in the project as
        // an empty top-level element.
        std::shared_ptr<TpgElement *> resource;
        // The handle has to be fetched while the view still exists to be asked for its resource.
        // After the delete, both the handle and the pointer inside it are tested, since the
        // resource may have gone together with the view.
        if (TpgImageResource *made = view->GetResource())
            resource = made->Handle();
        delete view;
        // Only a resource that no element uses is deleted; one still counted as used stays, or its
        // other users would lose their picture.
        if (resource && *resource && static_cast<TpgRefElement *>(*resource)->UseCount() <= 0)
            delete *resource;
        return nullptr;
    }
    if (logo.Transparent)
        MakeLogoBackgroundTransparent(*bitmap);
    if (logo.Embed) {
        // The file is shared scratch space that the next conversion overwrites: the resource
        // holds the picture's bytes itself from now on.
        if (TpgImageResource *resource = view->GetResource())
            resource->Embed();
    }
    // The size comes from the two points alone; the bitmap's own width and height play no part in
    // it.
    const Box box = BoxOf(p0, p1);
    view->GetWidth()->SetValue(view, box.width);
    view->GetHeight()->SetValue(view, box.height);
    view->GetX()->SetValue(view, box.left);
    view->GetY()->SetValue(view, box.top);
    return view;
}

TpgElement *CreateElement(TpgSceneEditor &editor, TpgViewPort *root, int code,
                          const std::vector<TpgPoint> &points, const TpgLogoRequest &logo)
{
    // Each case checks the number of points before it creates anything, so a gesture that is too
    // short leaves no half-made element in the scene. Points beyond those needed are ignored,
    // except by the polygon, which takes them all.
    const size_t count = points.size();
    switch (code) {
    case icText: {
        if (count < 1)
            return nullptr;
        const TpgPoint &p = points[0];
        auto *text = CreateIn<TpgText>(root);
        // A text's X and Y are lists of lengths, hence Add where the other shapes use SetValue.
        // One entry in each places the text at the clicked point.
        text->X()->Add(text, luNone, p.x);
        text->Y()->Add(text, luNone, p.y);
        // The colour is looked up at the truncated point: (12.9, 7.2) asks for (12, 7), whereas
        // PixelOf would round to (13, 7).
        text->GetFill()->SetColor(text, editor.ContrastColorAt(std::trunc(p.x), std::trunc(p.y)));
        text->GetFontFamily()->SetValue(text, "Arial");
        text->GetFontSize()->SetValue(text, 14.0);
        text->Text()->SetValue(text, "Your text here");
        return text;
    }
    case icLogo:
        return count < 2 ? nullptr : CreateLogo(root, points[0], points[1], logo);
    case icRectangle: {
        if (count < 2)
            return nullptr;
        const Box box = BoxOf(points[0], points[1]);
        auto *rect = CreateIn<TpgRectangle>(root);
        rect->X()->SetValue(rect, box.left);
        rect->Y()->SetValue(rect, box.top);
        rect->Width()->SetValue(rect, box.width);
        rect->Height()->SetValue(rect, box.height);
        SetShapePaint(rect);
        return rect;
    }
    case icEllipse: {
        if (count < 2)
            return nullptr;
        const Box box = BoxOf(points[0], points[1]);
        auto *ellipse = CreateIn<TpgEllipse>(root);
        // The box is turned into a centre and two radii: a drag from (10, 10) to (50, 30) gives
        // centre (30, 20) and radii 20 and 10.
        ellipse->Cx()->SetValue(ellipse, box.left + box.width / 2);
        ellipse->Cy()->SetValue(ellipse, box.top + box.height / 2);
        ellipse->Rx()->SetValue(ellipse, box.width / 2);
        ellipse->Ry()->SetValue(ellipse, box.height / 2);
        SetShapePaint(ellipse);
        return ellipse;
    }
    case icPolygon: {
        if (count < 3)
            return nullptr;
        auto *polygon = CreateIn<TpgPolygon>(root);
        // The list is flat, x and y alternating in drawing order, so the two Add calls must stay
        // paired. The first point is not repeated at the end.
        for (const TpgPoint &p : points) {
            polygon->Points()->Add(polygon, p.x);
            polygon->Points()->Add(polygon, p.y);
        }
        SetShapePaint(polygon);
        return polygon;
    }
    case icLine: {
        if (count < 2)
            return nullptr;
        // The end points are deliberately not sorted through BoxOf: a line from (0, 10) to (10, 0)
        // would come out as (0, 0) to (10, 10), with its slope reversed.
        const TpgPoint &p0 = points[0], &p1 = points[1];
        auto *line = CreateIn<TpgLine>(root);
        line->X1()->SetValue(line, p0.x);
        line->Y1()->SetValue(line, p0.y);
        line->X2()->SetValue(line, p1.x);
        line->Y2()->SetValue(line, p1.y);
        line->GetStroke()->SetColor(line,
                                    editor.ContrastColorAt(std::trunc(p0.x), std::trunc(p0.y)));
        line->GetStrokeWidth()->SetValue(line, 1.0);
        return line;
    }
    default:
        return nullptr;
    }
}

} // namespace

int32_t CreateInsertedElement(TpgSceneEditor &editor, int code, const TpgCommandInfo &info,
                              const TpgLogoRequest &logo)
{
    TpgScene *scene = editor.Scene();
    TpgElement *element
        = scene ? CreateElement(editor, scene->RootViewPort(), code, info.Points(), logo) : nullptr;
    // Zero stands for "no element", so a failed insert leaves the selection as it was.
    const int32_t id = element ? element->Id() : 0;
    if (id != 0)
        editor.Select(id);
    editor.Invalidate();
    return id;
}

void MakeLogoBackgroundTransparent(TpgBitmap &bitmap)
{
    // An empty bitmap has no top-left pixel to read the background colour from.
    if (bitmap.IsEmpty())
        return;
    ConvertColorFormat(&bitmap, cfRGBA8);
    const uint32_t background = ReadPixel(bitmap.PixelAddress(0, 0));
    // The replacement keeps the background's colour bits and clears only its alpha: 0xFFF0F0F0 is
    // replaced by 0x00F0F0F0.
    ReplaceColorInMap(&bitmap, background, background & 0x00FFFFFFu, kLogoBackgroundLimit);
    bitmap.Changed();
}

bool LassoErase(TpgSceneEditor &editor, const std::vector<TpgPoint> &polygon)
{
    TpgBitmap *photo = PhotoForEdit(editor);
    if (!photo)
        return false;
    std::vector<double> numbers;
    // BuildOutline takes the points as one flat list of x, y pairs, so two numbers are stored for
    // each point.
    numbers.reserve(polygon.size() * 2);
    for (const TpgPoint &p : polygon) {
        numbers.push_back(p.x);
        numbers.push_back(p.y);
    }
    TpgRenderPath path;
    path.SetTolerance(kLassoFlatness);
    TpgPolygon::BuildOutline(path, numbers, true);
    // Only the first flattened polygon is in-painted. Without one the pixels stay as they are, yet
    // the result is still true, because it tells only whether there was a photo.
    if (!path.Polygons().empty()) {
        TpgInPainter painter;
        painter.Run(photo, path.Polygons().front().points);
    }
    PhotoRepaint(editor, photo);
    return true;
}

int32_t FirstSelectedElement(TpgSceneEditor &editor)
{
    return editor.HasSelection() ? editor.Selection().Item(0)->ElementId() : 0;
}

// An element can have the property while the property holds no transform, so both are tested. An
// unknown id or an element that is not a graphic gives false.
bool HasTransform(TpgSceneEditor &editor, int32_t elementId)
{
    TpgGraphic *element = GraphicOf(editor, elementId);
    const TpgTransformProp *prop = element ? element->GetTransform() : nullptr;
    return prop && prop->GetTransform();
}

void SetSelectionTransform(TpgSceneEditor &editor, TpgTransformKind kind)
{
    if (!editor.HasSelection())
        return;
    TpgSelector *selector = editor.Selection().Item(0);
    TpgGraphic *element = GraphicOf(editor, selector->ElementId());
    if (!element)
        return;
    // Stays null for None, and handing that null to SetTransform below is what removes the present
    // transform.
    std::unique_ptr<TpgTransform> transform;
    switch (kind) {
    case TpgTransformKind::Standard:
        transform = std::make_unique<TpgAffineTransform>();
        break;
    case TpgTransformKind::Projective:
    case TpgTransformKind::Curved: {
        // Both kinds are filled in through the projective type, so the source rectangle and
        // corners are set by the same code.
        std::unique_ptr<TpgProjectiveTransform> uv;
        if (kind == TpgTransformKind::Curved)
            uv = std::make_unique<TpgCurvedTransform>();
        else
            uv = std::make_unique<TpgProjectiveTransform>();
        // The box is in the element's own units, where the transform applies: the source
        // rectangle and its image coincide, so the element looks as before.
        const QRectF box = SourceBox(selector->Box());
        uv->SetX(box.left());
        uv->SetY(box.top());
        uv->SetWidth(box.width());
        uv->SetHeight(box.height());
        // The corners run from top-left to top-right, bottom-right and bottom-left, and the index
        // passed to CornerForWrite relies on that order. A box at (10, 20) of 40 by 30 gives (10,
        // 20), (50, 20), (50, 50), (10, 50).
        const TpgPoint corners[4] = {
            { float(box.left()), float(box.top()) },
            { float(box.right()), float(box.top()) },
            { float(box.right()), float(box.bottom()) },
            { float(box.left()), float(box.bottom()) },
        };
        for (int i = 0; i < 4; ++i)
            uv->CornerForWrite(i) = corners[i];
        transform = std::move(uv);
        break;
    }
    case TpgTransformKind::None:
        break;
    }
    // Ownership moves to the element here. The selector is rebuilt only afterwards, so that its
    // handles follow the new transform.
    element->GetTransform()->SetTransform(element, std::move(transform));
    selector->Rebuild();
    editor.Invalidate();
}

std::optional<uint32_t> PhotoColorAt(TpgSceneEditor &editor, const QPointF &docPoint)
{
    // The photo is only read: no conversion and no change mark, so picking a colour does not count
    // as an edit.
    const TpgBitmap *photo = editor.PhotoBitmap();
    int x = 0, y = 0;
    if (!photo || !PixelOf(*photo, docPoint, x, y))
        return std::nullopt;
    return photo->GetPixel(x, y);
}

bool PreviewReplaceColor(TpgSceneEditor &editor, TpgPreviewBackup &backup, uint32_t source,
                         uint32_t target, int limit)
{
    TpgBitmap *photo = editor.PhotoBitmap();
    if (!photo)
        return false;
    ConvertColorFormat(photo, cfRGBA8);
    // This must come after the conversion and before the replacement. Trying limit 30 and then 10
    // therefore gives the result of 10 on the original photo, not on top of the first try.
    backup.Preview(photo);
    ReplaceColorInMap(photo, source, target, limit);
    photo->Changed();
    PhotoRepaint(editor, photo);
    return true;
}

bool FloodFillAt(TpgSceneEditor &editor, TpgPreviewBackup &backup, const QPointF &docPoint,
                 uint32_t color, int limit)
{
    TpgBitmap *photo = editor.PhotoBitmap();
    if (!photo)
        return false;
    ConvertColorFormat(photo, cfRGBA8);
    backup.Preview(photo);
    int x = 0, y = 0;
    // Tested only after the backup step, so a click outside the photo still takes back the earlier
    // fill.
    const bool inside = PixelOf(*photo, docPoint, x, y);
    if (inside) {
        // The seed is copied out before filling, because the fill overwrites the start pixel while
        // later pixels are still being compared with it.
        const uint32_t seed = ReadPixel(photo->PixelAddress(x, y));
        FloodFillRegion(photo, x, y, [seed, color, limit](uint32_t &pixel) {
            const int d = ColorDistance(pixel, seed);
            if (d > limit)
                return false;
            // An exact match takes the colour unmixed. Others get a weight that grows with their
            // distance: limit 60 and distance 15 give 63.75, rounded to 64. The division is never
            // by zero, since a distance above 0 that passed the test above means a limit above 0.
            if (limit > 0 && d > 0)
                pixel = BlendByWeight(color, pixel,
                                      int(std::lround(double(d) / double(limit) * 255.0)));
            else
                pixel = color;
            return true;
        });
        photo->Changed();
    }
    // Repainted either way: the restore alone may have undone an earlier fill.
    PhotoRepaint(editor, photo);
    return inside;
}

bool CancelPreview(TpgSceneEditor &editor, TpgPreviewBackup &backup)
{
    TpgBitmap *photo = editor.PhotoBitmap();
    // The backup's answer alone decides whether anything needs repainting.
    if (!backup.Cancel(photo))
        return false;
    PhotoRepaint(editor, photo);
    return true;
}

} // namespace studio
