// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// View ports: the view-box fit and its cache, the outline, the view-port accessors of groups.
#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgrecordingpath.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgmeetorsliceprop.h"
#include "studio/model/props/tpgpreserveaspectprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgviewport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace studio;

namespace {

using Matrix = TpgAffineTransform::Matrix6;

// Builds view ports in a scene, sets their position, size, view box and aspect, and checks the
// matrix, outline or error that comes back. Port and SetBox prepare a view port and MatrixOf asks
// for its transform, while the table tests make a new scene for each row so that no property
// carries over. A view port keeps its transform until it changes, so in the cache tests the order
// of requests and changes decides which resolution a result was computed with. The model classes
// are registered once, before the first test creates an element.
struct Box
{
    double minX, minY, width, height;
};

class TpgViewPortTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // Without a parent the scene itself creates the port; with one it is nested, which is what
    // gives a percentage something to refer to.
    TpgViewPort *Port(double x, double y, double width, double height, TpgElement *parent = nullptr)
    {
        auto *port = static_cast<TpgViewPort *>(
            parent ? TpgElement::CreateWithParent(TpgViewPort::StaticClass, parent)
                   : scene.CreateElement(TpgViewPort::StaticClass));
        port->GetX()->SetValue(port, x);
        port->GetY()->SetValue(port, y);
        port->GetWidth()->SetValue(port, width);
        port->GetHeight()->SetValue(port, height);
        return port;
    }

    // Gives the port a view box of its own. The property is looked up again after the first
    // setter, so the later values go to whatever property the port has by then and not to one it
    // merely looked up before.
    static void SetBox(TpgViewPort *port, const Box &box)
    {
        TpgViewBoxProp *prop = port->GetViewBoxProp();
        prop->SetMinX(port, box.minX);
        port->GetViewBoxProp()->SetMinY(port, box.minY);
        port->GetViewBoxProp()->SetWidth(port, box.width);
        port->GetViewBoxProp()->SetHeight(port, box.height);
    }

    // A missing transform becomes the all-zero matrix. The tests expect a non-zero value in what
    // they compare, so a null result fails the comparison instead of crashing the run.
    static Matrix MatrixOf(TpgViewPort *port, TpgResolution resolution = {})
    {
        const TpgAffineTransform *transform = port->ViewTransform(resolution);
        return transform ? transform->Matrix() : Matrix {};
    }

    TpgScene scene;
};

// Text for failure messages only. It prints six decimals, so a mismatch smaller than that can fail
// the 1e-9 tolerance and still look equal in the output.
std::string Text(const Matrix &m)
{
    std::string text;
    for (double v : m)
        text += std::to_string(v) + " ";
    return text;
}

TEST_F(TpgViewPortTest, ViewBoxIsFittedByTheAspectRules)
{
    // The port is 200 by 200 at 10, 20. A box of 100 by 50 allows scales 2 and 4: meet takes 2 and
    // leaves 100 free below, half of which gives y = 20 + 50 = 70. Slice takes 4 and overhangs by
    // 200 across, giving x = 10 - 100 = -90 centred and 10 - 200 = -190 at the far end.
    const struct
    {
        const char *what;
        Box box;
        int align; // -1: not the view port's own
        int meetOrSlice;
        Matrix expected;
    } cases[] = {
        { "no view box: translation only", { 0, 0, 0, 0 }, 1, msMeet, { 1, 0, 0, 1, 10, 20 } },
        { "zero-width box ignores the aspect", { 5, 5, 0, 50 }, 0, msMeet, { 1, 0, 0, 1, 10, 20 } },
        { "none stretches each axis", { 0, 0, 100, 50 }, 0, msMeet, { 2, 0, 0, 4, 10, 20 } },
        { "xMidYMid meet centres vertically", { 0, 0, 100, 50 }, 1, msMeet, { 2, 0, 0, 2, 10, 70 } },
        { "xMidYMid slice centres horizontally", { 0, 0, 100, 50 }, 1, msSlice,
          { 4, 0, 0, 4, -90, 20 } },
        { "unknown mode fits like meet", { 0, 0, 100, 50 }, 1, msUnknown, { 2, 0, 0, 2, 10, 70 } },
        { "xMinYMin does not move", { 0, 0, 100, 50 }, 2, msMeet, { 2, 0, 0, 2, 10, 20 } },
        { "xMaxYMax moves to the far end", { 0, 0, 100, 50 }, 9, msMeet, { 2, 0, 0, 2, 10, 120 } },
        { "xMaxYMid slice", { 0, 0, 100, 50 }, 6, msSlice, { 4, 0, 0, 4, -190, 20 } },
        { "code above 9 aligns like xMinYMin", { 0, 0, 100, 50 }, 12, msMeet,
          { 2, 0, 0, 2, 10, 20 } },
        { "aspect not own: xMidYMid", { 0, 0, 100, 50 }, -1, msMeet, { 2, 0, 0, 2, 10, 70 } },
        { "box origin is moved to the corner", { 10, 5, 100, 50 }, 2, msMeet,
          { 2, 0, 0, 2, -10, 10 } },
    };
    for (const auto &c : cases) {
        TpgScene local;
        auto *port = static_cast<TpgViewPort *>(local.CreateElement(TpgViewPort::StaticClass));
        port->GetX()->SetValue(port, 10);
        port->GetY()->SetValue(port, 20);
        port->GetWidth()->SetValue(port, 200);
        port->GetHeight()->SetValue(port, 200);
        // The row of zeros skips this, so that port has no view box of its own, unlike the
        // zero-width row, which sets one that cannot be fitted.
        if (c.box.width != 0 || c.box.height != 0 || c.box.minX != 0)
            SetBox(port, c.box);
        // With -1 the align is never written, so the port keeps no aspect of its own and is fitted
        // centred.
        if (c.align >= 0)
            port->GetPreserveAspect()->SetAlign(port, uint8_t(c.align));
        port->GetMeetOrSlice()->SetMode(port, uint8_t(c.meetOrSlice));
        const Matrix m = MatrixOf(port);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(m[i], c.expected[i], 1e-9) << c.what << ": " << Text(m);
    }
}

// Only the view port's own aspect counts: the default, "none", still fits centred.
TEST_F(TpgViewPortTest, LookedUpAspectIsNotTheViewPortsOwn)
{
    // Stretching would give scales 2 and 4 with no offset. The expected matrix has 2 on both axes
    // and y = (200 - 100) / 2 = 50.
    TpgViewPort *port = Port(0, 0, 200, 200);
    SetBox(port, { 0, 0, 100, 50 });
    TpgPreserveAspectProp *shared = port->GetPreserveAspect();
    // These two conditions give the test its meaning: the aspect must be looked up, and it must
    // say "none".
    ASSERT_FALSE(shared->IsOwn(port));
    ASSERT_EQ(shared->GetAlign(), 0);
    EXPECT_EQ(MatrixOf(port), (Matrix { 2, 0, 0, 2, 0, 50 }));
}

TEST_F(TpgViewPortTest, TransformIsKeptUntilTheViewPortChanges)
{
    TpgViewPort *port = Port(0, 0, 200, 100);
    // A length in inches makes the offset depend on the resolution, so the matrix shows which
    // request computed it: 90 or 180 for one inch.
    port->GetX()->SetUnit(port, luIn);
    port->GetX()->SetValue(port, 1);

    const TpgAffineTransform *first = port->ViewTransform({ 90, 90 });
    EXPECT_EQ(first->Matrix()[4], 90);
    // Another resolution gets what the first request computed.
    EXPECT_EQ(port->ViewTransform({ 180, 180 }), first);
    EXPECT_EQ(port->ViewTransform({ 180, 180 })->Matrix()[4], 90);

    // Changing the width drops the kept transform, so the next request is computed with its own
    // 180.
    port->GetWidth()->SetValue(port, 400);
    EXPECT_EQ(port->ViewTransform({ 180, 180 })->Matrix()[4], 180);

    SetBox(port, { 0, 0, 100, 100 });
    port->GetPreserveAspect()->SetAlign(port, 0);
    // The width of 400 over a box of 100 gives 4. This request also computes the transform that
    // the next line gets back, so the 90 there comes from the default resolution and not from the
    // one passed in.
    EXPECT_EQ(MatrixOf(port)[0], 4);

    // A child coming or going changes the view port too: the next request computes anew,
    // with its own resolution.
    EXPECT_EQ(port->ViewTransform({ 90, 90 })->Matrix()[4], 90);
    // Creating the child under the port is enough to drop the transform; nothing on the port
    // itself is set.
    TpgElement *child = TpgElement::CreateWithParent(TpgRectangle::StaticClass, port);
    EXPECT_EQ(port->ViewTransform({ 180, 180 })->Matrix()[4], 180);
    delete child;
    EXPECT_EQ(port->ViewTransform({ 90, 90 })->Matrix()[4], 90);
}

// A listener told before a change may ask for the transform; it still follows the change.
TEST_F(TpgViewPortTest, TransformAskedForBeforeAChangeFollowsIt)
{
    TpgViewPort *port = Port(0, 0, 200, 100);
    int owner = 0;
    double seenAfter = -1;
    TpgSceneListener *listener = scene.Listeners().AddListener(&owner);
    // This request computes and keeps a transform for the old x. The change must drop it after the
    // listener has run, or the old offset would survive.
    listener->OnBeforeChange = [port](TpgScene *, int32_t, int32_t, TpgChangeKind) {
        port->ViewTransform({});
    };
    // The transform must already be dropped when this runs. The starting value of -1 makes a
    // notification that never came fail as well.
    listener->OnAfterChange = [port, &seenAfter](TpgScene *, int32_t, int32_t, TpgChangeKind) {
        seenAfter = port->ViewTransform({})->Matrix()[4];
    };
    port->GetX()->SetValue(port, 30);
    EXPECT_EQ(seenAfter, 30);
    EXPECT_EQ(MatrixOf(port)[4], 30);
}

TEST_F(TpgViewPortTest, FailedResolutionIsNotKept)
{
    TpgViewPort *root = Port(0, 0, 200, 100);
    // The unit alone causes the failure, even though x is 0, because a root view port has no
    // parent to take a percentage of.
    root->GetX()->SetUnit(root, luPercent);
    try {
        root->ViewTransform({});
        FAIL() << "a percentage on the root view port resolved";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Cannot resolve viewport units");
    }
    root->GetX()->SetUnit(root, luNone);
    EXPECT_EQ(MatrixOf(root), (Matrix { 1, 0, 0, 1, 0, 0 }));

    // Nested, the percentage refers to the parent.
    TpgViewPort *inner = Port(50, 0, 10, 10, root);
    // The number 50 stays and is now read as 50 percent of the parent's width of 200, hence 100.
    // Its height would have given 50.
    inner->GetX()->SetUnit(inner, luPercent);
    EXPECT_EQ(MatrixOf(inner)[4], 100);
}

TEST_F(TpgViewPortTest, OutlineIsTheViewBoxOrTheSize)
{
    // The view box is the outline only if both its width and height are positive; otherwise the
    // outline is the port's size, starting at 0, 0. The port's x of 7 does not appear in it.
    const struct
    {
        const char *what;
        Box box;
        double x, y, width, height;
    } cases[] = {
        { "view box", { 5, 6, 100, 50 }, 5, 6, 100, 50 },
        { "no view box", { 0, 0, 0, 0 }, 0, 0, 180, 40 },
        { "empty view box height", { 5, 6, 100, 0 }, 0, 0, 180, 40 },
        { "negative view box width", { 5, 6, -100, 50 }, 0, 0, 180, 40 },
    };
    for (const auto &c : cases) {
        TpgScene local;
        auto *port = static_cast<TpgViewPort *>(local.CreateElement(TpgViewPort::StaticClass));
        port->GetX()->SetValue(port, 7);
        port->GetWidth()->SetValue(port, 2);
        // Changing the unit does not convert the value: 2 stays 2 and becomes two inches, which is
        // 180 at a resolution of 90.
        port->GetWidth()->SetUnit(port, luIn);
        port->GetHeight()->SetValue(port, 40);
        if (c.box.width != 0 || c.box.height != 0)
            SetBox(port, c.box);
        TpgRecordingPath path;
        port->BuildPath(path, { 90, 90 });
        // The expected outline is recorded through the same kind of path, so the test compares
        // drawing calls and not geometry.
        TpgRecordingPath expected;
        expected.AddRectangle(c.x, c.y, c.width, c.height, 0, 0);
        EXPECT_EQ(path.Calls(), expected.Calls()) << c.what;
    }
}

TEST_F(TpgViewPortTest, ViewBoxOnlyCountsWhenOwn)
{
    TpgViewPort *port = Port(0, 0, 10, 10);
    // Starting at -1 shows that the call really writes the zeros when the port has no view box of
    // its own.
    double minX = -1, minY = -1, width = -1, height = -1;
    // Sets the width on the scene's defaults, from which a port must not take its view box.
    port->GetViewBoxProp()->SetWidth(&scene.Defaults(), 300);
    port->GetViewBox(minX, minY, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    SetBox(port, { 1, 2, 3, 4 });
    port->GetViewBox(minX, minY, width, height);
    EXPECT_EQ(minX, 1);
    EXPECT_EQ(minY, 2);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 4);
}

TEST_F(TpgViewPortTest, PlainGroupHasNoViewPortProperties)
{
    auto *group = static_cast<TpgGroup *>(scene.CreateElement(TpgGroup::StaticClass));
    const std::function<void()> accessors[] = {
        [group] { group->GetPreserveAspect(); },
        [group] { group->GetMeetOrSlice(); },
        [group] { group->GetViewBoxProp(); },
    };
    // Each accessor has its own try block, and ADD_FAILURE lets the loop go on, so one that does
    // not throw cannot hide the result of the others.
    for (const auto &access : accessors) {
        try {
            access();
            ADD_FAILURE() << "a plain group gave a view-port property";
        } catch (const TpgError &error) {
            EXPECT_STREQ(error.what(), "No such property for class TpgGroup");
        }
    }
    EXPECT_TRUE(group->MayHaveChildren());
}

} // namespace
