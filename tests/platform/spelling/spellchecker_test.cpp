// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/spellchecker.h"

#include "tests/platform/spelling/fakedictionary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using spelling::SpellChecker;
using spelling::SpellingOptions;
using spelling::SpellingProblem;
using spelling::SpellingProblemKind;

namespace {

// Checks how the spelling checker turns a text and a set of options into a list of problems, using
// an in-memory dictionary of fourteen words instead of an installed one. A parameterised table
// scans one short text per option setting and compares the problems, rendered as a compact string,
// with the expected one. Separate tests cover what a checker keeps between calls: added and
// ignored words, and answers already fetched from the dictionary. The rest cover stepping through
// problems one at a time, over-long words, a checker with no dictionary, and unusual Unicode
// input.
std::shared_ptr<FakeDictionary> Words()
{
    // "don't" is listed with the straight apostrophe only, so the form with U+2019 in the table
    // below has to be matched to it.
    return std::make_shared<FakeDictionary>(QStringList {
            u"the"_s, u"price"_s, u"includes"_s, u"a"_s, u"setup"_s, u"charge"_s, u"is"_s,
            u"see"_s, u"or"_s, u"per"_s, u"color"_s, u"don't"_s, u"item"_s, u"total"_s });
}

// The problems as "word:kind" (M misspelt, R repeated, D double capital), comma separated.
QString Render(const QString &text, const QList<SpellingProblem> &problems)
{
    QStringList parts;
    // The kind is used as an index into "MRD", so the letters must follow the order of the
    // enumerators. In "the prise is a charge" the problem with start 4 and length 5 becomes
    // "prise:M".
    for (const SpellingProblem &p : problems)
        parts << text.mid(p.start, p.length) + u':'
                        + u"MRD"_s.at(int(p.kind));
    return parts.join(u',');
}

// One row of the table: set changes the default options, text is scanned, and expected is the
// result in Render's notation, empty when nothing may be reported.
struct OptionCase
{
    const char *name;
    std::function<void(SpellingOptions &)> set;
    QString text;
    QString expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name; without
// it a failing row would be shown as raw bytes.
void PrintTo(const OptionCase &c, std::ostream *os) { *os << c.name; }

class SpellingOptionRules : public testing::TestWithParam<OptionCase>
{
};

TEST_P(SpellingOptionRules, ScanReportsTheProblemsTheOptionsLeave)
{
    const OptionCase &c = GetParam();
    // Each row starts from fresh defaults, so set states only what differs and no row affects
    // another.
    SpellingOptions options;
    c.set(options);
    const SpellChecker checker(Words(), options);
    EXPECT_EQ(Render(c.text, checker.problems(c.text)).toStdString(), c.expected.toStdString())
            << c.text.toStdString();
}

const auto kDefaults = [](SpellingOptions &) { };

// Switching a report off does not make a word correct: with ReportDoubleCapitals false, "THe" is
// reported as misspelt instead. A full stop alone does not make an abbreviation: "approxim."
// before a number passes, while "wrnogly." before a capital is reported. Repetition ignores case
// and sees through a no-break space, but a comma or a line break ends it, and "12 12" does not
// count.
INSTANTIATE_TEST_SUITE_P(
        Table, SpellingOptionRules,
        testing::Values(
                OptionCase { "plain misspelling", kDefaults, u"the prise is a charge"_s,
                             u"prise:M"_s },
                OptionCase { "upper case checked by default", kDefaults, u"the NASA price"_s,
                             u"NASA:M"_s },
                OptionCase { "upper case ignored",
                             [](SpellingOptions &o) { o.IgnoreUpperCase = true; },
                             u"the NASA price, THE PRISE"_s, u""_s },
                OptionCase { "numbers ignored by default", kDefaults,
                             u"the 3rd item is 12.50 or 1,200"_s, u""_s },
                OptionCase { "words with numbers checked",
                             [](SpellingOptions &o) { o.IgnoreWithNumbers = false; },
                             u"the 3rd item is 12.50 or A4"_s, u"3rd:M,A4:M"_s },
                OptionCase { "internet addresses ignored by default", kDefaults,
                             u"see www.tavo.example, (https://x.example/setup) or sales@tavo.example."_s,
                             u""_s },
                OptionCase { "internet addresses checked",
                             [](SpellingOptions &o) { o.IgnoreInternetAddresses = false; },
                             u"see www.tavo.example or sales@tavo.example"_s,
                             // "www." and "tavo." read as abbreviations
                             u"example:M,sales:M,example:M"_s },
                OptionCase { "abbreviations ignored by default", kDefaults,
                             u"the Qty. is approxim. 12, e.g. total. The prise."_s,
                             u"prise:M"_s },
                OptionCase { "long word ending a sentence is no abbreviation", kDefaults,
                             u"the setup is wrnogly. The price"_s, u"wrnogly:M"_s },
                OptionCase { "abbreviations checked",
                             [](SpellingOptions &o) { o.IgnoreAbbreviations = false; },
                             u"the Qty. is approxim. 12"_s, u"Qty:M,approxim:M"_s },
                OptionCase { "repeated word", kDefaults,
                             u"the the price, the\u00a0The setup"_s, u"the:R,The:R"_s },
                OptionCase { "repetition broken by punctuation or a line", kDefaults,
                             u"the, the price\nprice\u2029price 12 12"_s, u""_s },
                OptionCase { "repeated words not reported",
                             [](SpellingOptions &o) { o.ReportRepeatedWords = false; },
                             u"the the price"_s, u""_s },
                OptionCase { "double capital", kDefaults, u"THe price INcludes a CHarge"_s,
                             u"THe:D,INcludes:D,CHarge:D"_s },
                OptionCase { "double capitals not reported",
                             [](SpellingOptions &o) { o.ReportDoubleCapitals = false; },
                             u"THe price"_s, u"THe:M"_s },
                OptionCase { "apostrophes belong to the word", kDefaults,
                             u"don\u2019t don't 'the' dont"_s, u"dont:M"_s }));

TEST(SpellChecker, UserWordsAndIgnoredWordsMatchTheirCaseForms)
{
    SpellChecker checker(Words());
    // Shows that the word is unknown at first, so its later acceptance comes from addWord.
    EXPECT_FALSE(checker.isCorrect(u"tavo"_s));
    checker.addWord(u"tavo"_s);
    checker.addWord(u"Zidede"_s);
    checker.ignoreWord(u"Mocklane"_s);
    // A lower-case entry covers its capitalised and all-capitals forms. A capitalised entry such
    // as "Zidede" covers "ZIDEDE" but not "zidede". "Price" and "PRICE" show the same rule for the
    // dictionary's own words.
    for (const QString &word : { u"tavo"_s, u"Tavo"_s, u"TAVO"_s, u"Zidede"_s, u"ZIDEDE"_s,
                                 u"Mocklane"_s, u"Price"_s, u"PRICE"_s })
        EXPECT_TRUE(checker.isCorrect(word)) << word.toStdString();
    for (const QString &word : { u"zidede"_s, u"mocklane"_s, u"tAvo"_s })
        EXPECT_FALSE(checker.isCorrect(word)) << word.toStdString();
    // The comma keeps the two names from counting as a repetition, so the only problem left is the
    // lower-case form.
    const QString text = u"Tavo Zidede, zidede"_s;
    EXPECT_EQ(Render(text, checker.problems(text)).toStdString(), "zidede:M");
}

TEST(SpellChecker, SuggestionsFollowTheKindAndPrimaryDictionaryOnly)
{
    SpellChecker checker(Words());
    checker.addWord(u"prize"_s);
    checker.addWord(u"zidede"_s);
    // The list is compared whole: the dictionary's word comes before the user's, and the added
    // "zidede" must not be offered for "prise".
    EXPECT_EQ(checker.suggestions(u"prise"_s), (QStringList { u"price"_s, u"prize"_s }));
    // value(0) gives an empty string for an empty list, so a missing suggestion fails the
    // comparison instead of stopping the test program.
    EXPECT_EQ(checker.suggestions(u"THe"_s, SpellingProblemKind::DoubleCapital).value(0), u"The"_s);
    EXPECT_TRUE(checker.suggestions(u"the"_s, SpellingProblemKind::Repeated).isEmpty());

    SpellingOptions options;
    options.PrimaryDictionaryOnly = true;
    // The options change on a checker already in use: the added "prize" drops out of the
    // suggestions and "price" stays.
    checker.setOptions(options);
    EXPECT_EQ(checker.suggestions(u"prise"_s), (QStringList { u"price"_s }));
}

TEST(SpellChecker, NextProblemWalksTheSameProblemsAndKnowsTheWordBefore)
{
    const SpellChecker checker(Words());
    const QString text = u"see the the prise, THe www.x.example chrage"_s;
    QList<SpellingProblem> walked;
    int from = 0;
    // Each search resumes at the end of the last problem. The second "the" starts at 8 with length
    // 3, so the next search starts at 11 and finds "prise" at 12. A problem of zero length could
    // keep the loop in the same place forever.
    while (const auto next = checker.nextProblem(text, from)) {
        walked << *next;
        from = next->start + next->length;
    }
    EXPECT_EQ(Render(text, walked).toStdString(), "the:R,prise:M,THe:D,chrage:M");
    EXPECT_EQ(Render(text, walked), Render(text, checker.problems(text)));

    // Started at the second "the": the first still makes it a repetition.
    const auto repeated = checker.nextProblem(text, int(text.indexOf(u"the the") + 4));
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->kind, SpellingProblemKind::Repeated);
    // A start at the end of the text, or beyond it, must give no problem rather than read out of
    // range.
    EXPECT_FALSE(checker.nextProblem(text, int(text.size())));
    EXPECT_FALSE(checker.nextProblem(text, int(text.size()) + 10));
}

TEST(SpellChecker, AsksTheDictionaryOnceAWord)
{
    const auto dictionary = Words();
    const SpellChecker checker(dictionary);
    const QString text = u"the prise the prise the prise"_s;
    checker.problems(text);
    checker.problems(text);
    // The six words of each scan hold two distinct ones, so a count of 2 after two scans shows
    // that answers are kept within a scan and between scans, even through a const checker.
    EXPECT_EQ(dictionary->asked, 2);
}

// Runs of letters longer than any dictionary word (a pasted or hostile text) are reported as
// misspelt without asking the dictionary, and get no suggestions; the words around them are
// checked as usual.
TEST(SpellChecker, WordsLongerThanTheDictionaryTakesAreNotAskedOf)
{
    const auto dictionary = Words();
    const SpellChecker checker(dictionary);
    const QString run(1024 * 1024, u'q');
    // The second word is one letter over the limit of 100. The third ends in a full stop, which
    // must not let it pass as an abbreviation.
    for (const QString &word : QStringList { run, QString(101, u'q'), run + u'.' }) {
        SCOPED_TRACE(word.size());
        const QString text = u"the "_s + word + u" prise"_s;
        const QList<SpellingProblem> found = checker.problems(text);
        // Asserted because the checks below index both problems, the long word and "prise".
        ASSERT_EQ(found.size(), 2);
        EXPECT_EQ(found.at(0).start, 4);
        // The full stop is not part of the word, so the problem covers only the letters before it.
        EXPECT_EQ(found.at(0).length, word.endsWith(u'.') ? word.size() - 1 : word.size());
        EXPECT_EQ(found.at(0).kind, SpellingProblemKind::Misspelt);
        EXPECT_EQ(text.mid(found.at(1).start, found.at(1).length), u"prise"_s);
        EXPECT_FALSE(checker.isCorrect(word));
        EXPECT_TRUE(checker.suggestions(word).isEmpty());
        EXPECT_LE(dictionary->longestAsked, 100);
    }
    // Exactly 100 letters must still reach the dictionary, so together with the 101-letter word
    // above the limit is pinned from both sides.
    const QString longest(100, u'q');
    checker.problems(longest);
    EXPECT_EQ(dictionary->longestAsked, 100) << "a word of the limit is still asked";
}

TEST(SpellChecker, WithoutADictionaryNothingIsChecked)
{
    SpellChecker checker;
    EXPECT_FALSE(checker.available());
    // isCorrect answers false here although problems reports nothing, not even the repeated "the".
    // A false from isCorrect therefore does not prove a misspelling unless available is true.
    EXPECT_FALSE(checker.isCorrect(u"the"_s));
    EXPECT_TRUE(checker.problems(u"zzq the the"_s).isEmpty());
    EXPECT_FALSE(checker.nextProblem(u"zzq"_s, 0));
    EXPECT_TRUE(checker.suggestions(u"zzq"_s).isEmpty());
}

TEST(SpellChecker, OddTextsEndWithoutAProblemOutOfRange)
{
    const SpellChecker checker(Words());
    // Surrogate pairs, lone surrogates, combining marks, apostrophes at the ends, empty text.
    const QString texts[] = { u""_s, u"'"_s, u"the'"_s, u"\U0001D400\U0001D401 price"_s,
                              QString(QChar(0xD800)) + u"the"_s, u"cafe\u0301 @ a@b. www."_s };
    for (const QString &text : texts)
        for (const SpellingProblem &p : checker.problems(text)) {
            // Which words are reported is left open; only the ranges matter. A word is cut out of
            // the text by start and length, so a range must be non-empty and lie inside the text.
            EXPECT_GE(p.start, 0);
            EXPECT_LE(p.start + p.length, text.size());
            EXPECT_GT(p.length, 0);
        }
}

} // namespace
