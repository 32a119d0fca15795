// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/insertatcaret.h"

#include "client/base/searchterms.h"
#include "client/search/criteria/searchformstate.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = CaretEdit::Outcome;

// One row of the editing table: the box and caret before the call, the text to insert and the two
// mode flags, then the expected outcome, text and caret. With replaceTerm false the text goes in
// as it is, as the operator buttons need. fromList separates a double click (true) from the Enter
// key (false), which moves on when the term is already complete.
struct InsertCase
{
    const char *name;
    const char *box;
    int caret;
    const char *text;
    bool replaceTerm;
    bool fromList;
    Outcome outcome;
    const char *result;
    int resultCaret;
};

TEST(SearchPickListInsert, EditingTable)
{
    // The box limit in these rows is 20. "red OR blue" puts the caret at 3 + 4 + 4 = 11. "red OR
    // strawberry yogurt" would need 3 + 4 + 17 = 24 and is refused with the caret unmoved.
    // "strawberry yogurt pie" has 21 characters, too many even with "re" taken out; the text is
    // then unchanged, but the caret is left at 0, where the term began.
    const std::vector<InsertCase> cases = {
        { "double click after a complete word adds OR", "red", 3, "blue", true, true,
          Outcome::Inserted, "red OR blue", 11 },
        { "a partly typed word is replaced", "re", 2, "red", true, true, Outcome::Inserted, "red",
          3 },
        { "Enter on a complete word moves on", "red", 3, "red", true, false, Outcome::MovedOn,
          "red", 3 },
        { "Enter on a partly typed word takes the list's word", "re", 2, "red", true, false,
          Outcome::Inserted, "red", 3 },
        { "caret inside a partly typed word", "pe AND red", 1, "pen", true, true, Outcome::Inserted,
          "pen AND red", 3 },
        { "a complete word before the end is replaced", "red AND blue", 3, "green", true, true,
          Outcome::Inserted, "green AND blue", 5 },
        { "the same word takes the list's spelling", "RED", 3, "red", true, true, Outcome::Inserted,
          "red", 3 },
        { "a term inside parentheses", "(red", 4, "blue", true, true, Outcome::Inserted,
          "(red OR blue", 12 },
        { "an empty box takes the word", "", 0, "red", true, true, Outcome::Inserted, "red", 3 },
        { "after an operator", "red AND ", 8, "blue", true, true, Outcome::Inserted, "red AND blue",
          12 },
        { "a wildcard term is complete without asking", "red*", 4, "redwood", true, false,
          Outcome::MovedOn, "red*", 4 },
        { "AND button", "red", 3, " AND ", false, true, Outcome::Inserted, "red AND ", 8 },
        { "NOT button at the start", "red", 0, " NOT ", false, true, Outcome::Inserted, " NOT red",
          5 },
        { "wildcard button", "red", 3, "* ", false, true, Outcome::Inserted, "red* ", 5 },
        { "too long after OR", "red", 3, "strawberry yogurt", true, true, Outcome::TooLong, "red",
          3 },
        { "too long after the term went", "re", 2, "strawberry yogurt pie", true, true,
          Outcome::TooLong, "re", 0 },
    };
    // Words outside this list, such as "re" and "pe", count as partly typed and are replaced
    // rather than joined with OR.
    const QStringList known = { QStringLiteral("red"), QStringLiteral("blue"),
                                QStringLiteral("green"), QStringLiteral("pen") };
    for (const InsertCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        // Records each word it is asked about, so the end of the loop can tell whether a lookup
        // took place.
        const KnownWordQuery ask = [&](const QString &word) {
            asked.append(word);
            return known.contains(word, Qt::CaseInsensitive);
        };
        const CaretEdit edit
            = InsertAtCaret(QString::fromLatin1(c.box), c.caret, QString::fromLatin1(c.text),
                            c.replaceTerm, c.fromList, 20, ask);
        EXPECT_EQ(edit.outcome, c.outcome);
        EXPECT_EQ(edit.text, QString::fromLatin1(c.result));
        EXPECT_EQ(edit.caret, c.resultCaret);
        // The server is asked only about a term that is there and not a wildcard.
        if (!c.replaceTerm || QString::fromLatin1(c.box).endsWith(u'*') || !*c.box) {
            EXPECT_TRUE(asked.isEmpty());
        }
    }
}

TEST(SearchPickListInsert, KeywordBoxLimit)
{
    // The box holds 495 + 4 = 499 characters. Adding " OR " would make 503, which is refused with
    // the text unchanged, while one more letter makes exactly 500 and is accepted.
    const QString box = QString(495, u'x') + QStringLiteral(" AND");
    const auto never = [](const QString &) { return false; };
    const CaretEdit full = InsertAtCaret(box, int(box.size()), QStringLiteral(" OR "), false, true,
                                         SearchFieldMaxLength::EntKey, never);
    EXPECT_EQ(full.outcome, Outcome::TooLong);
    EXPECT_EQ(full.text, box);
    const CaretEdit fits = InsertAtCaret(box, int(box.size()), QStringLiteral("y"), false, true,
                                         SearchFieldMaxLength::EntKey, never);
    EXPECT_EQ(fits.outcome, Outcome::Inserted);
    EXPECT_EQ(fits.text.size(), 500);
}

TEST(SearchPickListInsert, KnownWords)
{
    int asks = 0;
    const KnownWordQuery ask = [&](const QString &word) {
        ++asks;
        return word == QStringLiteral("red");
    };
    // The blanks are taken off before the query, which compares with "red" exactly.
    EXPECT_TRUE(IsKnownPickWord(QStringLiteral(" red "), ask));
    EXPECT_FALSE(IsKnownPickWord(QStringLiteral("re"), ask));
    EXPECT_EQ(asks, 2);
    // A wildcard counts as known and a blank word as unknown, both without a query, so the count
    // stays at 2.
    EXPECT_TRUE(IsKnownPickWord(QStringLiteral("re* "), ask));
    EXPECT_FALSE(IsKnownPickWord(QStringLiteral("  "), ask));
    EXPECT_EQ(asks, 2);
}

// The pick list follows the term at the caret: a wildcard term keeps its '*', which marks the
// wildcard selection.
TEST(SearchPickListInsert, TermAtCaretForThePickList)
{
    struct Case
    {
        const char *box;
        int caret;
        const char *term;
    };
    // The caret may stand anywhere in a term: at 2 in "mug AND re" it is inside "mug", and the
    // whole word is returned. An opening parenthesis and the operators are not part of a term.
    const Case cases[] = {
        { "red*", 4, "red*" },
        { "mug AND red*", 12, "red*" },
        { "mug AND re", 2, "mug" },
        { "(red OR bl", 10, "bl" },
    };
    for (const Case &c : cases) {
        // The function gets a variable of its own for the caret, so the check below can show that
        // it comes back unchanged when the last argument is false.
        int caret = c.caret;
        EXPECT_EQ(GetSearchTermAtCaret(QString::fromLatin1(c.box), caret, false),
                  QString::fromLatin1(c.term))
            << c.box;
        EXPECT_EQ(caret, c.caret);
    }
}

} // namespace
