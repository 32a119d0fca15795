// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/typinglimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Puts text in at the memo's cursor as typing or a paste does.
void typeInto(QPlainTextEdit &memo, const QString &text)
{
    memo.insertPlainText(text);
}

void putCursor(QPlainTextEdit &memo, int position)
{
    // textCursor returns a copy; moving it has no effect on the memo until it is set back.
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(position);
    memo.setTextCursor(cursor);
}

TEST(TypingLimit, AMemoCountsLineBreaksTwiceAndCutsOnlyWhatCameIn)
{
    struct Case
    {
        const char *what;
        QString before;
        int cursor; // -1: at the end
        QString typed;
        QString after;
    };
    // With a break counting two, "abcd" and "efg\nhi" make 4 + 3 + 2 + 2 = 11, so the "i" goes.
    // After nine letters a break would make 11, and the "x" behind it goes as well, though it
    // alone would fit: what came in is cut from its end.
    const Case cases[] = {
        { "fits exactly", u"abcd"_s, -1, u"ef\ngh"_s, u"abcdef\ngh"_s },
        { "a break counts two", u"abcd"_s, -1, u"efg\nhi"_s, u"abcdefg\nh"_s },
        { "a break that does not fit", u"abcdefghi"_s, -1, u"\nx"_s, u"abcdefghi"_s },
        { "a full memo takes nothing", u"abcd\nefgh"_s, -1, u"x"_s, u"abcd\nefgh"_s },
        { "a paste in the middle keeps the end", u"abcdefgh"_s, 4, u"XYZ"_s, u"abcdXYefgh"_s },
        { "a paste over a repeated letter", u"aaaaaaaa"_s, 0, u"aaa"_s, u"aaaaaaaaaa"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit memo;
        // The limit is set first, so it also watches setPlainText; each starting text is within 10
        // and passes whole.
        LimitTyping(&memo, 10);
        memo.setPlainText(c.before);
        putCursor(memo, c.cursor < 0 ? int(c.before.size()) : c.cursor);
        typeInto(memo, c.typed);
        EXPECT_EQ(memo.toPlainText(), c.after);
        EXPECT_LE(MemoLength(memo.toPlainText()), 10);
    }
}

// Undo never brings back what did not fit.
TEST(TypingLimit, ACutLeavesNothingToUndo)
{
    QPlainTextEdit memo;
    LimitTyping(&memo, 6);
    memo.setPlainText(u"abc"_s);
    memo.moveCursor(QTextCursor::End);
    typeInto(memo, u"d"_s);
    EXPECT_TRUE(memo.document()->isUndoAvailable());
    // Four letters and four more make 8 against a limit of 6, so "gh" is cut.
    typeInto(memo, u"efgh"_s);
    EXPECT_EQ(memo.toPlainText(), u"abcdef"_s);
    // The cut empties the whole history, the earlier step for "d" included.
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), u"abcdef"_s);
    // Editing after a cut can be undone as usual: the "f" deleted here comes back.
    memo.textCursor().deletePreviousChar();
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), u"abcdef"_s);
}

TEST(TypingLimit, ATextSetWholeStaysAndMayShrinkButNotGrow)
{
    QPlainTextEdit memo;
    LimitTyping(&memo, 5);
    // This counts 3 + 2 + 5 = 10, twice the limit, yet stays because it was set whole.
    SetTextWhole(&memo, u"abc\ndefgh"_s);
    EXPECT_EQ(memo.toPlainText(), u"abc\ndefgh"_s);
    typeInto(memo, u"x"_s);
    EXPECT_EQ(memo.toPlainText(), u"abc\ndefgh"_s);
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    cursor.deletePreviousChar();
    cursor.movePosition(QTextCursor::Start);
    cursor.deleteChar();
    // Deleting at either end is allowed, but 2 + 2 + 4 = 8 is still above 5, so the room it frees
    // cannot be typed into.
    EXPECT_EQ(memo.toPlainText(), u"bc\ndefg"_s);
    putCursor(memo, 0);
    typeInto(memo, u"xy"_s);
    EXPECT_EQ(memo.toPlainText(), u"bc\ndefg"_s);
    // An ordinary text within the limit ends the exception: 5 counts again, and "w" is cut.
    memo.setPlainText(u"bc"_s);
    memo.moveCursor(QTextCursor::End);
    typeInto(memo, u"xyzw"_s);
    EXPECT_EQ(memo.toPlainText(), u"bcxyz"_s);

    QLineEdit edit;
    LimitTyping(&edit, 5);
    SetTextWhole(&edit, u"abcdefgh"_s);
    EXPECT_EQ(edit.text(), u"abcdefgh"_s);
    // Key clicks pass through the line edit's own input handling, where a maximum length would
    // apply.
    QTest::keyClicks(&edit, u"x"_s);
    EXPECT_EQ(edit.text(), u"abcdefgh"_s);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.cursorPosition(), 0);
    // Seven letters are left, still more than 5, so nothing goes in, and nothing at the end is
    // pushed out.
    QTest::keyClicks(&edit, u"xy"_s);
    EXPECT_EQ(edit.text(), u"bcdefgh"_s);
    // Once emptied, the field is back to the plain limit of 5.
    edit.clear();
    QTest::keyClicks(&edit, u"1234567"_s);
    EXPECT_EQ(edit.text(), u"12345"_s);
}

} // namespace
