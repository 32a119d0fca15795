// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A text's size as a first-time user meets it: added on a large photo shown whole, grown with
// its size handle, typed into the Size box, and shown there after a reselect.
#include "studio/ui/mainwindow/formmain.h"

#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/ui/sceneview/tpgrulerwindow.h"
#include "studio/ui/sceneview/tpgscrollboxview.h"
#include "studio/ui/tools/frameshapeinfo.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/editor/tpgselecthandles.h"
#include "tests/support/fakeprompts.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace studio;

namespace {

class StudioTextSize : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterModelClasses();
        RegisterRasterFormats();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString photo = m_dir.filePath(QStringLiteral("photo.png"));
        QImage image(2000, 1500, QImage::Format_RGB32);
        image.fill(qRgb(200, 200, 200));
        ASSERT_TRUE(image.save(photo));
        TfrmMain::Options options;
        options.Arguments = { photo };
        options.DataFolder = m_dir.filePath(QStringLiteral("data"));
        options.HandOverFolder = m_dir.filePath(QStringLiteral("handover/"));
        window = std::make_unique<TfrmMain>(options);
        window->resize(1000, 700);
        window->show();
        editor = window->Editor();
        // Shown whole once the view has its size.
        QTRY_VERIFY_WITH_TIMEOUT(editor->Scale() < 0.5, 30000);
    }

    QWidget *viewport() const { return window->RulerWindow()->SceneView()->viewport(); }

    void mouse(QEvent::Type type, const QPointF &at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void click(const QPointF &at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Pressed at from, moved by delta in steps of a pixel or two as a hand moves, released.
    // The drag begins at the first move: gives the distance dragged from there.
    QPointF drag(const QPointF &from, const QPointF &delta)
    {
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        constexpr int steps = 20;
        for (int step = 1; step <= steps; ++step)
            mouse(QEvent::MouseMove, from + delta * step / steps, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + delta, Qt::LeftButton, Qt::NoButton);
        return delta * (steps - 1) / steps;
    }

    TpgText *selectedText() const
    {
        if (editor->Selection().IsEmpty())
            return nullptr;
        return dynamic_cast<TpgText *>(editor->Selection().Item(0)->Element());
    }
    // The device position of the selected text's anchor and of its size handle.
    QPointF handleAt(bool sizeHandle) const
    {
        const TpgSelector *selector = editor->Selection().Item(0);
        for (int i = 0; i < selector->HandleCount(); ++i) {
            TpgHandle *handle = selector->Handle(i);
            const auto *move = dynamic_cast<TpgMoveHandle *>(handle);
            const bool isSize = move && move->PropY == TpgPropId::FontSize;
            if (isSize == sizeHandle && (sizeHandle || dynamic_cast<TpgInsertHandle *>(handle)))
                return editor->DocToDevice(handle->DocPos);
        }
        ADD_FAILURE() << "no such handle";
        return {};
    }
    QString sizeBox() const { return window->ShapeInfoFrame->FontSize->text(); }
    // Replaces the Size box's text key by key and presses Enter.
    void typeSize(const QString &typed)
    {
        QLineEdit *box = window->ShapeInfoFrame->FontSize;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTemporaryDir m_dir;
    FakePrompts m_prompts;
    std::unique_ptr<TfrmMain> window;
    TpgSceneEditor *editor = nullptr;
};

TEST_F(StudioTextSize, HandleAndSizeBoxChangeTheSizeAndTheBoxFollows)
{
    window->acAddText->trigger();
    const QPointF place(viewport()->width() / 2.0, viewport()->height() / 2.0);
    click(place);
    TpgText *text = selectedText();
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->GetFontSize()->GetValue(), 14.0);
    EXPECT_EQ(sizeBox(), QStringLiteral("14"));

    // The text shows a few pixels high; its size handle stays a handle's reach above it.
    const double scale = editor->Scale();
    const QPointF anchor = handleAt(false);
    const QPointF sizeHandle = handleAt(true);
    EXPECT_GE(anchor.y() - sizeHandle.y(), 16.0);

    // Dragged up on the screen: the text grows by as much, and the box says so.
    const QPointF dragged = drag(sizeHandle, QPointF(0, -40));
    EXPECT_NEAR(text->GetFontSize()->GetValue(), 14.0 - dragged.y() / scale, 0.5 / scale);
    EXPECT_EQ(sizeBox(), QString::number(std::lround(text->GetFontSize()->GetValue())));
    const QString afterDrag = sizeBox();

    // Deselected and selected again: the box still shows the new size.
    editor->ClearSelection();
    editor->Select(text->Id());
    EXPECT_EQ(sizeBox(), afterDrag);

    // A size typed into the box goes to the text; one that is no size is put back.
    const struct
    {
        const char *typed;
        double size;
        const char *shown;
    } typings[] = {
        { "48", 48.0, "48" }, { "0", 48.0, "48" }, { "", 48.0, "48" }, { "120", 120.0, "120" }
    };
    for (const auto &typing : typings) {
        SCOPED_TRACE(typing.typed);
        typeSize(QString::fromLatin1(typing.typed));
        EXPECT_DOUBLE_EQ(text->GetFontSize()->GetValue(), typing.size);
        EXPECT_EQ(sizeBox(), QString::fromLatin1(typing.shown));
    }
    // The frame follows the typed size.
    const QPointF grownAnchor = handleAt(false);
    EXPECT_NEAR(grownAnchor.y() - handleAt(true).y(), std::max(120.0 * scale, 20.0), 1.0);
}

// A picture loaded after sizes were typed starts afresh: a new text shows its own size, also
// when it takes the id of the text that was selected before.
TEST_F(StudioTextSize, ANewTextAfterLoadImageShowsItsOwnSize)
{
    const QPointF place(viewport()->width() / 2.0, viewport()->height() / 2.0);
    window->acAddText->trigger();
    click(place);
    ASSERT_NE(selectedText(), nullptr);
    const int32_t firstId = selectedText()->Id();
    typeSize(QStringLiteral("48"));
    typeSize(QStringLiteral("0"));
    ASSERT_EQ(sizeBox(), QStringLiteral("48"));

    m_prompts.replies.enqueue(Prompts::Reply::No); // the project need not be saved
    m_prompts.fileNames.enqueue(m_dir.filePath(QStringLiteral("photo.png")));
    window->acLoadImage->trigger();
    ASSERT_TRUE(m_prompts.fileNames.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(editor->Scale() < 0.5, 30000);

    window->acAddText->trigger();
    click(place);
    TpgText *text = selectedText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Id(), firstId) << "the case this guards: the new text reuses the id";
    EXPECT_DOUBLE_EQ(text->GetFontSize()->GetValue(), 14.0);
    EXPECT_EQ(sizeBox(), QStringLiteral("14"));
}

// After a zoom the size handle is laid out for the new scale: at 100 % the text is larger than
// a handle's reach and the handle sits on its top.
TEST_F(StudioTextSize, SizeHandleFollowsTheZoom)
{
    window->acAddText->trigger();
    click(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
    TpgText *text = selectedText();
    ASSERT_NE(text, nullptr);
    typeSize(QStringLiteral("60"));
    ASSERT_DOUBLE_EQ(text->GetFontSize()->GetValue(), 60.0);
    EXPECT_NEAR(handleAt(false).y() - handleAt(true).y(), std::max(60.0 * editor->Scale(), 20.0),
                0.5);

    editor->Zoom100();
    QTRY_VERIFY_WITH_TIMEOUT(editor->Selection().Item(0)->ViewScale() == editor->Scale(), 30000);
    EXPECT_NEAR(handleAt(false).y() - handleAt(true).y(), 60.0, 0.5);
}

} // namespace
