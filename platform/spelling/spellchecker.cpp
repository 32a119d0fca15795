// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/spellchecker.h"

#include <algorithm>
#include <vector>

namespace spelling {

namespace {

// Enough for the words of a long presentation; past it the answers are asked again.
constexpr int kMaxCachedWords = 50000;

// Hunspell's own limit on a word (MAXWORDLEN); no dictionary holds a longer one. A longer run
// of letters is reported as misspelt without asking the dictionary, which would spend time
// (and, for suggestions, much more) on a run of any length.
constexpr qsizetype kMaxWordLength = 100;

// Combining marks count as part of a word, so an "e" followed by U+0301 does not split the word it
// stands in.
bool IsWordChar(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return QChar::isLetterOrNumber(c);
    }
}

bool IsApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }

// White space that keeps two words in one line of thought: not a line or paragraph break.
bool IsBlank(QChar c)
{
    return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator
            && c != QChar::LineSeparator;
}

// Needs i < text.size(). A surrogate without its partner is returned as it is with length 1, so a
// caller that steps by length moves on over broken text too.
char32_t CodePointAt(QStringView text, qsizetype i, int *length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

// Expects one run without white space. Brackets, quotes and sentence punctuation around it are
// stripped first, so an address in parentheses or before a full stop is still recognised.
bool IsInternetAddress(QStringView run)
{
    static const QString opening = QStringLiteral("([{<\"'");
    static const QString closing = QStringLiteral(".,;:!?)]}>\"'");
    while (!run.isEmpty() && opening.contains(run.front()))
        run = run.mid(1);
    while (!run.isEmpty() && closing.contains(run.back()))
        run.chop(1);
    if (run.contains(u"://") || run.startsWith(u"mailto:", Qt::CaseInsensitive))
        return true;
    if (run.startsWith(u"www.", Qt::CaseInsensitive) && run.size() > 4)
        return true;
    // Needs exactly one "@", and not in first place.
    const qsizetype at = run.indexOf(u'@');
    if (at <= 0 || run.indexOf(u'@', at + 1) >= 0)
        return false;
    const QStringView host = run.mid(at + 1);
    const qsizetype dot = host.lastIndexOf(u'.');
    // The host needs a dot with text on both sides: in "b.c" the dot is at 1 and 2 < 3, so it
    // passes; "b" and ".c" do not.
    return dot > 0 && dot + 1 < host.size();
}

// "THe" passes: two capitals, then a small letter and no further capital. "THE" fails at its third
// letter, and "TH1" fails because no small letter follows.
bool IsDoubleCapital(const QString &word)
{
    if (word.size() < 3 || !word[0].isUpper() || !word[1].isUpper())
        return false;
    bool small = false;
    for (qsizetype i = 2; i < word.size(); ++i) {
        if (word[i].isUpper())
            return false;
        small = small || word[i].isLower();
    }
    return small;
}

// After an abbreviation's full stop the sentence goes on: a small letter, digit or comma.
bool SentenceGoesOn(QStringView text, qsizetype i)
{
    // In "approx. 12" the blank is skipped and the digit answers true. IsBlank() stops at a line
    // break, so a stop at the end of a line or of the text ends the sentence.
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i < text.size() && (text[i].isLower() || text[i].isDigit() || text[i] == u',');
}

// Levenshtein distance in UTF-16 units, case counted. After each pass row[j] is the distance from
// the part of a read so far to the first j units of b. Swapped letters cost two steps: "teh" to
// "the" is 2.
int EditDistance(const QString &a, const QString &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Kept before it is overwritten, because the next column needs the old value as its
            // diagonal.
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({ above + 1, row[size_t(j) - 1] + 1,
                                        diagonal + (a[i - 1] == b[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

SpellChecker::SpellChecker(std::shared_ptr<const SpellDictionary> dictionary,
                           SpellingOptions options)
    : m_dictionary(std::move(dictionary)), m_options(options)
{
}

SpellChecker::~SpellChecker() = default;

// The cache in m_checked stays valid, since it holds only the main dictionary's answers.
void SpellChecker::setUserWords(UserWordList words) { m_userWords = std::move(words); }

// Asks the ignored and user words first, then the main dictionary through the cache. Needs a
// dictionary; callers test available() before.
bool SpellChecker::known(const QString &word) const
{
    QString w = word;
    // ignoreWord() and addWord() store the straight apostrophe, so the lookup must use it too.
    w.replace(u'\u2019', u'\'');
    const auto listed = [this](const QString &form) {
        return m_ignored.contains(form) || m_userWords.contains(form);
    };
    if (listed(w))
        return true;
    if (!w.isEmpty() && w[0].isUpper()) {
        const QString lower = w.toLower();
        if (listed(lower))
            return true;
        // An upper-case word also matches a listed capitalised form: "BERLIN" is tried as
        // "berlin", then as "Berlin".
        if (w == w.toUpper()) {
            QString title = lower;
            title[0] = w[0];
            if (listed(title))
                return true;
        }
    }
    // Stands after the list lookups, so a listed word of more than 100 units is still accepted.
    if (w.size() > kMaxWordLength)
        return false;
    if (const auto found = m_checked.constFind(w); found != m_checked.cend())
        return *found;
    // Emptied before the insert, so the cache never exceeds kMaxCachedWords entries.
    if (m_checked.size() >= kMaxCachedWords)
        m_checked.clear();
    const bool correct = m_dictionary->isCorrect(w);
    // This changes the cache even in const calls, so one checker must not be used from several
    // threads at once without a lock.
    m_checked.insert(w, correct);
    return correct;
}

bool SpellChecker::isCorrect(const QString &word) const
{
    return available() && known(word);
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    return suggestions(word, SpellingProblemKind::Misspelt);
}

QStringList SpellChecker::suggestions(const QString &word, SpellingProblemKind kind) const
{
    QStringList result;
    if (!available() || kind == SpellingProblemKind::Repeated || word.size() > kMaxWordLength)
        return result;
    // "THe" becomes "T" + "he", that is "The"; the loop below drops the same word if the
    // dictionary offers it again.
    if (kind == SpellingProblemKind::DoubleCapital && word.size() > 1)
        result << word.left(1) + word.mid(1).toLower();
    for (const QString &suggestion : m_dictionary->suggestions(word))
        if (!result.contains(suggestion))
            result << suggestion;
    if (!m_options.PrimaryDictionaryOnly) {
        const QString lower = word.toLower();
        for (const QString &own : m_userWords.words())
            if (std::abs(own.size() - lower.size()) <= 2 && !result.contains(own)
                && EditDistance(own.toLower(), lower) <= 2)
                result << own;
    }
    return result;
}

void SpellChecker::ignoreWord(const QString &word)
{
    QString w = word;
    m_ignored.insert(w.replace(u'\u2019', u'\''));
}

bool SpellChecker::addWord(const QString &word, QString *error)
{
    QString w = word;
    // No cached answer needs clearing, because known() looks at the user's words before the cache.
    return m_userWords.add(w.replace(u'\u2019', u'\''), error);
}

// Walks the words of `text` from `from` (the start of a white-space separated run) and hands
// every problem to visit, which returns false to stop.
template<typename Visit>
void SpellChecker::scan(QStringView text, int from, Visit &&visit) const
{
    if (!available())
        return;
    const qsizetype n = text.size();
    QString previous; // the word before, for the repeated-word rule
    // The end of the last word that can count for a repetition, or -1 when there is none.
    qsizetype previousEnd = -1;
    qsizetype i = from;
    while (i < n) {
        // Tested only at the start of a run, so the words inside a run do not test it again.
        if (m_options.IgnoreInternetAddresses && !text[i].isSpace()
            && (i == 0 || text[i - 1].isSpace())) {
            qsizetype end = i;
            while (end < n && !text[end].isSpace())
                ++end;
            if (IsInternetAddress(text.mid(i, end - i))) {
                i = end;
                // A skipped address breaks the chain: the words before and after it are not
                // compared.
                previousEnd = -1;
                continue;
            }
        }
        int length = 1;
        if (!IsWordChar(CodePointAt(text, i, &length))) {
            i += length;
            continue;
        }

        const qsizetype start = i;
        int letters = 0;
        bool digits = false;
        bool small = false;
        while (i < n) {
            const char32_t c = CodePointAt(text, i, &length);
            if (IsWordChar(c)) {
                if (QChar::isLetter(c)) {
                    ++letters;
                    small = small || QChar::isLower(c);
                } else if (QChar::isDigit(c)) {
                    digits = true;
                }
                i += length;
            } else if (IsApostrophe(text[i]) && i + 1 < n
                       && IsWordChar(CodePointAt(text, i + 1, &length))) {
                ++i;
            } else {
                break;
            }
        }

        // Must be worked out before previousEnd is reset on the next line.
        const bool afterPrevious = previousEnd >= 0
                && std::all_of(text.begin() + previousEnd, text.begin() + start, IsBlank);
        // Stays -1 when the word is skipped below, so a word left out by the options cannot be the
        // first of a repeated pair.
        previousEnd = -1;
        if (letters == 0 || (digits && m_options.IgnoreWithNumbers)
            || (m_options.IgnoreUpperCase && !small && letters >= 2))
            continue;

        const QString word = text.mid(start, i - start).toString();
        const bool repeated = afterPrevious && word.compare(previous, Qt::CaseInsensitive) == 0;
        previous = word;
        // Set for problem words as well, so "the the the" reports both the second and the third.
        previousEnd = i;

        std::optional<SpellingProblemKind> kind;
        if (repeated && m_options.ReportRepeatedWords) {
            kind = SpellingProblemKind::Repeated;
        } else if (!known(word)) {
            // Reached only for unknown words, so a word the dictionary holds with two capitals is
            // not reported.
            if (m_options.ReportDoubleCapitals && IsDoubleCapital(word)) {
                kind = SpellingProblemKind::DoubleCapital;
            } else {
                // The limit leaves room for the stop: 99 units plus "." make the 100 allowed.
                const bool stop = i < n && text[i] == u'.' && word.size() < kMaxWordLength;
                // The dictionary is asked for the form with its stop even when IgnoreAbbreviations
                // is off. With it on, "Qty." passes by its three letters, and "approx. 12", with
                // six, by what follows.
                const bool abbreviation = stop
                        && (m_dictionary->isCorrect(word + u'.')
                            || (m_options.IgnoreAbbreviations
                                && (letters <= 4 || SentenceGoesOn(text, i + 1))));
                if (!abbreviation)
                    kind = SpellingProblemKind::Misspelt;
            }
        }
        if (kind && !visit(SpellingProblem { int(start), int(i - start), *kind }))
            return;
    }
}

QList<SpellingProblem> SpellChecker::problems(QStringView text) const
{
    QList<SpellingProblem> found;
    scan(text, 0, [&found](const SpellingProblem &problem) {
        found << problem;
        return true;
    });
    return found;
}

std::optional<SpellingProblem> SpellChecker::nextProblem(QStringView text, int from) const
{
    // Start two runs back, so the word before `from` is known for the repeated-word rule.
    qsizetype start = std::clamp<qsizetype>(from, 0, text.size());
    for (int run = 0; run < 2; ++run) {
        // For "the the" and from 4, the first pass steps over the blank to 3 and the second
        // reaches 0, so the scan meets both words.
        while (start > 0 && !text[start - 1].isSpace())
            --start;
        while (run == 0 && start > 0 && text[start - 1].isSpace())
            --start;
    }
    std::optional<SpellingProblem> next;
    scan(text, int(start), [&next, from](const SpellingProblem &problem) {
        // Problems in the lead-in are passed over, as is a word that starts before from and
        // reaches across it.
        if (problem.start < from)
            return true;
        next = problem;
        return false;
    });
    return next;
}

} // namespace spelling
