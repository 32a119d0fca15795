// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frameshapeinfo.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"
#include "toolshot.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

using namespace studio;

namespace {

// Holds a scene with a rectangle that has fill and stroke and a text that has only a fill, shown
// through one window. The tests choose an element by id, then either read the window's controls or
// work them and look at the model. The listener notes the id of an element for each property
// update, which tells a write to the scene from a mere refresh of the window.
class ShapeInfo : public ::testing::Test
{
protected:
    // Runs once before the first test, as the elements in SetUp are created through their
    // registered classes.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        rect = static_cast<TpgRectangle *>(scene.CreateElement(TpgRectangle::StaticClass));
        rect->GetName()->SetValue(rect, "Logo box");
        // Model colours are ARGB: opacity 0x80, red 0x10, green 0x20, blue 0x30. The expected
        // values in the tests build on these numbers.
        rect->GetFill()->SetColor(rect, 0x80102030);
        rect->GetStroke()->SetColor(rect, 0xFF405060);

        text = static_cast<TpgText *>(scene.CreateElement(TpgText::StaticClass));
        text->Text()->SetValue(text, "Hello");
        text->GetFontFamily()->SetValue(text, "Arial");
        // A fraction on purpose: the window shows it as 24, and the font chooser is offered 24 as
        // well.
        text->GetFontSize()->SetValue(text, 23.6);
        text->GetFill()->SetColor(text, 0xFF00FF00);
        text->GetStroke()->SetKind(text, pkNone);

        // Added after the elements are filled in, so the setup's own changes are not noted. The
        // key is the fixture, and TearDown removes the listener by the same key.
        listener = scene.Listeners().AddListener(this);
        listener->OnAfterChange = [this](TpgScene *, int32_t id, int32_t, TpgChangeKind kind) {
            if (kind == TpgChangeKind::PropUpdate)
                updated.push_back(id);
        };
        window.SetScene(&scene);
    }

    // Members are destroyed in reverse order, so updated is gone before scene. The listener writes
    // to updated and must be off the scene by then.
    void TearDown() override { scene.Listeners().RemoveListener(this); }

    TpgScene scene;
    TpgRectangle *rect = nullptr;
    TpgText *text = nullptr;
    TpgSceneListener *listener = nullptr;
    std::vector<int32_t> updated;
    // Declared after scene, so the window is destroyed while its scene still exists.
    TfrShapeInfo window;
};

} // namespace

TEST_F(ShapeInfo, ShowsARectanglesPaints)
{
    // Needed for the isVisible() checks, which are false for children of a window that is not
    // shown.
    window.show();
    EXPECT_EQ(window.Title(), QString());
    window.SetElement(rect->Id());
    EXPECT_EQ(window.Title(), QStringLiteral("Rectangle"));
    EXPECT_EQ(window.lbShapeId->text(), QString::number(rect->Id()));
    EXPECT_EQ(window.lbShapeName->text(), QStringLiteral("Logo box"));
    EXPECT_EQ(window.frFillColor->SelectColor32(), 0x80102030u);
    EXPECT_EQ(window.frStrokeColor->SelectColor32(), 0xFF405060u);
    EXPECT_TRUE(window.frFillColor->isVisible());
    EXPECT_TRUE(window.frStrokeColor->isVisible());
    EXPECT_FALSE(window.frFillColor->btnPick->isVisible());
    EXPECT_FALSE(window.TextPropertyBox->isVisible());
    EXPECT_EQ(window.frFillColor->Title(), QStringLiteral("Fill Color:"));
}

TEST_F(ShapeInfo, TextShowsItsSettingsAndARectangleAfterItHidesThem)
{
    window.show();
    window.SetElement(text->Id());
    EXPECT_EQ(window.Title(), QStringLiteral("Text"));
    EXPECT_TRUE(window.TextPropertyBox->isVisible());
    EXPECT_EQ(window.Txt->text(), QStringLiteral("Hello"));
    EXPECT_EQ(window.FontName->text(), QStringLiteral("Arial"));
    EXPECT_EQ(window.FontSize->text(), QStringLiteral("24"));
    EXPECT_EQ(window.frFillColor->Title(), QStringLiteral("Text Fill Color:"));
    // No stroke paint: no stroke chooser.
    EXPECT_FALSE(window.frStrokeColor->isVisible());
    SaveToolShot(window, QStringLiteral("shapeinfo"));

    // Going from text to rectangle must undo what the text changed: the title of the fill chooser,
    // the text box and the hidden stroke chooser.
    window.SetElement(rect->Id());
    EXPECT_EQ(window.frFillColor->Title(), QStringLiteral("Fill Color:"));
    EXPECT_FALSE(window.TextPropertyBox->isVisible());
    EXPECT_TRUE(window.frStrokeColor->isVisible());

    // Id 0 stands for no element and empties the title.
    window.SetElement(0);
    EXPECT_EQ(window.Title(), QString());
}

TEST_F(ShapeInfo, ChooserChangesReachTheSceneThroughTheModel)
{
    window.SetElement(rect->Id());
    updated.clear();

    // Only the top byte changes: 0x80102030 becomes 0x20102030.
    window.frFillColor->tbOpacity->setValue(0x20);
    EXPECT_EQ(rect->GetFill()->GetColor(), 0x20102030u);
    // One step down from 0xFF gives 0xFE, with the colour bytes kept.
    window.frStrokeColor->udOpacityDown->click();
    EXPECT_EQ(rect->GetStroke()->GetColor(), 0xFE405060u);
    // The chooser speaks 0x00BBGGRR, so 0x0000FF is red. Together with the opacity 0x20 left from
    // the slider, the model gets 0x20FF0000.
    window.frFillColor->ChooseColor = [](uint32_t) { return std::optional<uint32_t>(0x0000FF); };
    window.frFillColor->btnSelect->click();
    EXPECT_EQ(rect->GetFill()->GetColor(), 0x20FF0000u);
    // Three user actions make three updates, each under the id of the rectangle that owns the
    // paint.
    EXPECT_EQ(updated, (std::vector<int32_t> { rect->Id(), rect->Id(), rect->Id() }));

    // Showing another element writes nothing.
    updated.clear();
    // The choosers are refilled with the text's colours here. If that counted as a user change,
    // the window would write while it only shows.
    window.SetElement(text->Id());
    EXPECT_TRUE(updated.empty());
}

TEST_F(ShapeInfo, ForgetsTheElementWithTheSceneAndOnceItIsFreed)
{
    window.SetElement(rect->Id());
    // Kept before the delete, as the element can no longer be asked for its id afterwards.
    const int32_t id = rect->Id();
    delete rect;
    rect = nullptr;
    // The element is gone: a chooser change writes nowhere and does not crash.
    window.frFillColor->tbOpacity->setValue(3);
    EXPECT_EQ(scene.FindElement(id), nullptr);

    TpgScene other;
    window.SetScene(&other);
    EXPECT_EQ(window.ElementId(), 0);
    EXPECT_EQ(window.Title(), QString());
}

TEST_F(ShapeInfo, TextAndFontGoToTheSelectedTextAndItsFrame)
{
    TpgSceneEditor editor;
    editor.SetCanvas(std::make_unique<TpgBitmapCanvas>());
    editor.SetScene(&scene);
    // The selection supplies the selector whose frame is measured below, so the text must be
    // selected before Item(0) is read.
    editor.Select(text->Id());
    window.SetEditor(&editor);
    window.SetElement(text->Id());
    TpgSelector *selector = editor.Selection().Item(0);
    const double narrow = selector->Box().width();

    window.Txt->setText(QStringLiteral("Hello, wide world"));
    // QLineEdit emits neither textEdited nor editingFinished for setText, so the change is handed
    // on by a direct call.
    window.TxtChange();
    EXPECT_EQ(text->Text()->GetValue(), "Hello, wide world");
    EXPECT_GT(selector->Box().width(), narrow) << "the frame is rebuilt for the longer text";

    QFont offered;
    window.ChooseFont = [&](const QFont &initial) {
        offered = initial;
        QFont chosen(QStringLiteral("Courier"));
        chosen.setPointSize(40);
        return std::optional<QFont>(chosen);
    };
    // Measured after the text change, so the growth checked at the end comes from the font alone,
    // from 23.6 to 40.
    const double before = selector->Box().height();
    window.btnSelectFont->click();
    EXPECT_EQ(offered.family(), QStringLiteral("Arial"));
    EXPECT_EQ(offered.pointSize(), 24);
    EXPECT_EQ(window.FontName->text(), QStringLiteral("Courier"));
    EXPECT_EQ(window.FontSize->text(), QStringLiteral("40"));
    EXPECT_EQ(text->GetFontFamily()->GetValue(), "Courier");
    EXPECT_DOUBLE_EQ(text->GetFontSize()->GetValue(), 40.0);
    EXPECT_GT(selector->Box().height(), before);

    // Cancelled: nothing changes.
    window.ChooseFont = [](const QFont &) { return std::optional<QFont>(); };
    // An empty result leaves the family chosen before, Courier.
    window.btnSelectFont->click();
    EXPECT_EQ(text->GetFontFamily()->GetValue(), "Courier");
}
