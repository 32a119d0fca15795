// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/memotext.h"

#include "tests/client/support/win1252fieldcases.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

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

} // namespace
