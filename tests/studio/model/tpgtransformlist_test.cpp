// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
#include "studio/model/geometry/tpgtransformlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace studio;

namespace {

// Resets before translating, so a repeated call replaces the old offset instead of adding to it.
// The tests use this to change an item that is already in a list. The returned pointer is the
// caller's own object.
TpgAffineTransform *Translation(TpgAffineTransform &t, double dx, double dy)
{
    t.Reset();
    t.Translate(dx, dy);
    return &t;
}

// A genuine perspective on the unit square: w = y + 1.
void MakePerspective(TpgProjectiveTransform &p)
{
    // The unit square's corners (0, 0), (1, 0), (1, 1) and (0, 1) go to these four points in turn,
    // which makes the mapping x' = 2x / (y + 1), y' = 2y / (y + 1). For (1, 1) that is 2 / 2 = 1
    // in both coordinates.
    p.SetCorner(0, { 0, 0 });
    p.SetCorner(1, { 2, 0 });
    p.SetCorner(2, { 1, 1 });
    p.SetCorner(3, { 0, 1 });
}

// Steps of 1/4 and 1/8 are exact in a float, so plain translations of these points can be compared
// exactly. At i = 12 y reaches -1, where the perspective above has w = 0, so keep long samples to
// affine lists.
std::vector<TpgPoint> SamplePoints(int count)
{
    std::vector<TpgPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({ 0.25f * i, 0.5f - 0.125f * i });
    return points;
}

void ExpectNear(const std::vector<TpgPoint> &actual, const std::vector<TpgPoint> &expected)
{
    // A size mismatch leaves this helper before the loop could index past the shorter vector. It
    // does not end the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << "point " << i;
    }
}

// What the list must give: each point through every item, innermost (last) first.
std::vector<TpgPoint> OneByOne(const std::vector<const TpgTransform *> &items,
                               std::vector<TpgPoint> points)
{
    // The points came in by value, so overwriting them leaves the caller's vector alone. Input and
    // output are the same object here, which TransformPoint must allow.
    for (TpgPoint &p : points) {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            (*it)->TransformPoint(p, p);
    }
    return points;
}

} // namespace

TEST(TpgTransformList, AppliesTheLastItemFirst)
{
    TpgAffineTransform shift, scale;
    shift.Translate(10, 0);
    scale.Scale(2, 2);
    TpgTransformList list;
    list.Add(&shift);
    list.Add(&scale);
    // A null item is ignored, so the count stays at 2.
    list.Add(nullptr);
    ASSERT_EQ(list.Count(), 2);

    TpgPoint out;
    list.TransformPoint({ 1, 1 }, out);
    // Scaling first gives (2, 2) and the shift then gives (12, 2). The opposite order would give
    // (22, 2).
    EXPECT_EQ(out, (TpgPoint { 12, 2 }));

    std::vector<TpgPoint> points { { 1, 1 }, { 0, 0 }, { -1, 3 } };
    // Source and destination are the same array, so a point must not be overwritten before it has
    // been read.
    list.TransformPoints(points.data(), points.data(), 3);
    EXPECT_EQ(points, (std::vector<TpgPoint> { { 12, 2 }, { 10, 0 }, { 8, 6 } }));

    TpgPoint back;
    // The inverse undoes the items from the outside in: 12 - 10 = 2, then (2, 2) halves to (1, 1).
    ASSERT_TRUE(list.InverseTransformPoint({ 12, 2 }, back));
    EXPECT_EQ(back, (TpgPoint { 1, 1 }));

    TpgAffineTransform first;
    first.Scale(0.5, 1);
    // The front of the list is applied last, so the earlier result (12, 2) is halved in x to (6,
    // 2). Applied first, it would give (11, 2).
    list.InsertFirst(&first);
    list.TransformPoint({ 1, 1 }, out);
    EXPECT_EQ(out, (TpgPoint { 6, 2 }));
}

TEST(TpgTransformList, EmptyListCopiesPoints)
{
    TpgTransformList list;
    const std::vector<TpgPoint> source = SamplePoints(6);
    std::vector<TpgPoint> destination(6);
    list.TransformPoints(source.data(), destination.data(), 6);
    EXPECT_EQ(destination, source);

    TpgPoint out;
    list.TransformPoint({ 3, 4 }, out);
    EXPECT_EQ(out, (TpgPoint { 3, 4 }));
    // With no item to invert, the inverse mapping succeeds and copies the point.
    EXPECT_TRUE(list.InverseTransformPoint({ 3, 4 }, out));
    EXPECT_EQ(out, (TpgPoint { 3, 4 }));
    EXPECT_TRUE(list.IsAffine());
    // The scale is a product over the items, so an empty list gives the neutral value 1.
    EXPECT_EQ(list.GetScale(skOverall), 1.0);
}

TEST(TpgTransformList, BatchesMatchPointByPointForEveryLength)
{
    // Non-affine items in between keep the list from merging, so the alternation through the
    // scratch arrays is what gets exercised, in place and into a separate array.
    TpgAffineTransform a, b, c;
    a.Translate(1, 2);
    b.Rotate(30);
    c.Scale(2, 3);
    TpgProjectiveTransform p, q;
    MakePerspective(p);
    MakePerspective(q);
    // One to five items give both odd and even numbers of passes, and the result must land in the
    // destination either way. No chain has two affines side by side.
    const std::vector<std::vector<const TpgTransform *>> chains
        = { { &a }, { &a, &p }, { &a, &p, &b }, { &p, &a, &q, &b }, { &a, &p, &b, &q, &c } };
    for (const auto &chain : chains) {
        // The counts lie on both sides of the four-point limit below which no merged cache is
        // built.
        for (int count : { 1, 3, 7 }) {
            TpgTransformList list;
            for (const TpgTransform *t : chain)
                list.Add(const_cast<TpgTransform *>(t));
            const std::vector<TpgPoint> source = SamplePoints(count);
            // Goes through the items without the list, so the expectation does not depend on the
            // code under test.
            const std::vector<TpgPoint> expected = OneByOne(chain, source);
            SCOPED_TRACE(testing::Message() << chain.size() << " items, " << count << " points");

            std::vector<TpgPoint> separate(source.size());
            list.TransformPoints(source.data(), separate.data(), count);
            ExpectNear(separate, expected);

            // Works on a copy, since the call overwrites its input and source is still needed
            // unchanged.
            std::vector<TpgPoint> inPlace = source;
            list.TransformPoints(inPlace.data(), inPlace.data(), count);
            ExpectNear(inPlace, expected);
        }
    }
}

TEST(TpgTransformList, LargeBatchesGoThroughTheMergedCacheUntilTheListChanges)
{
    TpgAffineTransform t0, t1;
    Translation(t0, 10, 0);
    Translation(t1, 0, 5);
    TpgTransformList list;
    list.Add(&t0);
    list.Add(&t1);
    ASSERT_TRUE(list.HasAdjacentAffines());

    const std::vector<TpgPoint> source = SamplePoints(20);
    std::vector<TpgPoint> twoPasses = source;
    // t1 was added last and therefore runs first, as it does in the list.
    t1.TransformPoints(twoPasses.data(), twoPasses.data(), 20);
    t0.TransformPoints(twoPasses.data(), twoPasses.data(), 20);
    std::vector<TpgPoint> merged(20);
    list.TransformPoints(source.data(), merged.data(), 20);
    EXPECT_EQ(merged, twoPasses);

    // The cache shows the items as they were when it was built...
    Translation(t0, 1000, 0);
    // The batch of 20 built the cache while t0 still shifted by 10. Changing an item through its
    // own pointer does not notify the list, and even a single point is answered from the cache,
    // hence 10 and not 1000.
    TpgPoint out;
    list.TransformPoint({ 0, 0 }, out);
    EXPECT_EQ(out, (TpgPoint { 10, 5 }));

    // ...until an insertion drops it.
    TpgAffineTransform identity;
    // An identity cannot alter the result by itself, so the jump from 10 to 1000 comes from the
    // dropped cache alone.
    list.Add(&identity);
    list.TransformPoint({ 0, 0 }, out);
    EXPECT_EQ(out, (TpgPoint { 1000, 5 }));

    // A removal drops it too.
    list.TransformPoints(source.data(), merged.data(), 20);
    // The batch just above rebuilt the cache with t0 at 1000. Had Delete() kept it, the next point
    // would still land at 1000 instead of -1.
    Translation(t0, -1, 0);
    list.Delete(2);
    list.TransformPoint({ 0, 0 }, out);
    EXPECT_EQ(out, (TpgPoint { -1, 5 }));

    // Four points or fewer never build a cache.
    list.TransformPoints(source.data(), merged.data(), 4);
    // Delete() left no cache and four points did not build one, so this change is visible at once.
    Translation(t0, 7, 0);
    list.TransformPoint({ 0, 0 }, out);
    EXPECT_EQ(out, (TpgPoint { 7, 5 }));
}

TEST(TpgTransformList, MergedCopyJoinsRunsOfAffinesAndCopiesTheRest)
{
    TpgAffineTransform a, b, c;
    a.Translate(10, 0);
    b.Scale(2, 2);
    c.Translate(0, 1);
    TpgProjectiveTransform p;
    MakePerspective(p);
    TpgTransformList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&p);
    list.Add(&c);

    std::unique_ptr<TpgTransformList> copy = list.MergedCopy();
    // a and b are neighbours and become one item, while p keeps c apart from them: four items
    // shrink to three.
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_TRUE(copy->OwnsItems());
    EXPECT_FALSE(list.OwnsItems());
    ASSERT_EQ(&copy->Item(0)->Class(), &TpgAffineTransform::StaticClass);
    // b runs before a, so x' = 2x + 10. The last two matrix values hold the translation, which b
    // does not scale.
    EXPECT_EQ(static_cast<TpgAffineTransform *>(copy->Item(0))->Matrix(),
              (TpgAffineTransform::Matrix6 { 2, 0, 0, 2, 10, 0 }));
    EXPECT_EQ(&copy->Item(1)->Class(), &TpgProjectiveTransform::StaticClass);
    // Items that were not merged are still duplicated, because the copy owns and deletes what it
    // holds.
    EXPECT_NE(copy->Item(1), &p);
    EXPECT_NE(copy->Item(2), &c);
    EXPECT_FALSE(copy->HasAdjacentAffines());

    const std::vector<TpgPoint> source = SamplePoints(5);
    std::vector<TpgPoint> viaCopy(5), viaList(5);
    copy->TransformPoints(source.data(), viaCopy.data(), 5);
    list.TransformPoints(source.data(), viaList.data(), 5);
    ExpectNear(viaCopy, viaList);

    // The copy is independent of the originals.
    a.Translate(500, 0);
    TpgPoint out;
    copy->TransformPoint({ 0, 0 }, out);
    TpgPoint expected;
    // The origin passes c first and becomes (0, 1), then p, then the merged affine as 2x + 10. The
    // extra shift of 500 on a must not appear in the result.
    p.TransformPoint({ 0, 1 }, expected);
    EXPECT_NEAR(out.x, expected.x * 2 + 10, 1e-4);
}

TEST(TpgTransformList, InvertsAnOwningListAndLeavesBorrowedItemsAlone)
{
    TpgAffineTransform shift, scale;
    shift.Translate(10, 0);
    scale.Scale(2, 4);
    TpgProjectiveTransform p;
    MakePerspective(p);
    TpgTransformList list;
    list.Add(&shift);
    list.Add(&p);
    list.Add(&scale);

    // The list borrows its items, so Invert() refuses and changes neither their order nor their
    // matrices.
    EXPECT_FALSE(list.Invert());
    EXPECT_EQ(list.Item(0), &shift);
    EXPECT_EQ(shift.Matrix(), (TpgAffineTransform::Matrix6 { 1, 0, 0, 1, 10, 0 }));

    // The merged copy owns its items and may therefore be inverted in place.
    std::unique_ptr<TpgTransformList> inverse = list.MergedCopy();
    ASSERT_TRUE(inverse->Invert());
    ASSERT_EQ(&inverse->Item(0)->Class(), &TpgAffineTransform::StaticClass);
    // Inverting also reverses the order, so the former last item, the scale by 2 and 4, now stands
    // first as 1/2 and 1/4.
    EXPECT_EQ(static_cast<TpgAffineTransform *>(inverse->Item(0))->Matrix(),
              (TpgAffineTransform::Matrix6 { 0.5, 0, 0, 0.25, 0, 0 }));

    TpgPoint mapped, back;
    // The scale gives (0.5, 0.5), the perspective divides (1, 1) by w = 1.5, and the shift adds 10
    // to x: about (10.667, 0.667).
    list.TransformPoint({ 0.25f, 0.125f }, mapped);
    inverse->TransformPoint(mapped, back);
    EXPECT_NEAR(back.x, 0.25, 1e-5);
    EXPECT_NEAR(back.y, 0.125, 1e-5);

    // The inverse mapping of the list agrees, and a singular item stops it.
    ASSERT_TRUE(list.InverseTransformPoint(mapped, back));
    EXPECT_NEAR(back.x, 0.25, 1e-5);
    TpgAffineTransform flat;
    // A zero y scale flattens the plane onto a line, which no inverse can undo.
    flat.Scale(1, 0);
    list.InsertFirst(&flat);
    EXPECT_FALSE(list.InverseTransformPoint(mapped, back));
}

TEST(TpgTransformList, InvertReportsOnlyTheItemThatEndsUpLast)
{
    TpgAffineTransform good, singular;
    good.Scale(2, 2);
    singular.Scale(0, 1);
    TpgProjectiveTransform p; // keeps the two affines from merging
    MakePerspective(p);
    struct Case
    {
        TpgTransform *first, *last;
        bool result;
    };
    // Inversion reverses the list, so the first item ends up last and decides the result. A
    // singular item at the back ends up first and still yields true, so true does not prove that
    // every item could be inverted.
    const Case cases[] = { { &singular, &good, false }, { &good, &singular, true } };
    for (const Case &c : cases) {
        TpgTransformList list;
        list.Add(c.first);
        list.Add(&p);
        list.Add(c.last);
        EXPECT_EQ(list.MergedCopy()->Invert(), c.result);
    }
}

TEST(TpgTransformList, ScaleIsTheProductAndAffineNeedsEveryItem)
{
    TpgAffineTransform a, b;
    a.Scale(2, 3);
    b.Scale(4, 5);
    TpgTransformList list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_DOUBLE_EQ(list.GetScale(skHorizontal), 8);
    EXPECT_DOUBLE_EQ(list.GetScale(skVertical), 15);
    // An item's overall scale is the root of its x and y scales multiplied: sqrt(2 * 3) times
    // sqrt(4 * 5).
    EXPECT_DOUBLE_EQ(list.OverallScale(), std::sqrt(6.0) * std::sqrt(20.0));
    EXPECT_TRUE(list.IsAffine());

    TpgProjectiveTransform p;
    MakePerspective(p);
    // A single projective item is enough to make the whole list non-affine.
    list.Add(&p);
    EXPECT_FALSE(list.IsAffine());
}
