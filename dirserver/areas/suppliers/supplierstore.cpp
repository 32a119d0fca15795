// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierstore.h"

#include "dirserver/store/dirstore.h"

#include <QVariant>

namespace {

// Turns supplier records into table rows and back, and finds suppliers by number, name, address or
// phone digits. This column list is the order that insertSupplier() binds and supplier() reads by
// position, so a change here must be made in both. The lookups only build conditions and leave the
// query to firstSupplierWhere(), which answers with the lowest number or 0. A failed statement
// shows as false, no value, 0 or an empty list, so readers cannot tell it from finding nothing.
const char kSupplierColumns[]
    = "supplier_id, company_name, line_name, owner, contact, mail_address, mail_city, mail_state,"
      " mail_zip, mail_country, phone, toll_free_phone, fax, toll_free_fax, phone_digits,"
      " toll_free_digits, currency_code, ppai_number, upic, pppc_number, email, web,"
      " new_supplier, ratings";

// The shortest run of digits taken for a phone number; fewer could match almost anything.
constexpr int kMinPhoneDigits = 7;

// A count of 3 gives "?,?,?".
QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(u',');
}

// The least text above every text that starts with key as the NOCASE columns compare (ASCII
// letters as lower case): key so folded, its last character raised by one. Empty when that
// character cannot be raised. A range from key up to it is what an index can find.
QString prefixEnd(const QString &key)
{
    // "Acme" becomes "acme" and then "acmf", so the range takes in "ACME PROMO" and stops before
    // "acmf".
    QString end = key;
    // Folding has to come before the raise: an unfolded 'Z' would be raised to '[', which sorts
    // below 'z', and the range would hold nothing.
    for (QChar &c : end) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    const char16_t last = end.isEmpty() ? 0xFFFF : end.back().unicode();
    // Raising 0xD7FF or a surrogate could leave half a pair, which is not valid text. Without an
    // end the caller keeps only the lower bound, which finds the same rows but reads more of the
    // index.
    if (last == 0xFFFF || (last >= 0xD7FF && last <= 0xDFFF))
        return {};
    end.back() = QChar(char16_t(last + 1));
    return end;
}

// Where column starts with key (letter case ignored), as a condition and its values: the
// range lets the column's index find the rows, the substr() comparison decides.
QString startsWith(const char *column, const QString &key, QVariantList &values)
{
    // The column name becomes part of the SQL text, so it must be a constant of the code; the key
    // travels only as a bound value. Values are appended in the order of their question marks, and
    // a caller may join several conditions over one list.
    const QLatin1String name(column);
    QString condition = name + QLatin1String(" >= ?");
    values.append(key);
    if (const QString end = prefixEnd(key); !end.isEmpty()) {
        condition += QLatin1String(" AND ") + name + QLatin1String(" < ?");
        values.append(end);
    }
    // substr() and not LIKE, so '%' and '_' in the text are plain characters.
    condition += QLatin1String(" AND substr(") + name + QLatin1String(", 1, ?) = ? COLLATE NOCASE");
    values.append(key.size());
    values.append(key);
    return u'(' + condition + u')';
}

} // namespace

SupplierStore::SupplierStore(const DirStore &store)
    : m_store(store)
{ }

// Only ASCII digits are kept, so "(312) 555-0142" gives "3125550142". Stored numbers and search
// texts both pass through here, which is why their punctuation does not matter when they are
// compared.
QString SupplierStore::digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// A rating is known only by its position, so ratings without a grade are written too. Two of them
// could read "A+/5,B/3". Nothing is escaped: a grade must not contain '/' or ','.
QString SupplierStore::encodeRatings(const SupplierRow &supplier)
{
    QStringList parts;
    for (const SupplierRating &rating : supplier.ratings)
        parts.append(rating.grade + u'/' + QString::number(rating.count));
    return parts.join(u',');
}

// Sets every rating of the supplier, whatever it held before. Where the text has too few parts the
// rest become an empty grade with count 0, and surplus parts are ignored, so an empty column reads
// as no ratings.
void SupplierStore::decodeRatings(const QString &text, SupplierRow &supplier)
{
    const QStringList parts = text.split(u',');
    for (size_t n = 0; n < supplier.ratings.size(); ++n) {
        const QString part = parts.value(qsizetype(n));
        supplier.ratings[n] = { part.section(u'/', 0, 0), part.section(u'/', 1).toInt() };
    }
}

int SupplierStore::averageGradeTenths(const SupplierRow &supplier)
{
    // A grade's place in the list plus one is its points; an empty or unknown grade gives 0, which
    // the callers below take as no grade.
    const auto points = [](const QString &grade) {
        static const char *const kGrades[] = { "D", "C", "B", "A", "A+" };
        for (int n = 0; n < 5; ++n) {
            if (grade.compare(QLatin1String(kGrades[n]), Qt::CaseInsensitive) == 0)
                return n + 1;
        }
        return 0;
    };
    // 64 bits, so that large report counts cannot overflow the products or their sum.
    qint64 weighted = 0;
    qint64 reports = 0;
    // Counts through the enumerators, so the averaged ratings must stay consecutive from
    // CustomerService to Problems.
    for (int n = SupplierRow::CustomerService; n <= SupplierRow::Problems; ++n) {
        const SupplierRating &rating = supplier.ratings[size_t(n)];
        const int grade = points(rating.grade);
        // A grade without reports has no weight, and reports without a known grade must not pull
        // the average down.
        if (grade > 0 && rating.count > 0) {
            weighted += qint64(grade) * rating.count;
            reports += rating.count;
        }
    }
    // Also keeps the division below from dividing by zero. An overall grade of B gives 30, and no
    // overall grade gives 0.
    if (reports == 0)
        return 10 * points(supplier.ratings[SupplierRow::Overall].grade);
    // Rounded to the nearest tenth.
    return int((weighted * 20 + reports) / (2 * reports));
}

// The rating is passed on as given; the range of 0 to 999 is the caller's to keep.
bool SupplierStore::insertOwnRating(int companyId, int supplierId, int rating, bool outdated) const
{
    return m_store.execPrepared(QStringLiteral("INSERT INTO own_supplier_ratings (company_id,"
                                               " supplier_id, rating, outdated)"
                                               " VALUES (?, ?, ?, ?)"),
                                { companyId, supplierId, rating, outdated ? 1 : 0 });
}

bool SupplierStore::insertSupplier(const SupplierRow &s) const
{
    // In the order of kSupplierColumns. The two digit columns are worked out here from the phone
    // numbers, so they agree with them and quickFind() can compare digits directly.
    const QVariantList values = {
        s.supplierId,
        DirStore::textValue(s.companyName),
        DirStore::textValue(s.lineName),
        DirStore::textValue(s.owner),
        DirStore::textValue(s.contact),
        DirStore::textValue(s.mailAddress),
        DirStore::textValue(s.mailCity),
        DirStore::textValue(s.mailState),
        DirStore::textValue(s.mailZip),
        DirStore::textValue(s.mailCountry),
        DirStore::textValue(s.phone),
        DirStore::textValue(s.tollFreePhone),
        DirStore::textValue(s.fax),
        DirStore::textValue(s.tollFreeFax),
        DirStore::textValue(digitsOf(s.phone)),
        DirStore::textValue(digitsOf(s.tollFreePhone)),
        DirStore::textValue(s.currencyCode),
        DirStore::textValue(s.ppaiNumber),
        DirStore::textValue(s.upic),
        DirStore::textValue(s.pppcNumber),
        DirStore::textValue(s.email),
        DirStore::textValue(s.web),
        s.newSupplier ? 1 : 0,
        encodeRatings(s),
    };
    // Built on the first call and kept; this holds because the number of values is the same for
    // every supplier.
    static const QString insert
        = QStringLiteral("INSERT INTO suppliers (%1) VALUES (%2)")
              .arg(QLatin1String(kSupplierColumns), placeholders(values.size()));
    return m_store.execPrepared(insert, values);
}

bool SupplierStore::insertPricing(const SupplierPricing &p) const
{
    QSqlQuery query = m_store.prepare(QStringLiteral(
        "INSERT INTO supplier_pricing (company_id, supplier_id, catalog_kind, catalog_percent,"
        " net_kind, net_percent, other_pricing, note, note_detail)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Bound by position, so the order must be that of the column list above.
    for (const QVariant &value :
         { QVariant(p.companyId), QVariant(p.supplierId), DirStore::textValue(p.catalogKind),
           QVariant(p.catalogPercent), DirStore::textValue(p.netKind), QVariant(p.netPercent),
           QVariant(p.otherPricing ? 1 : 0), DirStore::textValue(p.note),
           DirStore::textValue(p.noteDetail) }) {
        query.addBindValue(value);
    }
    return DirStore::exec(query);
}

bool SupplierStore::insertPrefGroupMember(const PrefGroupMember &member) const
{
    return m_store.execPrepared(QStringLiteral("INSERT INTO pref_group_members (company_id,"
                                               " supplier_id, group_number) VALUES (?, ?, ?)"),
                                { member.companyId, member.supplierId, member.group });
}

// The join also leaves out members whose supplier is not in the suppliers table.
QList<PrefGroupMember> SupplierStore::prefGroupMembers(int companyId) const
{
    QSqlQuery query = m_store.prepare(QStringLiteral(
        "SELECT m.group_number, m.supplier_id, s.company_name FROM pref_group_members m"
        " JOIN suppliers s ON s.supplier_id = m.supplier_id WHERE m.company_id = ?"
        " ORDER BY m.group_number, s.company_name COLLATE NOCASE, m.supplier_id"));
    query.addBindValue(companyId);
    QList<PrefGroupMember> members;
    if (DirStore::exec(query)) {
        while (query.next()) {
            members.append({ companyId, query.value(0).toInt(), query.value(1).toInt(),
                             query.value(2).toString() });
        }
    }
    return members;
}

std::optional<SupplierRow> SupplierStore::supplier(int supplierId) const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT %1 FROM suppliers WHERE supplier_id = ?")
                              .arg(QLatin1String(kSupplierColumns)));
    query.addBindValue(supplierId);
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    int column = 0;
    // Each call moves on one column, so the reads below must follow kSupplierColumns exactly; one
    // left out would shift every field after it.
    auto next = [&]() { return query.value(column++); };
    SupplierRow s;
    s.supplierId = next().toInt();
    for (QString *text : { &s.companyName, &s.lineName, &s.owner, &s.contact, &s.mailAddress,
                           &s.mailCity, &s.mailState, &s.mailZip, &s.mailCountry, &s.phone,
                           &s.tollFreePhone, &s.fax, &s.tollFreeFax }) {
        *text = next().toString();
    }
    column += 2; // the digits of the phone numbers
    for (QString *text :
         { &s.currencyCode, &s.ppaiNumber, &s.upic, &s.pppcNumber, &s.email, &s.web }) {
        *text = next().toString();
    }
    s.newSupplier = next().toInt() != 0;
    decodeRatings(next().toString(), s);
    return s;
}

std::optional<SupplierPricing> SupplierStore::pricing(int companyId, int supplierId) const
{
    QSqlQuery query = m_store.prepare(QStringLiteral(
        "SELECT catalog_kind, catalog_percent, net_kind, net_percent, other_pricing, note,"
        " note_detail FROM supplier_pricing WHERE company_id = ? AND supplier_id = ?"));
    query.addBindValue(companyId);
    query.addBindValue(supplierId);
    if (!DirStore::exec(query) || !query.next())
        return std::nullopt;
    return SupplierPricing { companyId,
                             supplierId,
                             query.value(0).toString(),
                             query.value(1).toInt(),
                             query.value(2).toString(),
                             query.value(3).toInt(),
                             query.value(4).toInt() != 0,
                             query.value(5).toString(),
                             query.value(6).toString() };
}

// One row is enough for the answer, so the query stops at the first product.
bool SupplierStore::hasProducts(int supplierId) const
{
    QSqlQuery query
        = m_store.prepare(QStringLiteral("SELECT 1 FROM products WHERE supplier_id = ? LIMIT 1"));
    query.addBindValue(supplierId);
    return DirStore::exec(query) && query.next();
}

// The condition goes into the SQL as it is, so it must be built from the code's own text, with
// client text only in values. min() over no rows still gives one row holding NULL, which reads as
// 0; callers can therefore take 0 as no match.
int SupplierStore::firstSupplierWhere(const QString &condition, const QVariantList &values) const
{
    // min() and not ORDER BY ... LIMIT 1, which SQLite may serve by walking the whole table
    // in number order in place of the conditions' indexes.
    QSqlQuery query = m_store.prepare(
        QStringLiteral("SELECT min(supplier_id) FROM suppliers WHERE %1").arg(condition));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!DirStore::exec(query) || !query.next())
        return 0;
    return query.value(0).toInt();
}

int SupplierStore::findBy(Identifier identifier, const QString &value) const
{
    const QString key = value.trimmed();
    // Stops here so that a blank search cannot match suppliers whose column is empty.
    if (key.isEmpty())
        return 0;
    const char *column = nullptr;
    switch (identifier) {
    case Identifier::CompanyName:
        column = "company_name";
        break;
    case Identifier::LineName:
        column = "line_name";
        break;
    case Identifier::Upic:
        column = "upic";
        break;
    case Identifier::PpaiNumber:
        column = "ppai_number";
        break;
    case Identifier::PppcNumber:
        column = "pppc_number";
        break;
    }
    // A number without an enumerator, such as 3, matches no case and finds nothing.
    if (!column)
        return 0;
    // The columns compare without regard to case (COLLATE NOCASE).
    return firstSupplierWhere(QLatin1String(column) + QLatin1String(" = ?"), { key });
}

// Each step runs only when the ones before it found nothing, so an exact match wins over a mere
// beginning even when the latter has a lower supplier number.
int SupplierStore::quickFind(const QString &text) const
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return 0;
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    // A number that no supplier has goes on to the later steps. A ten-digit phone number such as
    // 3125550142 is too large for an int, so it is not taken for a supplier number at all.
    if (isNumber && number > 0) {
        if (const int id = firstSupplierWhere(QStringLiteral("supplier_id = ?"), { number }))
            return id;
    }
    // One query for the four columns, so the lowest number wins among them all and no column goes
    // before another.
    if (const int id = firstSupplierWhere(
            QStringLiteral("company_name = ? OR line_name = ? OR email = ? OR web = ?"),
            { key, key, key, key })) {
        return id;
    }
    // Taken from the whole text, so words and punctuation around the number do not matter.
    const QString digits = digitsOf(key);
    if (digits.size() >= kMinPhoneDigits) {
        if (const int id = firstSupplierWhere(
                QStringLiteral("phone_digits = ? OR toll_free_digits = ?"), { digits, digits })) {
            return id;
        }
    }
    // Both conditions add their values to the one list. They add the same values for the same key,
    // so the list fits the question marks whichever is built first.
    QVariantList values;
    const QString condition = startsWith("company_name", key, values) + QLatin1String(" OR ")
        + startsWith("line_name", key, values);
    return firstSupplierWhere(condition, values);
}

// Starting above '' leaves out empty and NULL values. With IL and TX stored, the steps give IL, TX
// and then NULL, as nothing is greater; that NULL ends the recursion and the outer WHERE drops it.
// The column name is put into the SQL, so it must be a constant of the code.
QStringList SupplierStore::distinct(const char *column) const
{
    // Each value found from the one before through the column's index, so the cost follows
    // the number of values and not of suppliers (SELECT DISTINCT would read every row).
    QSqlQuery query = m_store.prepare(
        QStringLiteral("WITH RECURSIVE found(value) AS ("
                       " SELECT min(%1) FROM suppliers WHERE %1 > ''"
                       " UNION ALL"
                       " SELECT (SELECT min(%1) FROM suppliers WHERE %1 > found.value) FROM found"
                       " WHERE found.value IS NOT NULL)"
                       " SELECT value FROM found WHERE value IS NOT NULL ORDER BY value")
            .arg(QLatin1String(column)));
    QStringList values;
    if (DirStore::exec(query)) {
        while (query.next())
            values.append(query.value(0).toString());
    }
    return values;
}

QStringList SupplierStore::states() const
{
    return distinct("mail_state");
}

QStringList SupplierStore::countries() const
{
    return distinct("mail_country");
}
