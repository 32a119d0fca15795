// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/wordlists.h"

#include "dirserver/store/dirstore.h"

#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace {

// Where the words of a kind are: a column (NOCASE, indexed) of a table, and a fixed condition.
struct Source
{
    int kind;
    const char *table;
    const char *column;
    // "1" holds for every row, so list and isKnown can put the condition before an AND in all
    // cases.
    const char *condition;
};
// These constants are the only names put into the SQL text; the client's words are bound as
// values. TavoNumbers has no row here because list and isKnown handle it on their own, by number.
const Source kSources[] = {
    { PickKind::Categories, "categories", "name", "1" },
    { PickKind::Keywords, "pick_words", "word", "kind = 1" },
    { PickKind::Themes, "pick_words", "word", "kind = 5" },
    { PickKind::Colors, "pick_words", "word", "kind = 6" },
    { PickKind::CompanyNames, "suppliers", "company_name", "company_name <> ''" },
    { PickKind::LineNames, "suppliers", "line_name", "line_name <> ''" },
    { PickKind::Regions, "regions", "region", "1" },
    { PickKind::Upics, "suppliers", "upic", "upic <> ''" },
    { PickKind::PpaiNumbers, "suppliers", "ppai_number", "ppai_number <> ''" },
    { PickKind::PppcNumbers, "suppliers", "pppc_number", "pppc_number <> ''" },
};

const Source *sourceOf(int kind)
{
    for (const Source &source : kSources) {
        if (source.kind == kind)
            return &source;
    }
    return nullptr;
}

std::optional<int> listKind(char letter)
{
    switch (letter) {
    case 'K':
        return PickKind::Keywords;
    case 'T':
        return PickKind::Themes;
    case 'C':
        return PickKind::Colors;
    default:
        return std::nullopt;
    }
}

// A failed query gives an empty list, which callers cannot tell from one without matches.
QStringList column0(QSqlQuery &query)
{
    QStringList words;
    if (!DirStore::exec(query))
        return words;
    while (query.next())
        words.append(query.value(0).toString());
    return words;
}

} // namespace

WordLists::WordLists(const DirStore &store)
    : m_store(store)
{ }

QStringList WordLists::list(const PickListRequest &r) const
{
    // A negative count becomes 0 and returns nothing; 250 becomes 100.
    const int count = qBound(0, r.count, kMaxCount);
    if (count == 0)
        return {};
    const QString word = r.word.trimmed();
    // Going backwards needs both "<" and DESC: with ascending order the LIMIT would keep the words
    // at the start of the list, not those nearest to the given word.
    const char *compare = r.direction < 0 ? "<" : r.direction > 0 ? ">" : ">=";
    const char *order = r.direction < 0 ? "DESC" : "ASC";
    if (r.kind == PickKind::TavoNumbers) {
        bool ok = false;
        const int number = word.toInt(&ok);
        // Text that is not a number gives no results, except an empty word with direction 0, which
        // lists from supplier number 0.
        if (!ok && !(r.direction == 0 && word.isEmpty()))
            return {};
        QSqlQuery query = m_store.prepare(
            QStringLiteral("SELECT supplier_id FROM suppliers WHERE supplier_id %1 ?"
                           " ORDER BY supplier_id %2 LIMIT ?")
                .arg(QLatin1String(compare), QLatin1String(order)));
        query.addBindValue(ok ? number : 0);
        query.addBindValue(count);
        return column0(query);
    }
    const Source *source = sourceOf(r.kind);
    if (!source)
        return {};
    // For keywords after "mug" this becomes SELECT DISTINCT word FROM pick_words WHERE kind = 1
    // AND word > ? ORDER BY word ASC LIMIT ?. DISTINCT matters for the supplier columns, where
    // several rows may share a value.
    QSqlQuery query = m_store.prepare(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 AND %1 %4 ? ORDER BY %1 %5 LIMIT ?")
            .arg(QLatin1String(source->column), QLatin1String(source->table),
                 QLatin1String(source->condition), QLatin1String(compare), QLatin1String(order)));
    query.addBindValue(word);
    query.addBindValue(count);
    return column0(query);
}

bool WordLists::isKnown(int kind, const QString &word) const
{
    const QString key = word.trimmed();
    if (key.isEmpty())
        return false;
    if (kind == PickKind::TavoNumbers) {
        bool ok = false;
        const int number = key.toInt(&ok);
        QSqlQuery query
            = m_store.prepare(QStringLiteral("SELECT 1 FROM suppliers WHERE supplier_id = ?"));
        query.addBindValue(number);
        // A failed conversion leaves number at 0, so ok is tested first and the query is not run
        // for it.
        return ok && DirStore::exec(query) && query.next();
    }
    const Source *source = sourceOf(kind);
    if (!source)
        return false;
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 = ? LIMIT 1")
                              .arg(QLatin1String(source->table), QLatin1String(source->condition),
                                   QLatin1String(source->column)));
    query.addBindValue(key);
    return DirStore::exec(query) && query.next();
}

// The checks run from the cheapest to those that query the store, and a refusal leaves the list
// untouched. An empty oldWord is refused by isKnown.
WordChangeReply WordLists::change(char letter, const QString &oldWord, const QString &newWord) const
{
    const std::optional<int> kind = listKind(letter);
    if (!kind)
        return { false, QStringLiteral("Only the keyword, theme and color lists can be changed.") };
    const QString from = oldWord.trimmed();
    const QString to = newWord.trimmed();
    if (to.isEmpty())
        return { false, QStringLiteral("To delete a word, change it to an asterisk (*).") };
    // This must come before the isKnown test of the new word. The columns ignore letter case, so
    // changing "mug" to "Mug" would find the word already listed and delete it instead of renaming
    // it.
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return { false, QStringLiteral("The new word cannot be the same as the old word.") };
    if (!isKnown(*kind, from))
        return { false, QStringLiteral("\"%1\" is not in the list.").arg(from) };
    // A word already listed just takes the old one's place; otherwise the old one is renamed
    // in place, so a failure leaves the list as it was.
    const bool replaceByOther = to == QLatin1String("*") || isKnown(*kind, to);
    QSqlQuery query = m_store.prepare(
        replaceByOther
            ? QStringLiteral("DELETE FROM pick_words WHERE kind = ? AND word = ?")
            : QStringLiteral("UPDATE pick_words SET word = ? WHERE kind = ? AND word = ?"));
    // The placeholders are bound by position: the UPDATE takes new word, kind, old word, the
    // DELETE only kind and old word.
    if (!replaceByOther)
        query.addBindValue(to);
    // The PickKind value is stored as the kind column, so it has to agree with the numbers in the
    // conditions of kSources.
    query.addBindValue(*kind);
    query.addBindValue(from);
    if (!DirStore::exec(query))
        return { false, QStringLiteral("The list could not be changed.") };
    return { true, {} };
}
