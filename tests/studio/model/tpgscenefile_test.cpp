// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The scene classes in the project file: their registration, the value layout of each scene
// property class, and a whole scene of every class saved, loaded and saved again.
#include "tests/studio/model/coremodelfixtures.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgcountedrefprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/core/tpgstyle.h"
#include "studio/model/core/tpgstyleprop.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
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
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace studio;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces that group tokens in
// the tests' literals do not reach the bytes: "80 0205" gives the three bytes 80, 02 and 05.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// Both sides of a byte comparison go through this, so a failed test prints readable hex, and the
// case of the digits in an expected literal does not matter: "B0" and "b0" both come out as "b0".
std::string Dump(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

QByteArray Save(TpgStoredContainer &scene)
{
    return test::SaveBytes(scene);
}

// Loads as the studio does: a refused file raises.
void Load(TpgStoredContainer &scene, const QByteArray &bytes,
          std::vector<std::string> *warnings = nullptr)
{
    // LoadBytes reports a refusal by its returned text, and an empty text means success. The list
    // decides what becomes of a warning: CraftedValuesAreRefused passes none and gets texts
    // starting with "Warning:" as the error, while UnknownTransformIdReadsAsNone passes one, finds
    // the warning in it and sees the load carry on.
    const std::string error = test::LoadBytes(scene, bytes, warnings);
    if (!error.empty())
        throw TpgError(error);
}

// The cast is not checked, so the id must belong to a property whose class is P or derives from P.
// The result may be the container's shared default rather than an object of the element's own,
// which is why the setters take the element as well: the first set gives the element its own
// object and leaves the default alone. A pointer fetched before a set can therefore be the wrong
// one to read from afterwards.
template<class P> P *Prop(TpgElement *element, int32_t id)
{
    return static_cast<P *>(element->GetProp(id));
}

// Works for the plain, horizontal and vertical length classes alike, as it goes through their
// common base. The value and the unit are two separate sets on the same element, and after them
// the length is the element's own even if both equal the default.
void SetLength(TpgElement *element, int32_t id, double value, uint8_t unit)
{
    auto *length = Prop<TpgLengthProp>(element, id);
    length->SetValue(element, value);
    length->SetUnit(element, unit);
}

void AddLengths(TpgElement *element, int32_t id, std::vector<TpgLengthItem> items)
{
    // The list is looked up again for each item because the first Add can replace the shared
    // default with the element's own list; later items then go to that own list. Note the order of
    // the arguments: an item is written as value and unit, { 3, luNone }, while Add takes the unit
    // first.
    for (const TpgLengthItem &item : items)
        Prop<TpgLengthListProp>(element, id)->Add(element, item.unit, item.value);
}

// The new element gets its container through the parent, so no container is passed. Top-level
// elements come from CreateElement on the container instead.
TpgElement *Child(const TpgElementClass &elementClass, TpgElement *parent)
{
    return TpgElement::CreateWithParent(elementClass, parent);
}

class SceneFile : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. Loading, saving and the look-up tests all
    // depend on the registry, so a test that used the plain ::testing::Test fixture would have to
    // register the classes itself.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // GoogleTest builds a new fixture for each test, so a test starts with an empty container. Its
    // first element gets id 1, which the expected bytes and the FindElement(1) calls below rely
    // on.
    TpgStoredContainer scene;
};

// --- structural comparison -----------------------------------------------------------------

int32_t TargetId(const TpgRefProp &ref)
{
    // No target counts as 0. Element ids start at 1 here, so a missing target cannot be taken for
    // a real one.
    return ref.GetTarget() ? ref.GetTarget()->Id() : 0;
}

// Gives null when the property is of another class, which is what lets SameValue use it as the
// condition of each branch.
template<class P> const P *As(const TpgProp &prop)
{
    return dynamic_cast<const P *>(&prop);
}

// Whether two property objects of one class hold the same value; references compare by the
// id of their targets, so objects of two scenes can be compared.
bool SameValue(const TpgProp &a, const TpgProp &b, std::string &why)
{
    // A class is identified by the address of its static class object. This check comes first
    // because the branches below cast only a in their condition and dereference the cast of b
    // unchecked; with equal classes, a cast that fits a fits b too.
    if (&a.Class() != &b.Class()) {
        why = std::string("class ") + a.Class().name + " against " + b.Class().name;
        return false;
    }
    bool same = false;
    // The order of the branches matters, since a dynamic_cast to a base also accepts derived
    // classes. A counted reference is a TpgRefProp as well, so it must be tested before the plain
    // reference; in the other order its own TargetId() would be left out of the comparison. A new
    // class that derives from one listed here needs its branch above that of its base.
    if (auto *paint = As<TpgPaintProp>(a))
        same = paint->SameValue(*As<TpgPaintProp>(b));
    else if (auto *counted = As<TpgCountedRefProp>(a))
        same = TargetId(*counted) == TargetId(*As<TpgCountedRefProp>(b))
            && counted->TargetId() == As<TpgCountedRefProp>(b)->TargetId();
    else if (auto *ref = As<TpgRefProp>(a))
        same = TargetId(*ref) == TargetId(*As<TpgRefProp>(b));
    else if (auto *length = As<TpgLengthProp>(a))
        same = length->SameValue(*As<TpgLengthProp>(b));
    else if (auto *number = As<TpgFloatProp>(a))
        same = number->GetValue() == As<TpgFloatProp>(b)->GetValue();
    else if (auto *integer = As<TpgIntProp>(a))
        same = integer->GetValue() == As<TpgIntProp>(b)->GetValue();
    else if (auto *text = As<TpgStringProp>(a))
        same = text->GetValue() == As<TpgStringProp>(b)->GetValue();
    else if (auto *lengths = As<TpgLengthListProp>(a))
        same = lengths->SameValue(*As<TpgLengthListProp>(b));
    else if (auto *numbers = As<TpgFloatListProp>(a))
        same = numbers->SameValue(*As<TpgFloatListProp>(b));
    else if (auto *box = As<TpgViewBoxProp>(a))
        same = box->SameValue(*As<TpgViewBoxProp>(b));
    else if (auto *path = As<TpgPathProp>(a))
        same = path->SameValue(*As<TpgPathProp>(b));
    else if (auto *transform = As<TpgTransformProp>(a))
        same = transform->SameValue(*As<TpgTransformProp>(b));
    else {
        // A class without a branch counts as a difference. A property class added later therefore
        // fails the round trip until it gets a comparison, instead of passing unlooked at.
        why = std::string("no comparison for ") + a.Class().name;
        return false;
    }
    if (!same)
        why = std::string("value of ") + a.Class().name + " (text \"" + a.GetAsText()
            + "\" against \"" + b.GetAsText() + "\")";
    return same;
}

// Keeps the order of the children, so comparing two of these vectors notices a moved child as well
// as an added or lost one.
std::vector<int32_t> ChildIds(TpgElement *element)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < element->ChildCount(); ++i)
        ids.push_back(element->GetChild(i)->Id());
    return ids;
}

// The own property objects but the child list, which is structure.
std::vector<const TpgProp *> OwnValues(const TpgElement &element)
{
    std::vector<const TpgProp *> values;
    const TpgPropList &props = element.OwnProps();
    for (int32_t i = 0; i < props.Count(); ++i) {
        // Id 1 is the child list. The pointers collected here are borrowed from the element, so
        // they must not be used after a set or after the element is gone.
        if (props.At(i)->Id() != 1)
            values.push_back(props.At(i));
    }
    return values;
}

// The same elements with the same ids, classes, options, parents, child order and own
// values (the child-list property is structure and compared as child ids).
::testing::AssertionResult SameScene(const TpgStoredContainer &a, const TpgStoredContainer &b)
{
    // With equal counts it is enough to walk the elements of a and look each id up in b: an extra
    // element in b would have to be matched by one that is missing there, and that one is reported
    // below.
    if (a.Elements().Count() != b.Elements().Count())
        return ::testing::AssertionFailure()
            << "element count " << a.Elements().Count() << " against " << b.Elements().Count();
    for (TpgElement *x : a.Elements()) {
        TpgElement *y = b.FindElement(x->Id());
        // Starts the message that the callers append to. ComparerNoticesEachKindOfDifference
        // searches for the words "element", the id and the opening bracket, so a change of this
        // wording has to be made there too.
        auto failure = [&] {
            return ::testing::AssertionFailure()
                << "element " << x->Id() << " (" << x->Class().name << "): ";
        };
        if (!y)
            return failure() << "missing";
        // Must stay ahead of the use count check, which casts y to TpgRefElement merely because x
        // turned out to be one.
        if (&x->Class() != &y->Class())
            return failure() << "class " << y->Class().name;
        if (x->Stored() != y->Stored() || x->MayHaveChildren() != y->MayHaveChildren())
            return failure() << "options";
        // Parents are compared by id, with 0 for a top-level element, because the two scenes hold
        // different objects.
        const int32_t parentX = x->Parent() ? x->Parent()->Id() : 0;
        const int32_t parentY = y->Parent() ? y->Parent()->Id() : 0;
        if (parentX != parentY)
            return failure() << "parent " << parentY << " instead of " << parentX;
        if (ChildIds(x) != ChildIds(y))
            return failure() << "children differ";
        // Elements that are not counted give null here and skip the check. The count is not a
        // property, so the comparison of own values further down would not notice a wrong one.
        auto *refX = dynamic_cast<TpgRefElement *>(x);
        if (refX && refX->UseCount() != static_cast<TpgRefElement *>(y)->UseCount())
            return failure() << "use count " << static_cast<TpgRefElement *>(y)->UseCount()
                             << " instead of " << refX->UseCount();

        // Values are compared by position, so both elements must hold their own properties in the
        // same order. The sizes are compared first; otherwise the loop could run past the end of
        // the shorter vector. Only own properties take part: a value that was unset in one scene
        // and is set to its default in the other counts as a difference.
        const std::vector<const TpgProp *> propsX = OwnValues(*x), propsY = OwnValues(*y);
        if (propsX.size() != propsY.size())
            return failure() << propsY.size() << " own properties instead of " << propsX.size();
        for (size_t i = 0; i < propsX.size(); ++i) {
            std::string why;
            if (propsX[i]->Id() != propsY[i]->Id())
                return failure() << "property " << propsY[i]->Id() << " instead of "
                                 << propsX[i]->Id();
            if (!SameValue(*propsX[i], *propsY[i], why))
                return failure() << "property " << propsX[i]->Id() << ": " << why;
        }
    }
    return ::testing::AssertionSuccess();
}

// --- a scene of every class ----------------------------------------------------------------

struct Scene
{
    // Plain pointers to elements that live in the container passed to BuildScene. The tests do not
    // delete them and use them only while that container exists.
    TpgElement *root, *group, *rectangle, *circle, *ellipse, *line, *polyLine, *polygon;
    TpgElement *pathShape, *text, *span, *view, *style, *styleable, *plain, *resource, *image;
};

// Builds five commands and 13 values: two for the move, four for the cubic, seven for the arc,
// none for commands 20 and 1. CopiesTakeCompatibleValuesAndOwnTheirObjects counts on the five, so
// a command added here changes its expected number. A command comes before its values, because the
// command records where its values begin.
std::unique_ptr<TpgCommandPath> SamplePath()
{
    auto path = std::make_unique<TpgCommandPath>();
    const double move[] = { 10, 10 };
    const double cubic[] = { 30, 30, 40.25, 40 };
    const double arc[] = { 5, 5, 30, 1, 0, 60, 0.1 };
    path->AddCommand(2);
    path->AddValues(move, 2);
    path->AddCommand(12);
    path->AddValues(cubic, 4);
    path->AddCommand(20); // unknown: replay skips it
    path->AddCommand(19);
    path->AddValues(arc, 7);
    path->AddCommand(1);
    return path;
}

// Every element class, every property class, styles, clones, paint servers, forward and
// backward references, every transform kind, binary data with zero bytes.
Scene BuildScene(TpgStoredContainer &scene)
{
    // The empty braces set all the pointers to null, so an element that is forgotten below shows
    // up as a null pointer and not as a random address.
    Scene s {};
    s.root = scene.CreateElement(TpgViewPort::StaticClass);
    SetLength(s.root, 41, 0, luNone); // an own value equal to the default
    SetLength(s.root, 43, 400, luNone);
    SetLength(s.root, 44, 2.5, luIn);
    // Fetched again before the height is set, because setting the width can give the root its own
    // view box in place of the shared default that the first look-up returned.
    auto *box = Prop<TpgViewBoxProp>(s.root, 40);
    box->SetWidth(s.root, 400);
    box = Prop<TpgViewBoxProp>(s.root, 40);
    box->SetHeight(s.root, 225.5);
    Prop<TpgPreserveAspectProp>(s.root, 45)->SetValue(s.root, 1);
    Prop<TpgMeetOrSliceProp>(s.root, 46)->SetValue(s.root, msSlice);
    Prop<TpgEditorOptionsProp>(s.root, 150)->SetOptions(s.root, eoBackground);

    s.styleable = scene.CreateElement(TpgStyleable::StaticClass);
    // The bytes C3 A9 are é in UTF-8. A hex escape in C++ runs on as long as hex digits follow;
    // the "t" is not one, so it ends the escape and the text needs no splitting.
    Prop<TpgStringProp>(s.styleable, 4)->SetValue(s.styleable, "gradient \xC3\xA9t\xC3\xA9");

    s.group = Child(TpgGroup::StaticClass, s.root);
    // The group gets a plain colour as its fill and an element as its stroke, so both forms of a
    // paint go through the file. The stroke is fetched again before its kind is set, for the same
    // reason as the view box above.
    Prop<TpgPaintProp>(s.group, 60)->SetColor(s.group, 0xFF336699);
    auto *stroke = Prop<TpgPaintProp>(s.group, 63);
    stroke->SetTarget(s.group, s.styleable);
    stroke = Prop<TpgPaintProp>(s.group, 63);
    stroke->SetKind(s.group, pkServer);
    Prop<TpgFloatProp>(s.group, 61)->SetValue(s.group, 0.25);
    Prop<TpgFillRuleProp>(s.group, 62)->SetValue(s.group, frEvenOdd);
    SetLength(s.group, 64, 2.5, luMm);
    // The values are picked for their number formats. 3 and 1.5 are exact in single precision,
    // -0.1 is not and would change if it were stored in four bytes; ValueLayoutOfEachSceneProperty
    // shows the two widths, 0.5 in four bytes and 0.1 in eight.
    AddLengths(s.group, 65, { { 3, luNone }, { 1.5, luPt }, { -0.1, luPercent } });
    SetLength(s.group, 66, 0.75, luEm);
    Prop<TpgFloatProp>(s.group, 67)->SetValue(s.group, 4);
    Prop<TpgFloatProp>(s.group, 68)->SetValue(s.group, 0.5);
    Prop<TpgFloatProp>(s.group, 70)->SetValue(s.group, 1); // equal to the default text
    SetLength(s.group, 80, 12, luPt);
    Prop<TpgStringProp>(s.group, 81)->SetValue(s.group, "Liberation Sans");
    SetLength(s.group, 85, 1, luEx);
    SetLength(s.group, 86, 2, luPc);
    // The property takes over the transform by std::move, so the local pointer is null afterwards
    // and the transform must be complete before it is handed over. The rotation and the large
    // offset leave a matrix whose entries are mostly not round numbers.
    auto affine = std::make_unique<TpgAffineTransform>();
    affine->Rotate(30, 5, 7);
    affine->Translate(-1e6, 0.3);
    Prop<TpgTransformProp>(s.group, 30)->SetTransform(s.group, std::move(affine));

    s.rectangle = Child(TpgRectangle::StaticClass, s.group);
    SetLength(s.rectangle, 10, 10, luNone);
    SetLength(s.rectangle, 11, -20, luCm);
    SetLength(s.rectangle, 12, 300, luNone);
    SetLength(s.rectangle, 13, 65535, luNone);
    SetLength(s.rectangle, 14, 50, luPercent);
    // Far below the smallest single-precision number. Stored in four bytes it would turn into 0,
    // and the comparison after loading would fail.
    SetLength(s.rectangle, 15, 1e-300, luNone);
    auto projective = std::make_unique<TpgProjectiveTransform>();
    projective->SetX(10);
    projective->SetWidth(300);
    projective->SetHeight(65535);
    projective->SetCorner(0, { 10, 0 });
    projective->SetCorner(1, { 310.5f, 12 });
    projective->SetCorner(2, { 300, 65535 });
    projective->SetCorner(3, { 0.1f, 60000 });
    Prop<TpgTransformProp>(s.rectangle, 30)->SetTransform(s.rectangle, std::move(projective));

    s.circle = Child(TpgCircle::StaticClass, s.group);
    SetLength(s.circle, 16, 100, luNone);
    SetLength(s.circle, 17, 100.5, luNone);
    SetLength(s.circle, 18, 2, luIn);

    s.ellipse = Child(TpgEllipse::StaticClass, s.group);
    SetLength(s.ellipse, 19, 1, luNone);
    SetLength(s.ellipse, 20, 2, luNone);
    SetLength(s.ellipse, 21, 3, luMm);
    SetLength(s.ellipse, 22, 4, luCm);
    Prop<TpgRefProp>(s.ellipse, 2)->SetTarget(s.ellipse, s.circle); // clone source
    // Corner 0 is left alone and stays at 0, 0. Together with the projective transform of the
    // rectangle and the affine one of the group, the scene then holds the three kinds that the
    // file format knows by an id.
    auto curved = std::make_unique<TpgCurvedTransform>();
    curved->SetWidth(20);
    curved->SetHeight(10);
    curved->SetCorner(1, { 20, 0 });
    curved->SetCorner(2, { 20, 10 });
    curved->SetCorner(3, { 0, 10 });
    curved->SetBendX(-3.5);
    curved->SetBendY(0.2);
    Prop<TpgTransformProp>(s.ellipse, 30)->SetTransform(s.ellipse, std::move(curved));

    s.line = Child(TpgLine::StaticClass, s.group);
    SetLength(s.line, 23, 0, luNone);
    SetLength(s.line, 24, -1, luNone);
    SetLength(s.line, 25, -255, luNone);
    SetLength(s.line, 26, 254, luNone);
    // An own transform property without a transform.
    Prop<TpgTransformProp>(s.line, 30)
        ->SetTransform(s.line, std::make_unique<TpgAffineTransform>());
    Prop<TpgTransformProp>(s.line, 30)->SetTransform(s.line, nullptr);

    s.polyLine = Child(TpgPolyLine::StaticClass, s.group);
    // Seven numbers, so the last one has no partner to form a point with. The list holds numbers,
    // not points, and has to bring the odd one back as well.
    for (double value : { 0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 5.0 })
        Prop<TpgFloatListProp>(s.polyLine, 90)->Add(s.polyLine, value);
    s.polygon = Child(TpgPolygon::StaticClass, s.group);
    for (double value : { 0.0, 0.0, 10.0, 10.0 })
        Prop<TpgFloatListProp>(s.polygon, 90)->Add(s.polygon, value);

    s.pathShape = Child(TpgPathShape::StaticClass, s.group);
    Prop<TpgPathProp>(s.pathShape, 91)->SetPath(s.pathShape, SamplePath());

    // The style and the rectangle refer to each other. The rectangle is created before the style,
    // so one of the two references names an element that the reader has not met yet, and the
    // loader must be able to settle both.
    s.style = scene.CreateElement(TpgStyle::StaticClass);
    Prop<TpgRefProp>(s.style, 2)->SetTarget(s.style, s.rectangle);
    Prop<TpgStyleProp>(s.rectangle, 3)->SetTarget(s.rectangle, s.style);

    s.text = Child(TpgText::StaticClass, s.root);
    // C3 A9 is é and E2 82 AC is the euro sign in UTF-8, one character of two bytes and one of
    // three. A length counted in characters instead of bytes would cut this text short.
    Prop<TpgStringProp>(s.text, 110)->SetValue(s.text, "Caf\xC3\xA9 \xE2\x82\xAC");
    AddLengths(s.text, 111, { { 12, luNone } });
    AddLengths(s.text, 112, { { 40, luPt } });
    s.span = Child(TpgTextSpan::StaticClass, s.text);
    Prop<TpgStringProp>(s.span, 110)->SetValue(s.span, "span");
    AddLengths(s.span, 111, { { 1, luNone }, { 2, luNone } });
    AddLengths(s.span, 112, { { 3, luNone } });
    AddLengths(s.span, 113, { { 0.5, luEm } });
    AddLengths(s.span, 114, { { -0.5, luEx }, { 0, luNone } });
    SetLength(s.span, 80, 9, luNone);

    s.view = Child(TpgImageView::StaticClass, s.root);
    SetLength(s.view, 41, 20, luNone);
    SetLength(s.view, 42, 30, luNone);
    SetLength(s.view, 43, 320, luNone);
    SetLength(s.view, 44, 240, luNone);
    Prop<TpgMeetOrSliceProp>(s.view, 46)->SetValue(s.view, msMeet);

    // Has no parent and no values of its own, so it covers an element that consists of nothing but
    // its class and id.
    s.plain = scene.CreateElement(TpgElement::StaticClass);

    s.resource = scene.CreateElement(TpgResource::StaticClass);
    // The text "data" is what keeps the bytes of property 102 in the file. With another text they
    // are dropped on saving, as ResourceFromAnAddressIsSavedWithoutItsData shows, and the round
    // trip would fail; the same goes for the image below.
    Prop<TpgStringProp>(s.resource, 100)->SetValue(s.resource, "data");
    Prop<TpgStringProp>(s.resource, 101)->SetValue(s.resource, "application/octet-stream");
    // A brace list adds no closing zero, so sizeof gives exactly five. The length has to be
    // passed, because the very first byte is zero and would end a C string at once.
    const char zeros[] = { '\0', '\x01', '\0', '\xff', '\0' };
    Prop<TpgBinaryProp>(s.resource, 102)->SetData(s.resource, zeros, sizeof zeros);

    // Listed after the view that uses it, so the view's reference points forwards.
    s.image = scene.CreateElement(TpgImageResource::StaticClass);
    Prop<TpgStringProp>(s.image, 100)->SetValue(s.image, "data");
    Prop<TpgStringProp>(s.image, 101)->SetValue(s.image, "image/png");
    // The length of 16 is needed: built from the literal alone, the string would stop at the first
    // zero and hold just 8 bytes. The first 8 bytes are the PNG signature, then come four for the
    // length 13 and four for the name IHDR. EveryClassSurvivesSaveAndLoad checks for the 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    Prop<TpgBinaryProp>(s.image, 102)->SetData(s.image, png.data(), png.size());
    // Sets the image's use count to 1, which the round trip test checks before saving and again
    // after loading.
    Prop<TpgImageProp>(s.view, 95)->SetTarget(s.view, s.image);
    return s;
}

TEST_F(SceneFile, EveryClassSurvivesSaveAndLoad)
{
    const Scene built = BuildScene(scene);
    ASSERT_EQ(static_cast<TpgRefElement *>(built.image)->UseCount(), 1);
    // Makes sure the view's reference really points forwards. If BuildScene were reordered, the
    // test would still pass without covering that case, so it stops here instead.
    ASSERT_LT(built.view->Id(), built.image->Id());
    const QByteArray first = Save(scene);

    TpgStoredContainer loaded;
    std::vector<std::string> warnings;
    Load(loaded, first, &warnings);
    // The streamed part of a GoogleTest check is evaluated only when the check fails, so front()
    // is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(SameScene(scene, loaded));
    // Saving the loaded scene must give the same bytes. This covers what SameScene does not look
    // at, such as the order of the elements in the container.
    EXPECT_EQ(Dump(Save(loaded)), Dump(first));

    // The forward reference was resolved and holds its one use; the paint server and the
    // style are the loaded elements.
    auto *image = static_cast<TpgImageResource *>(loaded.FindElement(built.image->Id()));
    TpgElement *view = loaded.FindElement(built.view->Id());
    // SameScene compares ids only. Comparing pointers shows that the reference leads to the
    // element in the loaded container, not to an object of the scene it was saved from.
    EXPECT_EQ(Prop<TpgImageProp>(view, 95)->GetTarget(), image);
    EXPECT_EQ(image->UseCount(), 1);
    TpgElement *rectangle = loaded.FindElement(built.rectangle->Id());
    EXPECT_EQ(Prop<TpgStyleProp>(rectangle, 3)->GetTarget(), loaded.FindElement(built.style->Id()));
    EXPECT_EQ(Prop<TpgBinaryProp>(image, 102)->Data().size(), 16u);
    TpgElement *group = loaded.FindElement(built.group->Id());
    EXPECT_EQ(Prop<TpgPaintProp>(group, 63)->GetTarget(),
              loaded.FindElement(built.styleable->Id()));
}

// The comparer behind the round trip must see a difference of each kind, or the round trip
// proves nothing.
TEST_F(SceneFile, ComparerNoticesEachKindOfDifference)
{
    const Scene built = BuildScene(scene);
    const QByteArray bytes = Save(scene);
    using Change = std::function<void(TpgStoredContainer &)>;
    // The element member is the one whose comparison must fail, not always the one that is
    // changed: moving the circle to index 0 alters the group's child ids, so the group is
    // reported. The changes capture ids, not pointers, because they run on a newly loaded copy; a
    // captured pointer would change the original scene instead.
    const struct
    {
        const char *what;
        TpgElement *element;
        Change change;
    } cases[] = {
        { "length unit", built.rectangle,
          [id = built.rectangle->Id()](TpgStoredContainer &s) {
              Prop<TpgLengthProp>(s.FindElement(id), 11)->SetUnit(s.FindElement(id), luMm);
          } },
        { "child order", built.group,
          [id = built.circle->Id()](TpgStoredContainer &s) { s.FindElement(id)->SetIndex(0); } },
        { "reference target", built.ellipse,
          [id = built.ellipse->Id()](TpgStoredContainer &s) {
              Prop<TpgRefProp>(s.FindElement(id), 2)->SetTarget(s.FindElement(id), nullptr);
          } },
        { "transform value", built.ellipse,
          [id = built.ellipse->Id()](TpgStoredContainer &s) {
              // A new transform of the same class with its default values. The class stays equal,
              // so the difference lies in the values alone.
              auto curved = std::make_unique<TpgCurvedTransform>();
              Prop<TpgTransformProp>(s.FindElement(id), 30)
                  ->SetTransform(s.FindElement(id), std::move(curved));
          } },
        { "path value", built.pathShape,
          [id = built.pathShape->Id()](TpgStoredContainer &s) {
              // An empty path, not a missing one, so the comparison has to look at the contents:
              // no commands against the five of SamplePath.
              auto path = std::make_unique<TpgCommandPath>();
              Prop<TpgPathProp>(s.FindElement(id), 91)->SetPath(s.FindElement(id), std::move(path));
          } },
        { "paint colour", built.group,
          [id = built.group->Id()](TpgStoredContainer &s) {
              // Differs from the group's 0xFF336699 in the lowest bit only, so a comparison that
              // rounds or skips a colour byte would miss it.
              Prop<TpgPaintProp>(s.FindElement(id), 60)->SetColor(s.FindElement(id), 0xFF336698);
          } },
        { "use count", built.image,
          [id = built.image->Id()](TpgStoredContainer &s) {
              // Raises the count from 1 to 2 without adding a reference. No property changes,
              // which leaves the use count check as the one place where this can be noticed.
              static_cast<TpgRefElement *>(s.FindElement(id))->AddUse();
          } },
    };
    for (const auto &c : cases) {
        // A new copy for each case, so that an earlier change cannot be the reason why a later
        // case fails.
        TpgStoredContainer other;
        Load(other, bytes);
        // Proves the copy equal before it is changed; the difference found afterwards then comes
        // from the change.
        ASSERT_TRUE(SameScene(scene, other)) << c.what;
        c.change(other);
        const ::testing::AssertionResult result = SameScene(scene, other);
        EXPECT_FALSE(result) << c.what;
        // A difference alone is not enough, it must be reported for the right element. The bracket
        // after the id keeps id 1 from matching in a message about element 14.
        EXPECT_NE(
            std::string(result.message()).find("element " + std::to_string(c.element->Id()) + " ("),
            std::string::npos)
            << c.what << ": " << result.message();
    }
}

// --- registration --------------------------------------------------------------------------

TEST_F(SceneFile, ElementClassesAreRegisteredWithTheirIds)
{
    const struct
    {
        int32_t id;
        const char *name;
        const TpgElementClass *elementClass;
        // Not something a class simply takes over from its base: TpgText derives from TpgTextSpan,
        // yet Text may have children and TextSpan may not.
        bool mayHaveChildren;
    } cases[] = {
        { 4, "Group", &TpgGroup::StaticClass, true },
        { 5, "ViewPort", &TpgViewPort::StaticClass, true },
        { 10, "Rectangle", &TpgRectangle::StaticClass, false },
        { 11, "Circle", &TpgCircle::StaticClass, false },
        { 12, "Ellipse", &TpgEllipse::StaticClass, false },
        { 13, "Line", &TpgLine::StaticClass, false },
        { 14, "PolyLine", &TpgPolyLine::StaticClass, false },
        { 15, "Polygon", &TpgPolygon::StaticClass, false },
        { 16, "Path", &TpgPathShape::StaticClass, false },
        { 20, "Text", &TpgText::StaticClass, true },
        { 21, "TextSpan", &TpgTextSpan::StaticClass, false },
        { 30, "ImageView", &TpgImageView::StaticClass, true },
        { 40, "Resource", &TpgResource::StaticClass, false },
        { 41, "ImageResource", &TpgImageResource::StaticClass, false },
    };
    for (const auto &c : cases) {
        const TpgElementInfo *info = FindElementInfo(c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->elementClass, c.elementClass) << c.name;
        // The look-up by class must return the very same entry as the look-up by id, so the
        // pointers are compared and not the contents.
        EXPECT_EQ(FindElementInfoByClass(*c.elementClass), info) << c.name;
        // The element is made without a container and belongs to the test. Checking its class
        // catches an entry whose name and id are right but whose factory makes another class.
        std::unique_ptr<TpgElement> element = info->CreateElement();
        EXPECT_EQ(&element->Class(), c.elementClass) << c.name;
        EXPECT_EQ(element->MayHaveChildren(), c.mayHaveChildren) << c.name;
    }
    // The abstract bases have no id: an element of theirs is never written.
    for (const TpgElementClass *base :
         { &TpgSizeable::StaticClass, &TpgPaintable::StaticClass, &TpgGraphic::StaticClass,
           &TpgBaseViewPort::StaticClass, &TpgShape::StaticClass })
        EXPECT_EQ(FindElementInfoByClass(*base), nullptr) << base->name;
    // Properties reach an element through these relations. BuildScene sets property 41, owned by
    // TpgViewPort, on an image view, property 90 of TpgPolyLine on a polygon and property 110 of
    // TpgTextSpan on a text; none of these works if the base class changes.
    EXPECT_TRUE(TpgImageView::StaticClass.InheritsFrom(&TpgViewPort::StaticClass));
    EXPECT_TRUE(TpgPolygon::StaticClass.InheritsFrom(&TpgPolyLine::StaticClass));
    EXPECT_TRUE(TpgText::StaticClass.InheritsFrom(&TpgTextSpan::StaticClass));
    EXPECT_TRUE(TpgImageResource::StaticClass.InheritsFrom(&TpgRefElement::StaticClass));
    EXPECT_TRUE(TpgGroup::StaticClass.InheritsFrom(&TpgStyleable::StaticClass));
}

// The look-ups the file walks make for every value (by id through a table, by class through a
// hash, stored or not without a dynamic_cast) agree with the registered entries for every id,
// the gaps and the ids beyond the table included.
TEST_F(SceneFile, LookupsAgreeWithTheRegisteredEntriesForEveryId)
{
    test::RegisterCoreTestClasses(); // ids beyond the table as well
    // Starts below zero and runs well past 4096, so unused and negative ids are asked for as well.
    // An id without an entry is passed over here; the list after the loop names some that must
    // have none.
    for (int32_t id = -2; id <= 10000; ++id) {
        if (const TpgPropInfo *info = FindPropInfo(id)) {
            EXPECT_EQ(info->id, id);
            const std::unique_ptr<TpgProp> prop = info->CreateProp();
            // Both sides must be null, or both the same pointer. An override of AsStored that is
            // missing or wrong in one property class shows up here under that property's name.
            EXPECT_EQ(prop->AsStored(), dynamic_cast<TpgStoredProp *>(prop.get())) << info->name;
        }
        if (const TpgElementInfo *info = FindElementInfo(id)) {
            EXPECT_EQ(info->id, id);
            // Fails if a class is registered under two ids, since the look-up by class can return
            // one entry only.
            EXPECT_EQ(FindElementInfoByClass(*info->elementClass), info) << info->name;
        }
    }
    // Guards the loop above: had the test classes not been registered, it would have met no entry
    // with a high id and passed without checking one.
    ASSERT_NE(FindPropInfo(test::TestLinkId), nullptr);
    EXPECT_EQ(FindElementInfoByClass(test::TestShape::StaticClass)->id, test::TestShapeClassId);
    // The smallest and largest integers are the hard cases for a look-up through a table: a range
    // check that subtracts or adds before comparing could overflow, and a missing one would index
    // outside the table.
    for (const int32_t id : { 0, 7, 149, 4095, 4096, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max() }) {
        EXPECT_EQ(FindPropInfo(id), nullptr) << id;
        EXPECT_EQ(FindElementInfo(id), nullptr) << id;
    }
}

// The file's vocabulary: a wrong class, owner or flag here breaks old projects silently.
TEST_F(SceneFile, PropertiesAreRegisteredAsTheFileNamesThem)
{
    const TpgPropClass &h = TpgHLengthProp::StaticClass, &v = TpgVLengthProp::StaticClass;
    const TpgElementClass &paintable = TpgPaintable::StaticClass;
    // The id is the key, not the name, because names repeat: "X" is property 10 of a rectangle, 41
    // of a view port and 111 of a text span. The rows owned by TpgPaintable have the flags 5 and
    // the others 4.
    const struct
    {
        int32_t id;
        const char *name;
        const TpgPropClass *propClass;
        const TpgElementClass *owner;
        uint8_t flags;
        // The text a default value is made from. The three opacities have "1", so an element that
        // sets none of them reads 1, as OwnDefaultValuesAreWrittenAndUnsetOnesAreNot checks for
        // property 61.
        const char *defaultText;
    } cases[] = {
        { 10, "X", &h, &TpgRectangle::StaticClass, 4, "" },
        { 11, "Y", &v, &TpgRectangle::StaticClass, 4, "" },
        { 12, "Width", &h, &TpgRectangle::StaticClass, 4, "" },
        { 13, "Height", &v, &TpgRectangle::StaticClass, 4, "" },
        { 14, "Rx", &h, &TpgRectangle::StaticClass, 4, "" },
        { 15, "Ry", &v, &TpgRectangle::StaticClass, 4, "" },
        { 16, "Cx", &h, &TpgCircle::StaticClass, 4, "" },
        { 17, "Cy", &v, &TpgCircle::StaticClass, 4, "" },
        { 18, "R", &TpgLengthProp::StaticClass, &TpgCircle::StaticClass, 4, "" },
        { 19, "Cx", &h, &TpgEllipse::StaticClass, 4, "" },
        { 20, "Cy", &v, &TpgEllipse::StaticClass, 4, "" },
        { 21, "Rx", &h, &TpgEllipse::StaticClass, 4, "" },
        { 22, "Ry", &v, &TpgEllipse::StaticClass, 4, "" },
        { 23, "X1", &h, &TpgLine::StaticClass, 4, "" },
        { 24, "Y1", &v, &TpgLine::StaticClass, 4, "" },
        { 25, "X2", &h, &TpgLine::StaticClass, 4, "" },
        { 26, "Y2", &v, &TpgLine::StaticClass, 4, "" },
        { 30, "Transform", &TpgTransformProp::StaticClass, &TpgGraphic::StaticClass, 4, "" },
        { 40, "ViewBox", &TpgViewBoxProp::StaticClass, &TpgBaseViewPort::StaticClass, 4, "" },
        { 41, "X", &h, &TpgViewPort::StaticClass, 4, "" },
        { 42, "Y", &v, &TpgViewPort::StaticClass, 4, "" },
        { 43, "Width", &h, &TpgViewPort::StaticClass, 4, "" },
        { 44, "Height", &v, &TpgViewPort::StaticClass, 4, "" },
        { 45, "PreserveAspect", &TpgPreserveAspectProp::StaticClass, &TpgBaseViewPort::StaticClass,
          4, "" },
        { 46, "MeetOrSlice", &TpgMeetOrSliceProp::StaticClass, &TpgBaseViewPort::StaticClass, 4,
          "" },
        { 60, "Fill", &TpgPaintProp::StaticClass, &paintable, 5, "" },
        { 61, "FillOpacity", &TpgFloatProp::StaticClass, &paintable, 5, "1" },
        { 62, "FillRule", &TpgFillRuleProp::StaticClass, &paintable, 5, "" },
        { 63, "Stroke", &TpgPaintProp::StaticClass, &paintable, 5, "" },
        { 64, "StrokeWidth", &TpgLengthProp::StaticClass, &paintable, 5, "" },
        { 65, "StrokeDashArray", &TpgLengthListProp::StaticClass, &paintable, 5, "" },
        { 66, "StrokeDashOffset", &TpgLengthProp::StaticClass, &paintable, 5, "" },
        { 67, "StrokeMiterLimit", &TpgFloatProp::StaticClass, &paintable, 5, "" },
        { 68, "StrokeOpacity", &TpgFloatProp::StaticClass, &paintable, 5, "1" },
        { 70, "Opacity", &TpgFloatProp::StaticClass, &paintable, 5, "1" },
        { 80, "FontSize", &v, &paintable, 5, "" },
        { 81, "FontFamily", &TpgStringProp::StaticClass, &paintable, 5, "" },
        { 85, "LetterSpacing", &h, &paintable, 5, "" },
        { 86, "WordSpacing", &h, &paintable, 5, "" },
        { 90, "Points", &TpgFloatListProp::StaticClass, &TpgPolyLine::StaticClass, 4, "" },
        { 91, "Path", &TpgPathProp::StaticClass, &TpgPathShape::StaticClass, 4, "" },
        { 95, "Image", &TpgImageProp::StaticClass, &TpgImageView::StaticClass, 4, "" },
        { 100, "URI", &TpgStringProp::StaticClass, &TpgResource::StaticClass, 4, "" },
        { 101, "MimeType", &TpgStringProp::StaticClass, &TpgResource::StaticClass, 4, "" },
        { 102, "Data", &TpgBinaryProp::StaticClass, &TpgResource::StaticClass, 4, "" },
        { 110, "Text", &TpgStringProp::StaticClass, &TpgTextSpan::StaticClass, 4, "" },
        { 111, "X", &TpgHLengthListProp::StaticClass, &TpgTextSpan::StaticClass, 4, "" },
        { 112, "Y", &TpgVLengthListProp::StaticClass, &TpgTextSpan::StaticClass, 4, "" },
        { 113, "Dx", &TpgHLengthListProp::StaticClass, &TpgTextSpan::StaticClass, 4, "" },
        { 114, "Dy", &TpgVLengthListProp::StaticClass, &TpgTextSpan::StaticClass, 4, "" },
        { 150, "EditorOptions", &TpgEditorOptionsProp::StaticClass, &TpgGraphic::StaticClass, 4,
          "" },
    };
    for (const auto &c : cases) {
        const TpgPropInfo *info = FindPropInfo(c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->name, c.name) << c.id;
        EXPECT_EQ(info->propClass, c.propClass) << c.id;
        EXPECT_EQ(info->ownerClass, c.owner) << c.id;
        EXPECT_EQ(info->flags, c.flags) << c.id;
        EXPECT_EQ(info->defaultText, c.defaultText) << c.id;
    }
    // The reverse check: an id that is registered but not listed above fails, so a new property in
    // this range needs a row in the table. The ids 1 to 4 are left out; among them are the child
    // list, the reference and the style that other tests use.
    for (int32_t id = 5; id < 200; ++id) {
        const bool listed = std::any_of(std::begin(cases), std::end(cases),
                                        [id](const auto &c) { return c.id == id; });
        if (!listed) {
            EXPECT_EQ(FindPropInfo(id), nullptr) << "unexpected property id " << id;
        }
    }
}

// --- setters and copies --------------------------------------------------------------------

// Counts the property notices it receives.
class CountingContainer : public TpgStoredContainer
{
public:
    int notices = 0;
    void BeforeChange(int32_t, int32_t, TpgChangeKind kind) override
    {
        // The comparison adds 1 for a property update and 0 for other kinds. As the notice before
        // and the one after a change both count, one set that changes something gives 2.
        notices += kind == TpgChangeKind::PropUpdate;
    }
    void AfterChange(int32_t, int32_t, TpgChangeKind kind) override
    {
        notices += kind == TpgChangeKind::PropUpdate;
    }
};

// A set that keeps an inherited value still makes it the element's own, with notices; the
// same set on the own value again sends nothing, except for list additions, which always add.
TEST_F(SceneFile, SettersWriteOwnValuesAndNotifyOnChange)
{
    // Nearly all the sets give the value that the element already reads from the default, such as
    // the unit luNone or a null path. That is the difficult case, because a setter that compares
    // values first could return early and leave the element without a value of its own.
    const struct
    {
        const char *what;
        const TpgElementClass *elementClass;
        int32_t propId;
        std::function<void(TpgElement *, TpgProp *)> set;
        bool alwaysNotifies;
    } cases[] = {
        { "unit", &TpgCircle::StaticClass, 18,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgLengthProp *>(p)->SetUnit(e, luNone); },
          false },
        { "colour", &TpgRectangle::StaticClass, 60,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgPaintProp *>(p)->SetColor(e, 0); },
          false },
        { "paint kind", &TpgRectangle::StaticClass, 63,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgPaintProp *>(p)->SetKind(e, pkNone); },
          false },
        { "view box", &TpgViewPort::StaticClass, 40,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgViewBoxProp *>(p)->SetWidth(e, 0); },
          false },
        { "editor options", &TpgGroup::StaticClass, 150,
          [](TpgElement *e, TpgProp *p) {
              // Bits above 0x3F are not kept: the layout test stores 0xFF and finds 3F, so 0x41
              // becomes 1. The second set must compare the masked value; comparing 0x41 with the
              // stored 1 would send notices again.
              static_cast<TpgEditorOptionsProp *>(p)->SetOptions(e, 0x41);
          },
          false },
        { "no path", &TpgPathShape::StaticClass, 91,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgPathProp *>(p)->SetPath(e, nullptr); },
          false },
        { "no transform", &TpgLine::StaticClass, 30,
          [](TpgElement *e, TpgProp *p) {
              static_cast<TpgTransformProp *>(p)->SetTransform(e, nullptr);
          },
          false },
        { "length list", &TpgTextSpan::StaticClass, 113,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgLengthListProp *>(p)->Add(e, luNone, 0); },
          true },
        { "number list", &TpgPolyLine::StaticClass, 90,
          [](TpgElement *e, TpgProp *p) { static_cast<TpgFloatListProp *>(p)->Add(e, 0); }, true },
    };
    for (const auto &c : cases) {
        CountingContainer counting;
        TpgElement *element = counting.CreateElement(*c.elementClass);
        // The property passed here is the shared default, as the new element has no value yet. The
        // counter is not reset after CreateElement, so creating an element must not send property
        // updates.
        c.set(element, element->GetProp(c.propId));
        EXPECT_EQ(counting.notices, 2) << c.what;
        EXPECT_TRUE(element->GetProp(c.propId)->IsOwn(element)) << c.what;
        counting.notices = 0;
        // Looked up again, so this set acts on the own object that the first one made.
        c.set(element, element->GetProp(c.propId));
        EXPECT_EQ(counting.notices, c.alwaysNotifies ? 2 : 0) << c.what;
        // The shared default was left as it was.
        std::string why;
        // Compares the container's default object with a new one made from the registry. Had the
        // setter written into the default, other elements without a value of their own would have
        // changed along with this one.
        EXPECT_TRUE(SameValue(*counting.Defaults().OwnProps().Find(c.propId),
                              *FindPropInfo(c.propId)->CreateProp(), why))
            << c.what << ": " << why;
    }

    // Setting a colour turns a paint that refers to an element back into a plain colour: the kind
    // changes and the target is cleared, so no reference is left that would be saved. The shape
    // serves as its own target merely to have one.
    CountingContainer counting;
    TpgElement *shape = counting.CreateElement(TpgRectangle::StaticClass);
    Prop<TpgPaintProp>(shape, 60)->SetTarget(shape, shape);
    Prop<TpgPaintProp>(shape, 60)->SetKind(shape, pkServer);
    Prop<TpgPaintProp>(shape, 60)->SetColor(shape, 0x80FF0000);
    auto *fill = Prop<TpgPaintProp>(shape, 60);
    EXPECT_EQ(fill->GetKind(), pkColor);
    EXPECT_EQ(fill->GetTarget(), nullptr);
    EXPECT_EQ(fill->GetColor(), 0x80FF0000u);
    // The bytes of the colour come lowest first: 0x80FF0000 gives 00, 00, FF, 80. The remaining
    // four of the eight stay 0.
    EXPECT_EQ(fill->ColorValue(), (TpgColorValue { 0, 0, 0xFF, 0x80, 0, 0, 0, 0 }));
    // Not set by the test, so this reads the default and shows that the paint's setters touched
    // nothing else.
    EXPECT_EQ(Prop<TpgEditorOptionsProp>(shape, 150)->GetOptions(), 0);
}

// Copies (behind CreateCopy and Assign) take what the source's class shares with the target's
// and never share owned objects.
TEST_F(SceneFile, CopiesTakeCompatibleValuesAndOwnTheirObjects)
{
    // The properties in this test belong to no element. With a null element the setters write
    // straight into the object, so there is no default to protect and no container to notify.
    TpgFloatProp number(0);
    number.SetValue(nullptr, 2.5);
    TpgHLengthProp length(0);
    length.SetValue(nullptr, 7);
    length.SetUnit(nullptr, luCm);
    TpgVLengthProp copy(0);
    // Given a unit beforehand, so that the copy from a plain number can show it leaves the unit
    // alone.
    copy.SetUnit(nullptr, luMm);
    copy.CopyValue(number);
    EXPECT_EQ(copy.GetValue(), 2.5);
    EXPECT_EQ(copy.GetUnit(), luMm); // a plain number has no unit to give
    // Horizontal and vertical lengths differ in class but share the length base, so both value and
    // unit are taken: 7 and luCm replace 2.5 and luMm.
    copy.CopyValue(length);
    EXPECT_TRUE(copy.SameValue(length));

    // Declared before the properties that point to its element, so it is destroyed after them.
    TpgStoredContainer other;
    TpgElement *server = other.CreateElement(TpgGroup::StaticClass);
    TpgRefProp reference(0);
    reference.AssignTarget(server);
    TpgPaintProp paint(0);
    paint.SetColor(nullptr, 0xFF0000FF);
    // A plain reference has a target but no colour or kind. The paint takes the target and keeps
    // its own colour and the kind pkColor, which the copy made from it then has as well.
    paint.CopyValue(reference);
    EXPECT_EQ(paint.GetTarget(), server);
    EXPECT_EQ(paint.GetColor(), 0xFF0000FFu);
    TpgPaintProp paintCopy(0);
    paintCopy.CopyValue(paint);
    EXPECT_TRUE(paintCopy.SameValue(paint));
    EXPECT_EQ(paintCopy.GetKind(), pkColor);

    TpgVLengthListProp lengths(0);
    lengths.Add(nullptr, luPt, 3);
    TpgHLengthListProp lengthsCopy(0);
    lengthsCopy.CopyValue(lengths);
    EXPECT_TRUE(lengthsCopy.SameValue(lengths));
    TpgFloatListProp numbers(0);
    numbers.Add(nullptr, 1);
    // The call has no effect and raises no error, so the number 1 added before must still be the
    // whole list.
    numbers.CopyValue(lengths); // another family: nothing
    EXPECT_EQ(numbers.Values(), std::vector<double> { 1 });

    TpgViewBoxProp box(0);
    box.SetMinX(nullptr, -4);
    box.SetHeight(nullptr, 9);
    TpgViewBoxProp boxCopy(0);
    boxCopy.CopyValue(box);
    EXPECT_TRUE(boxCopy.SameValue(box));

    TpgPathProp path(0);
    path.SetPath(nullptr, SamplePath());
    TpgPathProp pathCopy(0);
    pathCopy.CopyValue(path);
    EXPECT_TRUE(pathCopy.SameValue(path));
    // The two must be different objects with equal contents. Clearing the source afterwards shows
    // that the copy does not depend on it: it still has its five commands.
    EXPECT_NE(pathCopy.GetPath(), path.GetPath());
    path.SetPath(nullptr, nullptr);
    EXPECT_EQ(pathCopy.GetPath()->CommandCount(), 5);

    TpgTransformProp transform(0);
    auto curved = std::make_unique<TpgCurvedTransform>();
    curved->SetBendY(3);
    curved->SetCorner(2, { 4, 5 });
    transform.SetTransform(nullptr, std::move(curved));
    TpgTransformProp transformCopy(0);
    transformCopy.CopyValue(transform);
    EXPECT_TRUE(transformCopy.SameValue(transform));
    ASSERT_NE(transformCopy.GetTransform(), nullptr);
    EXPECT_NE(transformCopy.GetTransform(), transform.GetTransform());
    // The copy must be of the same transform class, not just of a common base, or the two bends
    // would be lost.
    EXPECT_EQ(&transformCopy.GetTransform()->Class(), &TpgCurvedTransform::StaticClass);
    // Copying from a property without a transform clears the target. The copy made earlier keeps
    // its own transform, so the two now differ.
    transform.CopyValue(TpgTransformProp(0));
    EXPECT_EQ(transform.GetTransform(), nullptr);
    EXPECT_FALSE(transformCopy.SameValue(transform));
}

// --- value layouts -------------------------------------------------------------------------

TEST_F(SceneFile, ViewPortWidthGolden)
{
    TpgElement *root = scene.CreateElement(TpgViewPort::StaticClass);
    Prop<TpgHLengthProp>(root, 43)->SetValue(root, 400);
    // 2B is property 43. The four bytes after 18 are 400 in single precision, 0x43C80000, lowest
    // byte first. The unit was not set, yet its token 00 follows: a length is written as value and
    // unit together.
    EXPECT_EQ(Dump(Save(scene)), Dump(Hex("80020501A0022B180000C84300B090D0")));
}

// One own property on a top-level element of the class: the file is ElementStart, class,
// id 1, PropStart, the property id, the value tokens, PropClose, ElementClose, EndOfFile.
TEST_F(SceneFile, ValueLayoutOfEachSceneProperty)
{
    const struct
    {
        const char *what;
        const TpgElementClass *elementClass;
        int32_t propId;
        std::function<void(TpgElement *)> set;
        // The spaces only group the tokens for the reader and are removed before the bytes are
        // compared.
        const char *valueTokens;
    } cases[] = {
        { "length with unit", &TpgCircle::StaticClass, 18,
          [](TpgElement *e) { SetLength(e, 18, 0.5, luPt); }, "180000003F 0207" },
        { "opaque black: colour byte 255 as 03 FF 00", &TpgRectangle::StaticClass, 60,
          [](TpgElement *e) { Prop<TpgPaintProp>(e, 60)->SetColor(e, 0xFF000000); },
          "0000 000000 03FF00 00000000 01" },
        { "paint colour in memory order", &TpgRectangle::StaticClass, 63,
          [](TpgElement *e) { Prop<TpgPaintProp>(e, 63)->SetColor(e, 0x80010203); },
          "0000 0203 0202 01 0280 00000000 01" },
        { "paint kind alone", &TpgRectangle::StaticClass, 60,
          [](TpgElement *e) { Prop<TpgPaintProp>(e, 60)->SetKind(e, pkServer); },
          "0000 0000000000000000 0202" },
        { "fill rule", &TpgRectangle::StaticClass, 62,
          [](TpgElement *e) { Prop<TpgFillRuleProp>(e, 62)->SetValue(e, frEvenOdd); }, "01" },
        { "editor options", &TpgGroup::StaticClass, 150,
          [](TpgElement *e) { Prop<TpgEditorOptionsProp>(e, 150)->SetOptions(e, 0xff); }, "023F" },
        { "length list", &TpgTextSpan::StaticClass, 111,
          [](TpgElement *e) {
              AddLengths(e, 111, { { 1.5, luPt }, { 0, luPercent } });
          },
          "0202 180000C03F 0207 10 01" },
        { "empty length list", &TpgTextSpan::StaticClass, 114,
          [](TpgElement *e) {
              // Adds an item and then copies an empty list over it. The list stays the element's
              // own, so the property is written with the count 00 instead of being left out.
              AddLengths(e, 114, { { 1, luNone } });
              Prop<TpgLengthListProp>(e, 114)->CopyValue(TpgVLengthListProp(0));
          },
          "00" },
        { "number list", &TpgPolygon::StaticClass, 90,
          [](TpgElement *e) {
              // 0 and 1 take a single byte, 10 and 11. 0.5 is exact in single precision and takes
              // four bytes after 18; 0.1 is not, so it needs the full eight after 19.
              for (double value : { 0.0, 1.0, 0.5, 0.1 })
                  Prop<TpgFloatListProp>(e, 90)->Add(e, value);
          },
          "0204 10 11 180000003F 199A9999999999B93F" },
        { "view box", &TpgViewPort::StaticClass, 40,
          [](TpgElement *e) {
              // The parts that are not set are written too: 0, -1, 0 and 300 in the order left,
              // top, width, height.
              Prop<TpgViewBoxProp>(e, 40)->SetMinY(e, -1);
              Prop<TpgViewBoxProp>(e, 40)->SetHeight(e, 300);
          },
          "10 18000080BF 10 1800009643" },
        { "command path", &TpgPathShape::StaticClass, 91,
          [](TpgElement *e) {
              // The values come first, then the commands as pairs of a number and the index of the
              // first value. Here that is two values, 10 and 1, then two commands: 3 at index 0
              // and 1 at index 2. The last command uses no values, and its index is simply the
              // count of values so far.
              auto path = std::make_unique<TpgCommandPath>();
              const double point[] = { 10, 1 };
              path->AddCommand(3);
              path->AddValues(point, 2);
              path->AddCommand(1);
              Prop<TpgPathProp>(e, 91)->SetPath(e, std::move(path));
          },
          "0202 1800002041 11 0202 0203 00 01 0202" },
        { "no transform", &TpgLine::StaticClass, 30,
          [](TpgElement *e) {
              // Set and then cleared, to show that clearing does not undo ownership: the property
              // is still written, as the single token 00.
              Prop<TpgTransformProp>(e, 30)->SetTransform(e,
                                                          std::make_unique<TpgAffineTransform>());
              Prop<TpgTransformProp>(e, 30)->SetTransform(e, nullptr);
          },
          "00" },
        { "affine transform", &TpgLine::StaticClass, 30,
          [](TpgElement *e) {
              auto affine = std::make_unique<TpgAffineTransform>();
              // After the transform's id 1 come the six matrix entries 1, 0, 0, 1, 5, 0: the
              // identity with the offset in the last two places.
              affine->Translate(5, 0);
              Prop<TpgTransformProp>(e, 30)->SetTransform(e, std::move(affine));
          },
          "01 11 10 10 11 180000A040 10" },
        { "projective transform", &TpgLine::StaticClass, 30,
          [](TpgElement *e) {
              auto projective = std::make_unique<TpgProjectiveTransform>();
              // After the id 2 come position 0, 0 and size 1, 1, then the four corners in order.
              // Corner 2 is the third pair, which is where 1 and 2 appear.
              projective->SetCorner(2, { 1, 2 });
              Prop<TpgTransformProp>(e, 30)->SetTransform(e, std::move(projective));
          },
          "0202 10 10 11 11 10 10 10 10 11 1800000040 10 10" },
        { "curved transform: bend x before bend y", &TpgLine::StaticClass, 30,
          [](TpgElement *e) {
              auto curved = std::make_unique<TpgCurvedTransform>();
              // The two bends have different values, 1 and 0.5, so that writing them in the wrong
              // order changes the bytes.
              curved->SetBendX(1);
              curved->SetBendY(0.5);
              Prop<TpgTransformProp>(e, 30)->SetTransform(e, std::move(curved));
          },
          "0203 10 10 11 11 10 10 10 10 10 10 10 10 11 180000003F" },
    };
    const TpgElementInfo *infoOf = nullptr;
    for (const auto &c : cases) {
        TpgStoredContainer one;
        TpgElement *element = one.CreateElement(*c.elementClass);
        c.set(element);
        infoOf = FindElementInfoByClass(*c.elementClass);
        ASSERT_NE(infoOf, nullptr) << c.what;
        QByteArray expected = Hex("80");
        // The token 02 followed by one byte fits the class and property ids in this table. 0 and 1
        // have tokens of their own and 255 is written as 03 FF 00, so a row with such an id would
        // need another prefix here.
        expected += char(0x02);
        expected += char(infoOf->id);
        expected += Hex("01A002");
        expected += char(c.propId);
        expected += Hex(QByteArray(c.valueTokens).replace(' ', "").constData());
        expected += Hex("B090D0");
        const QByteArray bytes = Save(one);
        EXPECT_EQ(Dump(bytes), Dump(expected)) << c.what;

        // And back: the loaded element holds the same value.
        TpgStoredContainer loaded;
        // Comparing bytes proves only the writer. Loading them back proves that the reader takes
        // the tokens in the same order.
        Load(loaded, bytes);
        EXPECT_TRUE(SameScene(one, loaded)) << c.what;
    }
}

TEST_F(SceneFile, OwnDefaultValuesAreWrittenAndUnsetOnesAreNot)
{
    TpgElement *root = scene.CreateElement(TpgViewPort::StaticClass);
    // Set before property 41 but written after it: the bytes below have 29, which is 41, ahead of
    // 46, which is 70. The file follows the ids, not the order of the sets.
    Prop<TpgFloatProp>(root, 70)->SetValue(root, 1); // "Opacity", default "1"
    SetLength(root, 41, 0, luNone); // "X", initial 0
    // Reading a value must not make it the element's own. If it did, property 61 would turn up in
    // the expected bytes below.
    ASSERT_DOUBLE_EQ(Prop<TpgFloatProp>(root, 61)->GetValue(), 1); // looked up, not set
    const QByteArray bytes = Save(scene);
    EXPECT_EQ(Dump(bytes), Dump(Hex("800205 01 A00229 10 00 B0 A00246 11 B0 90 D0")));

    TpgStoredContainer loaded;
    Load(loaded, bytes);
    TpgElement *element = loaded.FindElement(1);
    ASSERT_NE(element, nullptr);
    auto *opacity = Prop<TpgFloatProp>(element, 70);
    EXPECT_TRUE(opacity->IsOwn(element));
    EXPECT_EQ(opacity->GetValue(), 1);
    auto *fillOpacity = Prop<TpgFloatProp>(element, 61);
    // The value 1 comes from the default, not from the file, so the distinction between set and
    // unset survives loading.
    EXPECT_FALSE(fillOpacity->IsOwn(element));
    EXPECT_EQ(fillOpacity->GetValue(), 1);
}

// A resource fetched from an address keeps only its address and type in the file.
TEST_F(SceneFile, ResourceFromAnAddressIsSavedWithoutItsData)
{
    // The comparison with "data" is exact: "Data" with a capital counts as an address, and its
    // bytes are dropped.
    const struct
    {
        const char *uri;
        bool dataKept;
    } cases[]
        = { { "data", true }, { "file://C%3A%5Ca.png", false }, { "Data", false }, { "", false } };
    for (const auto &c : cases) {
        TpgStoredContainer one;
        TpgElement *resource = one.CreateElement(TpgImageResource::StaticClass);
        Prop<TpgStringProp>(resource, 100)->SetValue(resource, c.uri);
        Prop<TpgStringProp>(resource, 101)->SetValue(resource, "image/png");
        // The length is passed because the first byte is zero. The escape \0 ends before the "a",
        // which is not an octal digit, so the literal holds three bytes.
        Prop<TpgBinaryProp>(resource, 102)->SetData(resource, "\0ab", 3);

        TpgStoredContainer loaded;
        Load(loaded, Save(one));
        TpgElement *back = loaded.FindElement(1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Prop<TpgStringProp>(back, 100)->GetValue(), c.uri);
        EXPECT_EQ(Prop<TpgStringProp>(back, 101)->GetValue(), "image/png");
        // Dropped data leaves no own property behind after loading, rather than an own but empty
        // one.
        EXPECT_EQ(Prop<TpgBinaryProp>(back, 102)->IsOwn(back), c.dataKept) << c.uri;
        EXPECT_EQ(Prop<TpgBinaryProp>(back, 102)->Data(), c.dataKept ? std::string("\0ab", 3) : "")
            << c.uri;
    }
}

// Has a class object with a name, a base and a factory, but is not registered. It inherits the
// rest from TpgAffineTransform, so the missing registration is all that tells it apart when it is
// written.
class UnregisteredTransform : public TpgAffineTransform
{
public:
    static const TpgTransformClass StaticClass;
    const TpgTransformClass &Class() const override { return StaticClass; }
};
const TpgTransformClass UnregisteredTransform::StaticClass
    = { "UnregisteredTransform", &TpgAffineTransform::StaticClass,
        &CreateTransformOf<UnregisteredTransform> };

TEST_F(SceneFile, WritingAnUnregisteredTransformFails)
{
    TpgElement *line = scene.CreateElement(TpgLine::StaticClass);
    Prop<TpgTransformProp>(line, 30)->SetTransform(line, std::make_unique<UnregisteredTransform>());
    // Saving must raise, not write a file that has lost the transform. An exception of another
    // type is not caught here and fails the test as well.
    try {
        Save(scene);
        FAIL() << "saved";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Unregistered transform when writing");
    }
}

// An unknown transform id reads as no transform; its values are left to the element, which
// warns and skips the rest of itself, and the next element loads.
TEST_F(SceneFile, UnknownTransformIdReadsAsNone)
{
    // Class 13 is a line, property 30 its transform. The transform id 9 is unknown, so the six
    // numbers after it are left unread where the end of the property is expected. The first of
    // them causes the warning, and the reader goes on after the element's closing 90, which takes
    // property 23 of this line with it.
    const QByteArray bytes = Hex("80 020D 01 A0 021E 0209 11 10 10 11 10 10 B0 A0 0217 11 00 B0 90"
                                 "80 020D 0202 A0 0217 11 00 B0 90 D0");
    std::vector<std::string> warnings;
    Load(scene, bytes, &warnings);
    ASSERT_EQ(warnings.size(), 1u) << warnings.back();
    // rfind with the start position 0 can match only at the beginning, so this tests for a prefix
    // and leaves the reported position open.
    EXPECT_EQ(warnings[0].rfind("Warning: unexpected marker \"FloatValue\" at ", 0), 0u)
        << warnings[0];
    TpgElement *first = scene.FindElement(1);
    TpgElement *second = scene.FindElement(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto *transform = Prop<TpgTransformProp>(first, 30);
    // The property is the element's own although its content could not be read, because it exists
    // from the moment its start was read.
    EXPECT_TRUE(transform->IsOwn(first));
    EXPECT_EQ(transform->GetTransform(), nullptr);
    EXPECT_FALSE(Prop<TpgLengthProp>(first, 23)->IsOwn(first)); // after the stray values: lost
    EXPECT_EQ(Prop<TpgLengthProp>(second, 23)->GetValue(), 1);
}

// A path's counts of zero or below read as no values and no commands; the element and the
// elements after it load, and the empty path saves with two zero counts.
TEST_F(SceneFile, PathCountsOfZeroOrBelowReadAsEmpty)
{
    // A bad count must not stop the reader from taking the next token as the next count. In
    // "negative values, a close" the first 01 is the number of commands, and the pair 01 00 is
    // command 1 at index 0, which gives no values and one command.
    const struct
    {
        const char *what;
        const char *valueTokens;
        int32_t values;
        int32_t commands;
    } cases[] = {
        { "both zero", "00 00", 0, 0 },
        { "both negative", "0501 0501", 0, 0 },
        { "most negative counts", "07FFFFFF7F 0400000080", 0, 0 },
        { "negative values, a close", "0602FF 01 01 00", 0, 1 },
        { "values, negative commands", "0202 11 10 0501", 2, 0 },
    };
    for (const auto &c : cases) {
        QByteArray bytes = Hex("80 0210 01 A0 025B");
        bytes += Hex(c.valueTokens);
        // A line with its first coordinate set to 1 follows the path. It loads correctly only if
        // the reader has taken exactly the tokens that belong to the path.
        bytes += Hex("B0 90 80 020D 0202 A0 0217 11 00 B0 90 D0");
        TpgStoredContainer loaded;
        std::vector<std::string> warnings;
        ASSERT_NO_THROW(Load(loaded, bytes, &warnings)) << c.what;
        EXPECT_TRUE(warnings.empty()) << c.what << ": " << warnings.front();
        TpgElement *shape = loaded.FindElement(1);
        ASSERT_NE(shape, nullptr) << c.what;
        auto *path = Prop<TpgPathProp>(shape, 91);
        EXPECT_TRUE(path->IsOwn(shape)) << c.what;
        // Counts of zero or below give an empty path object, not a missing path.
        ASSERT_NE(path->GetPath(), nullptr) << c.what;
        EXPECT_EQ(path->GetPath()->ValueCount(), c.values) << c.what;
        EXPECT_EQ(path->GetPath()->CommandCount(), c.commands) << c.what;
        ASSERT_NE(loaded.FindElement(2), nullptr) << c.what;
        EXPECT_EQ(Prop<TpgLengthProp>(loaded.FindElement(2), 23)->GetValue(), 1) << c.what;
        if (c.values == 0 && c.commands == 0) {
            // The header takes seven bytes: 80, then 02 10, 01, A0 and 02 5B. The two after it are
            // the counts, so negative counts are written back as zero.
            EXPECT_EQ(Dump(Save(loaded).mid(7, 2)), "00 00") << c.what;
        }
    }
}

// Crafted values of the scene's property classes: refused with the loader's message, never
// a crash, a hang or an allocation the bytes cannot back.
TEST_F(SceneFile, CraftedValuesAreRefused)
{
    // The position in a message is the number of bytes read, the marker included. In "huge path
    // command count" the B0 is the 14th byte, which gives "at 14". A huge count must not be used
    // to reserve memory up front: the reader stops at the first token that is not an item, however
    // many were promised.
    const struct
    {
        const char *what;
        const char *bytes;
        const char *message;
    } cases[] = {
        { "path command past its values", "80 0210 01 A0 025B 01 11 01 0204 00 B0 90 D0",
          "Could not read file" },
        { "path command index past the values",
          "80 0210 01 A0 025B 0202 11 11 01 0204 0201 B0 90 D0", "Could not read file" },
        // A count beyond its items, in an intact file: the first token after them is named.
        { "huge path command count", "80 0210 01 A0 025B 00 04FFFFFF7F B0 90 D0",
          "Warning: unexpected marker \"PropClose\" at 14" },
        { "huge number list", "80 020F 01 A0 025A 04FFFFFF7F 11 B0 90 D0",
          "Warning: unexpected marker \"PropClose\" at 14" },
        { "huge length list", "80 0215 01 A0 026F 0400000001 11 00 B0 90 D0",
          "Warning: unexpected marker \"PropClose\" at 15" },
        { "path values counted into the commands", "80 0210 01 A0 025B 0203 11 11 00 B0 90 D0",
          "Warning: unexpected marker \"IntValue\" at 12" },
        // A file cut inside a list.
        { "number list cut between its items", "80 020F 01 A0 025A 0203 11 11",
          "Error: unexpected end of file" },
        { "huge number list cut", "80 020F 01 A0 025A 04FFFFFF7F 11 11 10",
          "Error: unexpected end of file" },
        { "length list cut inside an item", "80 0215 01 A0 026F 0202 11 00 11",
          "Error: unexpected end of file" },
        { "path values cut", "80 0210 01 A0 025B 0204 11 1800", "Error: unexpected end of file" },
        { "path commands cut", "80 0210 01 A0 025B 00 0202 01 00 01",
          "Error: unexpected end of file" },
        { "length list with a marker for a unit", "80 0215 01 A0 026F 01 11 B0 90 D0",
          "Warning: unexpected marker \"PropClose\" at 10" },
        { "paint with a string for a colour byte", "80 020A 01 A0 023C 00 00 20",
          "Warning: unexpected marker \"StringValue\" at 10" },
        { "view box cut short", "80 0205 01 A0 0228 10 10 18 0000",
          "Error: unexpected end of file" },
        { "projective transform cut short", "80 020D 01 A0 021E 02 10 10 11 11 10",
          "Error: unexpected end of file" },
    };
    for (const auto &c : cases) {
        TpgStoredContainer target;
        try {
            // No list of warnings is passed, so a warning ends the load as an error and can be
            // compared below.
            Load(target, Hex(c.bytes));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const TpgError &error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

} // namespace
