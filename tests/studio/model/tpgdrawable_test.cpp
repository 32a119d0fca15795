// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The drawable bases: what their elements inherit down the tree and what they keep to
// themselves, paint colours set over inherited paints, the editor options set.
#include "tests/studio/model/coremodelfixtures.h"

#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

// A rectangle inside a group: the group is where inherited values come from. Both elements live in
// the scene, and the fixture keeps plain pointers to them. The scene records its change notices,
// including those from this setup.
class TpgDrawableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        group = static_cast<TpgGroup *>(scene.CreateElement(TpgGroup::StaticClass));
        rect = static_cast<TpgRectangle *>(
            TpgElement::CreateWithParent(TpgRectangle::StaticClass, group));
    }

    test::RecordingContainer scene;
    TpgGroup *group = nullptr;
    TpgRectangle *rect = nullptr;
};

// Neither the rectangle nor its group has values of its own here, so the lookups end at the
// registered defaults.
TEST_F(TpgDrawableTest, DefaultsOfAnElementWithNothingToInherit)
{
    EXPECT_EQ(rect->GetFill()->GetKind(), pkNone);
    EXPECT_EQ(rect->GetFill()->GetColor(), 0u);
    EXPECT_EQ(rect->GetStroke()->GetKind(), pkNone);
    EXPECT_EQ(rect->GetFillOpacity()->GetValue(), 1);
    EXPECT_EQ(rect->GetStrokeOpacity()->GetValue(), 1);
    EXPECT_EQ(rect->GetOpacity()->GetValue(), 1);
    EXPECT_EQ(rect->GetStrokeMiterLimit()->GetValue(), 0);
    EXPECT_EQ(rect->GetFillRule()->GetValue(), frNonZero);
    EXPECT_EQ(rect->GetStrokeWidth()->GetValue(), 0);
    EXPECT_EQ(rect->GetStrokeDashArray()->Count(), 0);
    EXPECT_EQ(rect->GetFontSize()->GetUnit(), luNone);
    EXPECT_EQ(rect->GetFontFamily()->GetValue(), "");
    // No transform is a null pointer, not an identity object, so callers have to test for it.
    EXPECT_EQ(rect->GetTransform()->GetTransform(), nullptr);
    EXPECT_EQ(rect->GetEditorOptions()->GetOptions(), 0);
    // Compares addresses: the element must return the shared format object itself, not an equal
    // copy.
    EXPECT_EQ(&rect->ColorFormat(), &cfRGBA8);
}

// Paints, opacities, stroke and font values come from the parent; the transform and the
// editor options are the element's own or the defaults.
TEST_F(TpgDrawableTest, PaintValuesAreInheritedAndTransformAndOptionsAreNot)
{
    group->GetFill()->SetColor(group, 0xFF112233);
    group->GetStrokeWidth()->SetValue(group, 2);
    group->GetStrokeWidth()->SetUnit(group, luMm);
    group->GetStrokeDashArray()->Add(group, luNone, 4);
    group->GetFillOpacity()->SetValue(group, 0.5);
    group->GetFontFamily()->SetValue(group, "Arial");
    group->GetLetterSpacing()->SetValue(group, 3);
    group->GetFillRule()->SetValue(group, frEvenOdd);
    // Ownership of the transform passes to the group's property with the move below; the local
    // pointer is empty afterwards.
    auto transform = std::make_unique<TpgAffineTransform>();
    transform->Translate(5, 6);
    group->GetTransform()->SetTransform(group, std::move(transform));
    group->GetEditorOptions()->SetOptions(group, eoBackground);

    // Inheritance hands out the group's own property object, not a copy. This is why the setters
    // take the element to change as an argument: the object alone does not tell whom the caller
    // meant.
    EXPECT_EQ(rect->GetFill(), group->GetFill());
    EXPECT_EQ(rect->GetFill()->GetColor(), 0xFF112233u);
    EXPECT_EQ(rect->GetFill()->GetKind(), pkColor);
    EXPECT_EQ(rect->GetStrokeWidth()->GetUnit(), luMm);
    EXPECT_EQ(rect->GetStrokeDashArray()->Count(), 1);
    EXPECT_EQ(rect->GetFillOpacity()->GetValue(), 0.5);
    EXPECT_EQ(rect->GetFontFamily()->GetValue(), "Arial");
    EXPECT_EQ(rect->GetLetterSpacing()->GetValue(), 3);
    EXPECT_EQ(rect->GetFillRule()->GetValue(), frEvenOdd);
    EXPECT_EQ(rect->GetTransform()->GetTransform(), nullptr);
    EXPECT_EQ(rect->GetEditorOptions()->GetOptions(), 0);
    // Reading inherited values must not create any on the rectangle.
    EXPECT_EQ(rect->OwnProps().Count(), 0);
}

// A setter skips the change only when the value is already the element's own and equal. An equal
// inherited value is still stored, with its notices, so that a later change in the group no longer
// reaches the rectangle.
TEST_F(TpgDrawableTest, SettingTheInheritedColourMakesItOwn)
{
    group->GetFill()->SetColor(group, 0xFF0000FF);
    // Drops the notices of the group's change, so that the list below holds the rectangle's alone.
    scene.notices.clear();

    // The object reached here is the group's, yet the rectangle passed along is what changes.
    rect->GetFill()->SetColor(rect, 0xFF0000FF);
    const std::vector<test::Notice> once = {
        { true, rect->Id(), TpgPropId::Fill, TpgChangeKind::PropUpdate },
        { false, rect->Id(), TpgPropId::Fill, TpgChangeKind::PropUpdate },
    };
    EXPECT_EQ(scene.notices, once);
    EXPECT_TRUE(rect->GetFill()->IsOwn(rect));
    EXPECT_NE(rect->GetFill(), group->GetFill());

    scene.notices.clear();
    // Own and equal now, so neither a value nor a notice may result.
    rect->GetFill()->SetColor(rect, 0xFF0000FF);
    EXPECT_TRUE(scene.notices.empty());

    // The same colour bytes under another kind are a change.
    rect->GetFill()->SetKind(rect, pkNone);
    scene.notices.clear();
    // The kind was set to none just before, so the equal colour must not count as unchanged:
    // setting a colour also brings the kind back to pkColor.
    rect->GetFill()->SetColor(rect, 0xFF0000FF);
    EXPECT_EQ(scene.notices.size(), 2u);
    EXPECT_EQ(rect->GetFill()->GetKind(), pkColor);
}

// Bits above 5 are dropped by both setters, through the mask 0x3f: 0x41 has bits 6 and 0 and keeps
// 0x01, and 0xff becomes 0x3f.
TEST_F(TpgDrawableTest, EditorOptionsKeepBitsZeroToFive)
{
    TpgEditorOptionsProp *options = rect->GetEditorOptions();
    options->SetValue(rect, 0x41);
    // The property is looked up again after each change. The first pointer may be the shared
    // default object, while the set value lives in an object of the rectangle's own.
    EXPECT_EQ(rect->GetEditorOptions()->GetOptions(), eoBackground);
    rect->GetEditorOptions()->SetOptions(rect, 0);
    EXPECT_EQ(rect->GetEditorOptions()->GetValue(), 0);
    rect->GetEditorOptions()->SetOptions(rect, 0xff);
    EXPECT_EQ(rect->GetEditorOptions()->GetValue(), 0x3f);
}

} // namespace
