// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/memotext.h"

#include "tests/client/support/win1252fieldcases.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A memo reads back each character as it was set or typed, a no-break space too (plain text
// would give a blank); each kind of line break reads as '\n'.
template<class Memo> void expectMemoText()
{
    Memo memo;
    SCOPED_TRACE(memo.metaObject()->className());
    const QString stored = QStringLiteral("one\u00a0two\n\nthree\u00a0\u20ac ");
    memo.setPlainText(stored);
    EXPECT_EQ(MemoText(&memo), stored);

    memo.clear();
    TypeText(&memo, QStringLiteral("one\u00a0two"));
    QTest::keyClick(&memo, Qt::Key_Return);
    TypeText(&memo, QStringLiteral("three"));
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier); // a line break within the paragraph
    TypeText(&memo, QStringLiteral("four"));
    EXPECT_EQ(MemoText(&memo), QStringLiteral("one\u00a0two\nthree\nfour"));
}

TEST(MemoText, ReadsBackWhatWasSetOrTyped)
{
    expectMemoText<QPlainTextEdit>();
    expectMemoText<QTextEdit>();
}

// A stored memo shows each of its line breaks (CR LF, a lone LF, a lone CR) as one break, and
// left alone comes back byte for byte; once edited, it comes back with the CR LF breaks the
// store writes, one for each break it showed.
TEST(StoredMemo, GivesBackWhatWasStoredUntilEdited)
{
    const struct
    {
        const char *what;
        QString stored;
        QString shown;
        QString typed; // at the end; none: left alone
        QString text;
    } cases[] = {
        { "CR LF", u"one\u00a0two\r\nthree"_s, u"one\u00a0two\nthree"_s, {},
          u"one\u00a0two\r\nthree"_s },
        { "lone LF", u"one\ntwo\n"_s, u"one\ntwo\n"_s, {}, u"one\ntwo\n"_s },
        { "lone CR", u"four\rfive"_s, u"four\nfive"_s, {}, u"four\rfive"_s },
        { "a lone CR before CR LF", u"one\r\r\ntwo\n\rthree"_s, u"one\n\ntwo\n\nthree"_s, {},
          u"one\r\r\ntwo\n\rthree"_s },
        { "edited", u"one\ntwo\rthree"_s, u"one\ntwo\nthree"_s, u"!"_s,
          u"one\r\ntwo\r\nthree!"_s },
        { "edited, a lone CR before CR LF", u"one\r\r\ntwo"_s, u"one\n\ntwo"_s, u"!"_s,
          u"one\r\n\r\ntwo!"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit memo;
        StoredMemo stored;
        stored.show(&memo, c.stored);
        EXPECT_EQ(MemoText(&memo), c.shown);
        EXPECT_EQ(memo.document()->blockCount(), c.shown.count(u'\n') + 1);
        if (!c.typed.isEmpty()) {
            memo.moveCursor(QTextCursor::End);
            TypeText(&memo, c.typed);
        }
        EXPECT_EQ(stored.text(&memo), c.text);
    }
}

} // namespace
