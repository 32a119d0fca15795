// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/win1252validator.h"

#include "tests/client/support/win1252fieldcases.h"

#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The shared table through each kind of field, a line edit also with a short limit.
TEST(Win1252Rule, KeepsEachKindOfField)
{
    for (const int limit : { 32767, 10 }) {
        SCOPED_TRACE(limit);
        QLineEdit field;
        field.setMaxLength(limit);
        KeepWin1252(&field);
        ExpectWin1252Field(&field);
        EXPECT_EQ(field.maxLength(), limit);
    }
    QPlainTextEdit plain;
    KeepWin1252(&plain);
    ExpectWin1252Field(&plain);
    QTextEdit rich;
    KeepWin1252(&rich);
    ExpectWin1252Field(&rich);
}

// A rule the edit held before still judges what is left; put on twice, the rule is one.
TEST(Win1252Rule, KeepsTheEditsOwnRule)
{
    QLineEdit field;
    field.setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), &field));
    KeepWin1252(&field);
    KeepWin1252(&field);
    TypeText(&field, QStringLiteral("5.\u20132.\u2603x5"));
    EXPECT_EQ(field.text(), QStringLiteral("5.25"));
    EXPECT_NE(ShownUncarriedNotice(&field), QString());
}

// An input method's text meets the rule as a key does.
TEST(Win1252Rule, AnInputMethodsTextIsKeptToo)
{
    QLineEdit line;
    QPlainTextEdit plain;
    QTextEdit rich;
    KeepWin1252(&line);
    KeepWin1252(&plain);
    KeepWin1252(&rich);
    for (QWidget *field : std::initializer_list<QWidget *> { &line, &plain, &rich }) {
        SCOPED_TRACE(field->metaObject()->className());
        QInputMethodEvent composing(QStringLiteral("\u4e2d"), {});
        QCoreApplication::sendEvent(field, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("Zo\u00eb \u4e2d\u6587 \u20ac"));
        QCoreApplication::sendEvent(field, &committed);
        const QString text = field->inputMethodQuery(Qt::ImSurroundingText).toString();
        EXPECT_EQ(text, QStringLiteral("Zo\u00eb  \u20ac"));
        EXPECT_TRUE(ShownUncarriedNotice(field).contains(u'\u6587'));
    }
}

// A text the program puts in meets the rule too: what is shown is what would be stored.
TEST(Win1252Rule, ATextSetByTheProgramIsKeptToo)
{
    QLineEdit field;
    KeepWin1252(&field);
    field.setText(QStringLiteral("Dvo\u0159\u00e1k"));
    EXPECT_EQ(field.text(), QStringLiteral("Dvo\u00e1k"));
    QPlainTextEdit memo;
    KeepWin1252(&memo);
    memo.setPlainText(QStringLiteral("Zo\u00eb\n\u2603 \u20ac"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Zo\u00eb\n \u20ac"));
}

// A key a memo refuses leaves no step to undo; what it leaves out of a paste is part of the
// paste: one undo takes back both. Undo and redo go on as before.
TEST(Win1252Rule, AMemoUndoesWhatCameInAsOne)
{
    for (const bool paste : { false, true }) {
        SCOPED_TRACE(paste);
        QPlainTextEdit memo;
        KeepWin1252(&memo);
        TypeText(&memo, QStringLiteral("Zo\u00eb "));
        const QString before = memo.toPlainText();
        if (paste) {
            QGuiApplication::clipboard()->setText(QStringLiteral("\u2603 \u4e2d \u20ac"));
            memo.paste();
        } else {
            TypeText(&memo, QStringLiteral("\u2603"));
        }
        const QString after = memo.toPlainText();
        EXPECT_EQ(after, before + (paste ? QStringLiteral("  \u20ac") : QString()));
        memo.undo();
        EXPECT_EQ(memo.toPlainText(), paste ? before : QString());
        memo.redo();
        EXPECT_EQ(memo.toPlainText(), paste ? after : before);
        EXPECT_TRUE(Win1252Codec::canEncode(memo.toPlainText()));
    }
}

// The notice names each character left out once, a character beyond 65535 whole, and stops
// after a few.
TEST(Win1252Rule, TheNoticeNamesWhatWasLeftOut)
{
    const struct
    {
        const char16_t *left;
        const char16_t *named;
    } cases[] = {
        { u"\u2603", u"\u201c\u2603\u201d" },
        { u"\u0159\u2603\u4e2d\u6587\u2603", u"\u201c\u0159 \u2603 \u4e2d \u6587\u201d" },
        { u"\U0001F600\U0001F600", u"\u201c\U0001F600\u201d" },
        { u"\u0100\u0101\u0102\u0103\u0104\u0105\u0106\u0107\u0108\u0109",
          u"\u201c\u0100 \u0101 \u0102 \u0103 \u0104 \u0105 \u0106 \u0107 \u2026\u201d" },
    };
    for (const auto &c : cases) {
        const QString notice = UncarriedNotice(QString::fromUtf16(c.left));
        EXPECT_TRUE(notice.startsWith(QString::fromUtf16(c.named))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("Windows-1252")));
    }
}

// The notice shows beside the field until the field loses the focus.
TEST(Win1252Rule, TheNoticeGoesWithTheFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    auto *other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    KeepWin1252(field);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 10000));
    TypeText(field, QStringLiteral("a\u2603"));
    EXPECT_EQ(ShownUncarriedNotice(field), UncarriedNotice(QStringLiteral("\u2603")));
    other->setFocus();
    EXPECT_EQ(ShownUncarriedNotice(field), QString());
}

QWidget *noticeOf(QWidget *field)
{
    return field->findChild<QWidget *>(QStringLiteral("win1252Notice"));
}

// A click on the notice at global: press and release given to the notice's window, as the
// window system gives them (X11 sends the release there too, where the hidden notice loses
// it), or both given to the notice itself.
void clickNotice(QWidget *notice, const QPoint &global, bool throughWindow)
{
    const QPoint local = notice->mapFromGlobal(global);
    if (!throughWindow) {
        QTest::mouseClick(notice, Qt::LeftButton, {}, local);
        return;
    }
    QTest::mousePress(notice->windowHandle(), Qt::LeftButton, {}, local);
    QTest::mouseRelease(notice->windowHandle(), Qt::LeftButton, {}, local);
}

// The notice covers what lies below the field but takes none of its clicks: a click on it is
// a whole click on the field or the button under it, which is clicked once and not left down,
// and the notice goes with the field's focus.
TEST(Win1252Rule, TheNoticeLetsClicksThrough)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setSpacing(2);
    auto *field = new QLineEdit;
    auto *below = new QLineEdit;
    auto *send = new QPushButton(QStringLiteral("Send"));
    layout->addWidget(field);
    layout->addWidget(below);
    layout->addWidget(send);
    layout->addStretch();
    KeepWin1252(field);
    window.resize(360, 200);
    window.move(100, 100);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy sent(send, &QPushButton::clicked);

    for (const bool throughWindow : { true, false }) {
        SCOPED_TRACE(throughWindow ? "through the notice's window" : "to the notice");
        for (QWidget *under : std::initializer_list<QWidget *> { below, send }) {
            SCOPED_TRACE(under->metaObject()->className());
            sent.clear();
            field->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 10000));
            TypeText(field, QStringLiteral("\u2603"));
            QWidget *notice = noticeOf(field);
            ASSERT_TRUE(notice && notice->isVisible());
            const QRect covered = notice->frameGeometry().intersected(
                QRect(under->mapToGlobal(QPoint(0, 0)), under->size()));
            ASSERT_FALSE(covered.isEmpty()) << "the notice lies over the widget";

            // A window system that lets the click through gives it to the widget; one that
            // does not (X11 for a tool tip) gives it to the notice, which hands it on.
            EXPECT_TRUE(notice->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
            clickNotice(notice, covered.center(), throughWindow);
            if (under == below) {
                EXPECT_TRUE(below->hasFocus());
            } else {
                EXPECT_EQ(sent.count(), 1);
                EXPECT_FALSE(send->isDown());
            }
            EXPECT_EQ(ShownUncarriedNotice(field), QString());
        }
    }
}

// A click on the notice goes no further than the window system would take it: not to another
// window the notice lies over, nor to a window a modal dialog blocks. A field in a modal dialog
// still hands a click on to a button of the dialog.
TEST(Win1252Rule, TheNoticeHandsAClickOnlyToItsFieldsWindow)
{
    enum class Button { InTheFieldsWindow, InAnotherWindow };
    enum class Modal { None, ElsewhereUp, TheFieldsWindow };
    const struct
    {
        const char *name;
        Button button;
        Modal modal;
        bool clicked;
    } cases[] = {
        { "a neighbouring window", Button::InAnotherWindow, Modal::None, false },
        { "an application-modal dialog up", Button::InTheFieldsWindow, Modal::ElsewhereUp, false },
        { "the field in a modal dialog, the button in the window it blocks",
          Button::InAnotherWindow, Modal::TheFieldsWindow, false },
        { "the field and the button in a modal dialog", Button::InTheFieldsWindow,
          Modal::TheFieldsWindow, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool throughWindow : { true, false }) {
            SCOPED_TRACE(throughWindow ? "through the notice's window" : "to the notice");
            // The field's window holds the field, and the button just below it when it is the
            // window's; another window, under where the notice shows, holds it otherwise.
            QDialog fieldsWindow;
            auto *layout = new QVBoxLayout(&fieldsWindow);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(2);
            auto *field = new QLineEdit;
            field->setFixedWidth(200);
            layout->addWidget(field);
            KeepWin1252(field);
            auto *button = new QPushButton(QStringLiteral("Send"));
            QWidget otherWindow;
            if (c.button == Button::InTheFieldsWindow) {
                layout->addWidget(button);
            } else {
                auto *otherLayout = new QVBoxLayout(&otherWindow);
                otherLayout->setContentsMargins(0, 0, 0, 0);
                otherLayout->addWidget(button);
            }
            QSignalSpy clicked(button, &QPushButton::clicked);
            if (c.modal == Modal::TheFieldsWindow)
                fieldsWindow.setWindowModality(Qt::ApplicationModal);
            fieldsWindow.move(100, 100);
            fieldsWindow.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&fieldsWindow));
            if (c.button == Button::InAnotherWindow) {
                const QPoint below = field->mapToGlobal(QPoint(0, field->height() + 1));
                otherWindow.setGeometry(QRect(below, QSize(400, 80)));
                otherWindow.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
            }
            QDialog elsewhere;
            if (c.modal == Modal::ElsewhereUp) {
                elsewhere.setWindowModality(Qt::ApplicationModal);
                elsewhere.setGeometry(700, 500, 100, 60);
                elsewhere.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
            }

            TypeText(field, QStringLiteral("\u2603"));
            QWidget *notice = noticeOf(field);
            ASSERT_TRUE(notice && notice->isVisible());
            const QRect covered = notice->frameGeometry().intersected(
                QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
            ASSERT_FALSE(covered.isEmpty()) << "the notice lies over the button";
            clickNotice(notice, covered.center(), throughWindow);
            EXPECT_EQ(clicked.count(), c.clicked ? 1 : 0);
            EXPECT_FALSE(button->isDown());
        }
    }
}

// Wherever the field lies, the notice lies wholly on the screen's free area, beside the field:
// below it, above it where the screen ends first.
TEST(Win1252Rule, TheNoticeStaysOnTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *name;
        QRect field;
    } cases[] = {
        { "at the right edge", QRect(room.right() - 99, room.top() + 100, 100, 24) },
        { "past the right edge", QRect(room.right() - 49, room.top() + 100, 200, 24) },
        { "at the bottom", QRect(room.left() + 100, room.bottom() - 23, 200, 24) },
        { "in the bottom right corner", QRect(room.right() - 99, room.bottom() - 23, 100, 24) },
        { "wider than the screen",
          QRect(room.left() - 50, room.top() + 100, room.width() + 100, 24) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit field;
        KeepWin1252(&field);
        field.setGeometry(c.field);
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        TypeText(&field, QStringLiteral("Zo\u00eb \u2603"));
        QWidget *notice = noticeOf(&field);
        ASSERT_TRUE(notice && notice->isVisible());
        const QRect shown = notice->frameGeometry();
        EXPECT_TRUE(room.contains(shown))
            << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
        EXPECT_FALSE(shown.intersects(QRect(field.mapToGlobal(QPoint(0, 0)), field.size())))
            << "the field stays in view";
    }
}

template<class Memo> void expectNoObjectKept(Memo *memo)
{
    SCOPED_TRACE(memo->metaObject()->className());
    KeepWin1252(memo);
    for (const bool drop : { false, true }) {
        SCOPED_TRACE(drop ? "dropped" : "pasted");
        memo->clear();
        win1252fields::hideNotice(memo);
        auto data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("Zo\u00eb\ufffc!"));
        // A rich memo takes the HTML: the picture itself comes in.
        data->setHtml(QStringLiteral("Zo&euml;<img src=\"logo.png\">!"));
        if (drop) {
            // A drop goes where the drag entered.
            QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(memo->viewport(), &enter);
            QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, data.get(), Qt::LeftButton,
                               Qt::NoModifier);
            QCoreApplication::sendEvent(memo->viewport(), &dropped);
            EXPECT_TRUE(dropped.isAccepted());
        } else {
            QGuiApplication::clipboard()->setMimeData(data.release());
            memo->paste();
        }
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zo\u00eb!"));
        EXPECT_TRUE(ShownUncarriedNotice(memo).contains(QChar::ObjectReplacementCharacter));
    }
}

// An object's stand-in (U+FFFC, what a picture or other object leaves in pasted or dropped
// text) cannot be stored either: it is left out of a memo and named in the notice.
TEST(Win1252Rule, AMemoKeepsNoObjectPastedOrDropped)
{
    QPlainTextEdit plain;
    expectNoObjectKept(&plain);
    QTextEdit rich;
    expectNoObjectKept(&rich);
}

// A name edited in a view's cell keeps the rule; the view's own delegate still opens the editor,
// also one set after the rule.
TEST(Win1252Rule, ACellEditedInPlaceKeepsTheRule)
{
    class NamingDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
        {
            QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
            editor->setObjectName(QStringLiteral("own"));
            return editor;
        }
    };
    QListWidget list;
    auto *item = new QListWidgetItem(QStringLiteral("Clients"), &list);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    KeepWin1252Editing(&list);
    list.setItemDelegate(new NamingDelegate(&list));
    for (int edit = 0; edit < 2; ++edit) {
        list.editItem(item);
        auto *editor = list.viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), QStringLiteral("own"));
        ExpectWin1252Field(editor);
        Q_EMIT list.itemDelegate()->closeEditor(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On a whole form: every line edit and memo, but the spin boxes' own edits.
TEST(Win1252Rule, AFormKeepsEachTextField)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *line = new QLineEdit;
    auto *combo = new QComboBox;
    combo->setEditable(true);
    auto *spin = new QSpinBox;
    auto *plain = new QPlainTextEdit;
    auto *rich = new QTextEdit;
    for (QWidget *w : std::initializer_list<QWidget *> { line, combo, spin, plain, rich })
        layout->addWidget(w);
    KeepWin1252Texts(&form);
    KeepWin1252Texts(&form);
    for (QLineEdit *edit : { line, combo->lineEdit() }) {
        auto *rule = qobject_cast<const Win1252Validator *>(edit->validator());
        ASSERT_TRUE(rule);
    }
    EXPECT_FALSE(qobject_cast<const Win1252Validator *>(spin->findChild<QLineEdit *>()->validator()));
    ExpectWin1252Field(line);
    ExpectWin1252Field(combo->lineEdit());
    ExpectWin1252Field(plain);
    ExpectWin1252Field(rich);
}

} // namespace
