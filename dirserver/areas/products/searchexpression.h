// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The product search's word expressions (keywords, themes, colours) as SQL conditions over the
// full-text table product_text. An expression is terms joined by AND, OR and NOT (upper case,
// as the client writes them), a '-' before a term for NOT, parentheses, and a '*' ending a term
// for every word that begins so; words side by side form one term that must occur as a phrase.
// Each term becomes its own MATCH on one column with the term as one quoted FTS5 string, bound
// as a value: no user text reaches the SQL or the FTS5 query syntax.
struct SqlCondition
{
    QString sql; // refers to the product as p.product_id
    QVariantList values; // bound to the sql's '?' in order
};

class SearchExpression
{
public:
    // column: "keywords", "themes" or "colors". Nothing, with a reason in error, when text is
    // not a well-formed expression (an operator without its term, an unbalanced parenthesis,
    // nesting deeper than kMaxDepth).
    static std::optional<SqlCondition> parse(const QString &text, const char *column,
                                             QString *error);
    // The basic keyword fields: every word, any word, the phrase, none of the words. Empty
    // fields add nothing; all four empty give an empty condition.
    static SqlCondition basic(const QString &allWords, const QString &anyWords,
                              const QString &phrase, const QString &excludeWords);

    // One term as the MATCH text: column, ':' and the words as one quoted string, with '*'
    // after it when the term ended with one.
    static QString matchText(const char *column, const QString &term);

    static constexpr int kMaxDepth = 32;
};
