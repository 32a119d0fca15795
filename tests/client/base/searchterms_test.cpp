// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/searchterms.h"

#include <gtest/gtest.h>

namespace {

// Checks how a search text is split into terms around the caret, and the helpers for its
// parentheses. AND, OR and NOT in either case, a leading '-' and parentheses bound a term, while a
// blank or a hyphen inside one belongs to it. Each case runs twice, first leaving the caret alone
// and then moving it to the end of the term found.
TEST(SearchHistoryTerms, GetSearchTermAtCaret)
{
    struct Case
    {
        const char *text;
        int caret;
        const char *term;
        int termEnd;
    };
    const Case cases[] = {
        { "", 0, "", 0 },
        { "red AND blue", 12, "blue", 12 },
        { "red AND blue", 2, "red", 3 },
        { "red AND blue", 0, "red", 3 },
        { "red AND blue", 8, "blue", 12 },
        { "red and blue", 12, "blue", 12 },
        { "red and blue", 1, "red", 3 },
        { "(red OR blue)", 4, "red", 4 },
        { "(red OR blue)", 12, "blue", 12 },
        { "-red", 4, "red", 4 },
        { "-red", 0, "", 0 },
        { "NOT red", 7, "red", 7 },
        { "Not red", 7, "red", 7 },
        { "pen -red", 8, "red", 8 },
        { "pen not red", 2, "pen", 3 },
        // Inside an operator the scan starts after its leading blank.
        { "pen not red", 5, "red", 11 },
        { "pen NOT red", 11, "red", 11 },
        { "blue pen OR red", 3, "blue pen", 8 },
        { "((blue pen) OR red)", 5, "blue pen", 10 },
        { "mug-red", 7, "mug-red", 7 },
        // A caret beyond the text counts as its end.
        { "cap", 99, "cap", 3 },
        { "cap", -5, "cap", 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" caret " << c.caret);
        const QString text = QString::fromLatin1(c.text);
        // The function takes the caret by reference, so it gets a copy and c.caret stays to
        // compare with.
        int caret = c.caret;
        EXPECT_EQ(GetSearchTermAtCaret(text, caret, false), QLatin1String(c.term));
        EXPECT_EQ(caret, c.caret);
        EXPECT_EQ(GetSearchTermAtCaret(text, caret, true), QLatin1String(c.term));
        EXPECT_EQ(caret, c.termEnd);
    }
}

TEST(SearchHistoryTerms, Parentheses)
{
    EXPECT_TRUE(ParenthesesBalanced(QStringLiteral("(a OR b) AND (c)")));
    // Only the numbers of opening and closing parentheses are compared, not their order.
    EXPECT_TRUE(ParenthesesBalanced(QStringLiteral(")(")));
    EXPECT_TRUE(ParenthesesBalanced(QString()));
    EXPECT_FALSE(ParenthesesBalanced(QStringLiteral("((a)")));
    EXPECT_EQ(StripParentheses(QStringLiteral("((a) OR b)")), QStringLiteral("a OR b"));
}

} // namespace
