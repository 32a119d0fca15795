// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/searchexpression.h"

#include <QList>

#include <algorithm>

namespace {

// One search term as SQL, with a single placeholder for the text matchText makes. The query it is
// put into must call its products table p. Every use adds one "?", so exactly one value must be
// added along with it.
const char kTermSql[]
    = "p.product_id IN (SELECT rowid FROM product_text WHERE product_text MATCH ?)";

// The text is filled for a Word only; the other kinds say all by themselves.
struct Token
{
    enum Kind { Word, And, Or, Not, Open, Close } kind;
    QString text;
};

// Splits at blanks and parentheses. Operators count in capitals only, so "and" is a word to search
// for. A leading minus stands for NOT: "pen -blue" gives Word pen, Not, Word blue, while "t-shirt"
// stays one word. A minus on its own is dropped.
QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    QString word;
    const auto flush = [&] {
        if (word.isEmpty())
            return;
        if (word == QLatin1String("AND"))
            tokens.append(Token { Token::And, {} });
        else if (word == QLatin1String("OR"))
            tokens.append(Token { Token::Or, {} });
        else if (word == QLatin1String("NOT"))
            tokens.append(Token { Token::Not, {} });
        else if (word.startsWith(u'-') && word.size() > 1) {
            tokens.append(Token { Token::Not, {} });
            tokens.append(Token { Token::Word, word.mid(1) });
        } else if (word != QLatin1String("-"))
            tokens.append(Token { Token::Word, word });
        word.clear();
    };
    for (const QChar c : text) {
        if (c == u'(' || c == u')') {
            // A parenthesis ends the word before it, so "red(blue)" needs no blanks.
            flush();
            tokens.append(Token { c == u'(' ? Token::Open : Token::Close, {} });
        } else if (c.isSpace()) {
            flush();
        } else {
            word.append(c);
        }
    }
    // The last word has no blank or parenthesis after it to end it.
    flush();
    return tokens;
}

// Recursive descent: or := and (OR and)*; and := unary ((AND | NOT-as-AND-NOT | implicit) unary)*;
// unary := NOT unary | '(' or ')' | phrase. Words side by side are one phrase.
class Parser
{
public:
    Parser(QList<Token> tokens, const char *column)
        : m_tokens(std::move(tokens))
        , m_column(column)
    { }

    // Good for one call, as the position and the error aren't reset. The whole input must be used
    // up: parseOr stops early only at a ')' that nothing opened, which is why tokens left over
    // without a message mean just that.
    std::optional<SqlCondition> run(QString *error)
    {
        SqlCondition condition;
        if (!parseOr(condition, 0) || m_at != m_tokens.size()) {
            if (error)
                *error = m_error.isEmpty() ? QStringLiteral("unexpected ')'") : m_error;
            return std::nullopt;
        }
        return condition;
    }

private:
    // False past the end as well, so the parse methods can test the next token without checking
    // the length first.
    bool atKind(Token::Kind kind) const
    {
        return m_at < m_tokens.size() && m_tokens[m_at].kind == kind;
    }

    bool fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
        return false;
    }

    // Each pass wraps what it has so far: "a OR b OR c" becomes ((a OR b) OR c). The check on
    // depth stops the recursion through nested parentheses from growing with the input.
    bool parseOr(SqlCondition &out, int depth)
    {
        if (depth > SearchExpression::kMaxDepth)
            return fail(QStringLiteral("too many parentheses"));
        SqlCondition left;
        if (!parseAnd(left, depth))
            return false;
        while (atKind(Token::Or)) {
            ++m_at;
            SqlCondition right;
            if (!parseAnd(right, depth))
                return false;
            left.sql = QLatin1Char('(') + left.sql + QStringLiteral(" OR ") + right.sql
                + QLatin1Char(')');
            // The placeholders are bound by position, so the right side's values must follow the
            // left's, just as its SQL does.
            left.values += right.values;
        }
        out = left;
        return true;
    }

    // Binds tighter than OR, so "a OR b c" with b in parentheses reads as a OR (b AND c). A word
    // or a '(' right after a finished operand counts as AND: "pen (red OR blue)" needs both parts.
    bool parseAnd(SqlCondition &out, int depth)
    {
        SqlCondition left;
        if (!parseUnary(left, depth))
            return false;
        for (;;) {
            bool negate = false;
            if (atKind(Token::And)) {
                ++m_at;
            } else if (atKind(Token::Not)) {
                // "a NOT b": the products with a and without b.
                negate = true;
                ++m_at;
            } else if (!atKind(Token::Word) && !atKind(Token::Open)) {
                break;
            }
            SqlCondition right;
            if (!parseUnary(right, depth))
                return false;
            left.sql = QLatin1Char('(') + left.sql + QStringLiteral(" AND ")
                + (negate ? QStringLiteral("NOT ") : QString()) + right.sql + QLatin1Char(')');
            left.values += right.values;
        }
        out = left;
        return true;
    }

    // A NOT here stands before its operand, at the start or after another operator, as in "a AND
    // NOT b"; parseAnd takes the one between two operands.
    bool parseUnary(SqlCondition &out, int depth)
    {
        if (atKind(Token::Not)) {
            ++m_at;
            SqlCondition inner;
            if (!parseUnary(inner, depth + 1))
                return false;
            out = { QStringLiteral("(NOT ") + inner.sql + QLatin1Char(')'), inner.values };
            return true;
        }
        if (atKind(Token::Open)) {
            ++m_at;
            if (!parseOr(out, depth + 1))
                return false;
            if (!atKind(Token::Close))
                return fail(QStringLiteral("a '(' without its ')'"));
            ++m_at;
            return true;
        }
        if (!atKind(Token::Word))
            return fail(QStringLiteral("an operator without a word after it"));
        // Takes all the words up to the next operator or parenthesis as one phrase, so "pen -blue
        // ink" excludes the phrase "blue ink", not just blue.
        QStringList words;
        while (atKind(Token::Word))
            words.append(m_tokens[m_at++].text);
        out = { QString::fromLatin1(kTermSql),
                { SearchExpression::matchText(m_column, words.join(u' ')) } };
        return true;
    }

    QList<Token> m_tokens;
    const char *m_column;
    qsizetype m_at = 0;
    QString m_error;
};

// Joins the terms into one group in parentheses and adds it to out with AND. The group's
// parentheses make NOT apply to all of it: excluding blue and green gives NOT (blue OR green), so
// either word rules a product out. No terms add nothing, since an empty "()" would not be valid
// SQL.
void appendTerms(SqlCondition &out, const QStringList &terms, const char *joiner, bool negate)
{
    if (terms.isEmpty())
        return;
    QStringList parts;
    for (const QString &term : terms) {
        parts.append(QString::fromLatin1(kTermSql));
        out.values.append(SearchExpression::matchText("keywords", term));
    }
    const QString joined = QLatin1Char('(') + parts.join(QLatin1String(joiner)) + QLatin1Char(')');
    if (!out.sql.isEmpty())
        out.sql += QStringLiteral(" AND ");
    out.sql += negate ? QStringLiteral("NOT ") + joined : joined;
}

} // namespace

// Text without any token gives an empty condition, which is no error; nullopt means the text can't
// be read, and error then says why. Callers have to test for empty SQL before they put it into a
// query.
std::optional<SqlCondition> SearchExpression::parse(const QString &text, const char *column,
                                                    QString *error)
{
    QList<Token> tokens = tokenize(text);
    if (tokens.isEmpty())
        return SqlCondition {};
    return Parser(std::move(tokens), column).run(error);
}

// The words are plain terms here: "OR" or a leading minus is searched for and not obeyed. With all
// four inputs blank the condition is empty.
SqlCondition SearchExpression::basic(const QString &allWords, const QString &anyWords,
                                     const QString &phrase, const QString &excludeWords)
{
    SqlCondition out;
    appendTerms(out, allWords.split(u' ', Qt::SkipEmptyParts), " AND ", false);
    appendTerms(out, anyWords.split(u' ', Qt::SkipEmptyParts), " OR ", false);
    // The phrase stays one term, its blanks reduced to single ones, so its words must stand side
    // by side.
    const QString trimmed = phrase.simplified();
    appendTerms(out, trimmed.isEmpty() ? QStringList() : QStringList { trimmed }, " AND ", false);
    appendTerms(out, excludeWords.split(u' ', Qt::SkipEmptyParts), " OR ", true);
    return out;
}

// Makes an FTS5 query for one column: "pen*" in keywords becomes keywords : "pen" *, which finds
// words that begin with pen. The column goes in unquoted, so it must be a name from the code.
QString SearchExpression::matchText(const char *column, const QString &term)
{
    QString words = term.trimmed();
    bool prefix = words.endsWith(u'*');
    // Takes off all the asterisks at the end, so "pen**" means the same as "pen*".
    while (words.endsWith(u'*'))
        words.chop(1);
    // A term of no letter or digit finds nothing, and '""' with a '*' would not be read.
    if (std::none_of(words.cbegin(), words.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        prefix = false;
    // Inside the quotes FTS5 reads no operators; a '"' is written twice.
    words.replace(u'"', QStringLiteral("\"\""));
    QString text = QLatin1String(column) + QStringLiteral(" : \"") + words + u'"';
    if (prefix)
        text += QStringLiteral(" *");
    return text;
}
