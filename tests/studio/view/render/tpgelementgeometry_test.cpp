// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Element chains from the document down to an element, and the outlines the editor frames.
#include "studio/view/render/tpgelementgeometry.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgtransformlist.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/render/tpgrenderpath.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Checks how an element's place is derived from its ancestors and which shape stands for it when
// it is framed. The tests build small trees in a scene, either through the scene itself or below a
// parent, then compare the transform chain or outline with values worked out by hand. The model
// classes must be registered before an element is created, so that happens once for the whole
// suite.
class ElementGeometry : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    template<class T> T *Child(TpgElement *parent)
    {
        return static_cast<T *>(TpgElement::CreateWithParent(T::StaticClass, parent));
    }

    static void Give(TpgGraphic *graphic, std::unique_ptr<TpgAffineTransform> transform)
    {
        graphic->GetTransform()->SetTransform(graphic, std::move(transform));
    }

    TpgScene scene;
};

TEST_F(ElementGeometry, ChainRunsFromTheDocumentDownToTheElement)
{
    // A view port at (10, 20), a group moved by (5, 0) and a rectangle scaled by 3: its own
    // point (1, 1) is (3, 3) in the group and (8, 3) in the port, which maps it on.
    auto *port = static_cast<TpgViewPort *>(scene.CreateElement(TpgViewPort::StaticClass));
    port->GetX()->SetValue(port, 10);
    port->GetY()->SetValue(port, 20);
    port->GetWidth()->SetValue(port, 200);
    port->GetHeight()->SetValue(port, 200);
    auto *group = Child<TpgGroup>(port);
    auto move = std::make_unique<TpgAffineTransform>();
    move->Translate(5, 0);
    Give(group, std::move(move));
    auto *rect = Child<TpgRectangle>(group);
    auto scale = std::make_unique<TpgAffineTransform>();
    scale->Scale(3, 3);
    Give(rect, std::move(scale));
    TpgTransformList chain;
    BuildElementChain(rect, TpgResolution {}, chain);
    TpgPoint out;
    chain.TransformPoint({ 1, 1 }, out);
    // The expected point goes through the port's own view transform, so the test depends on the
    // order of the links in the chain and not on how the port maps its content. Both sides use the
    // same default resolution.
    const TpgAffineTransform *view = port->ViewTransform(TpgResolution {});
    TpgPoint expected;
    TpgPoint inGroup { 8, 3 };
    view->TransformPoint(inGroup, expected);
    EXPECT_FLOAT_EQ(out.x, expected.x);
    EXPECT_FLOAT_EQ(out.y, expected.y);
    TpgPoint back;
    // Going back has to undo the port, the group and the rectangle in the opposite order. The
    // tolerance absorbs the rounding of float coordinates.
    ASSERT_TRUE(chain.InverseTransformPoint(out, back));
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(ElementGeometry, OutlinesOfViewPortsAndTexts)
{
    auto *port = static_cast<TpgViewPort *>(scene.CreateElement(TpgViewPort::StaticClass));
    port->GetX()->SetValue(port, 3);
    port->GetY()->SetValue(port, 4);
    port->GetWidth()->SetValue(port, 30);
    port->GetHeight()->SetValue(port, 40);
    TpgRenderPath portOutline;
    BuildElementOutline(port, TpgResolution {}, portOutline);
    EXPECT_EQ(portOutline.Bounds(), QRectF(3, 4, 30, 40));

    auto *text = Child<TpgText>(port);
    TpgRenderPath empty;
    // The text has neither a string nor a position yet, so there is nothing to frame and the path
    // stays empty.
    BuildElementOutline(text, TpgResolution {}, empty);
    EXPECT_TRUE(empty.IsEmpty());

    text->Text()->SetValue(text, "Logo");
    text->X()->Add(text, luNone, 50);
    text->Y()->Add(text, luNone, 60);
    text->GetFontSize()->SetValue(text, 20);
    TpgRenderPath textOutline;
    BuildElementOutline(text, TpgResolution {}, textOutline);
    const QRectF box = textOutline.Bounds();
    // The left side is compared exactly because the box starts at the text's x. The other sides
    // depend on the font's metrics, so they are bounded loosely: four letters at size 20 must be
    // wider than 20.
    EXPECT_DOUBLE_EQ(box.left(), 50);
    EXPECT_LT(box.top(), 60); // the box rises above the baseline
    EXPECT_GT(box.bottom(), 60); // and the descent goes below it
    EXPECT_GT(box.width(), 20);
}

} // namespace
