// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "samplecatalog.h"

#include "dirserver/areas/suppliers/supplierstore.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// The look-ups as plain statements that read every row, as they were before the indexes: the
// indexed ones must answer exactly as these do.
int scanFirst(const DirStore &store, const QString &condition, const QVariantList &values)
{
    // The condition goes into the statement as text because it names columns, which cannot be
    // bound; the values are bound in order. When several suppliers match, the lowest number wins.
    QSqlQuery query = store.prepare(
        QStringLiteral("SELECT supplier_id FROM suppliers WHERE %1 ORDER BY supplier_id LIMIT 1")
            .arg(condition));
    for (const QVariant &value : values)
        query.addBindValue(value);
    // A failed statement and a search without a match both give 0.
    return DirStore::exec(query) && query.next() ? query.value(0).toInt() : 0;
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Takes ASCII digits only, so "800-555-0142" becomes "8005550142" and digits of other
        // scripts are dropped.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

int scanQuickFind(const DirStore &store, const QString &text)
{
    // The steps below run from the most exact to the loosest, and the first match ends the search.
    // Their order is part of the answer the indexed look-up must give.
    const QString key = text.trimmed();
    if (key.isEmpty())
        return 0;
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    // A number that is no supplier's falls through to the later steps. A ten-digit phone number
    // such as 3125550142 does not fit an int, so isNumber is false and it goes on to the phone
    // step.
    if (isNumber && number > 0) {
        if (const int id = scanFirst(store, QStringLiteral("supplier_id = ?"), { number }))
            return id;
    }
    if (const int id = scanFirst(
            store, QStringLiteral("company_name = ? OR line_name = ? OR email = ? OR web = ?"),
            { key, key, key, key })) {
        return id;
    }
    const QString digits = digitsOf(key);
    // Shorter digit runs such as "555" are not tried as phone numbers and go straight to the
    // comparison of name starts.
    if (digits.size() >= 7) {
        if (const int id
            = scanFirst(store, QStringLiteral("phone_digits = ? OR toll_free_digits = ?"),
                        { digits, digits })) {
            return id;
        }
    }
    // Compares the start of each name by length and not with LIKE, so "%" and "_" stand for
    // themselves. NOCASE folds ASCII letters only.
    return scanFirst(store,
                     QStringLiteral("substr(company_name, 1, ?) = ? COLLATE NOCASE"
                                    " OR substr(line_name, 1, ?) = ? COLLATE NOCASE"),
                     { key.size(), key, key.size(), key });
}

QStringList scanDistinct(const DirStore &store, const char *column)
{
    // The one argument fills all three places. The order counts too, since the caller compares
    // whole lists.
    QSqlQuery query = store.prepare(
        QStringLiteral("SELECT DISTINCT %1 FROM suppliers WHERE %1 <> '' ORDER BY %1")
            .arg(QLatin1String(column)));
    QStringList values;
    if (DirStore::exec(query)) {
        while (query.next())
            values.append(query.value(0).toString());
    }
    return values;
}

// Texts a client might send: each identifier of some suppliers, in other letter cases, their
// starts, phone numbers in other formats; and texts at the edges of a range's bounds.
QStringList lookUpKeys(const DirStore &store)
{
    // In ASCII '@' comes just before 'A' and '{' just after 'z'. U+FFFF has no successor in 16
    // bits, and the one after U+D7FF is a surrogate, so an upper bound made by raising the last
    // character needs care there.
    QStringList keys = {
        {},
        QStringLiteral(" "),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("a%"),
        QStringLiteral("@"),
        QStringLiteral("Acme@"),
        QStringLiteral("acme"),
        QStringLiteral("ACME PROMO"),
        QStringLiteral("Z"),
        QStringLiteral("zz{"),
        QStringLiteral("~"),
        QStringLiteral("'"),
        QStringLiteral("50001"),
        QStringLiteral("0"),
        QStringLiteral("-1"),
        QStringLiteral("555"),
        QStringLiteral("800-555-0142"),
        QStringLiteral("\u00c4cme"),
        QStringLiteral("\u00ff"),
        QStringLiteral("a\u00ff"),
        QStringLiteral("North\uffff"),
        QStringLiteral("North\ud7ff"),
    };
    QSqlQuery query = store.prepare(
        QStringLiteral("SELECT company_name, line_name, email, web, phone, toll_free_phone, fax,"
                       " upic, ppai_number, pppc_number, supplier_id FROM suppliers"
                       " WHERE supplier_id % 3 = 0 ORDER BY supplier_id"));
    if (!DirStore::exec(query))
        return keys;
    while (query.next()) {
        const QString name = query.value(0).toString();
        // The cut names match as starts, while the added 'x' makes a text one letter longer than
        // the name it came from.
        keys << name << name.toUpper() << name.toLower() << name.left(1) << name.left(4)
             << name.left(9).toUpper() << name + u'x';
        for (int column = 1; column <= 10; ++column)
            keys << query.value(column).toString();
        // Column 4 is the phone number, here without its punctuation, and column 1 the line name.
        keys << digitsOf(query.value(4).toString()) << query.value(1).toString().toLower();
    }
    return keys;
}

} // namespace

// The catalog is large enough that names share their starts and states repeat.
TEST(SupplierStoreLookUps, IndexedLookUpsAnswerAsAFullReadDid)
{
    SampleCatalog catalog(1, 3);
    ASSERT_TRUE(catalog.isReady());
    // Works on the same store as the scans, so both see the suppliers inserted below.
    const SupplierStore suppliers(catalog.store);
    const DirStore &store = catalog.store;
    // Names the sample words never make: letters at the ends of the ASCII case ranges ('Z' and
    // 'z' sort apart from '[' and '{'), an '@', a letter beyond ASCII.
    int extraId = 90000;
    for (const char *name :
         { "Zeta Blaze Inc.", "zz{Top} LLC", "At@Z Co.", "\xc3\x84rger Imports" }) {
        SupplierRow row;
        row.supplierId = extraId;
        row.companyName = QString::fromUtf8(name);
        // Drops the last word: "Zeta Blaze Inc." gives "ZETA BLAZE".
        row.lineName = row.companyName.section(u' ', 0, -2).toUpper();
        ASSERT_TRUE(suppliers.insertSupplier(row)) << name;
        // Steps of 3 from 90000 keep these numbers divisible by 3, which is what lookUpKeys
        // selects, so the added names become keys as well.
        extraId += 3;
    }

    int found = 0;
    for (const QString &key : lookUpKeys(store)) {
        SCOPED_TRACE(qPrintable(key));
        const int expected = scanQuickFind(store, key);
        EXPECT_EQ(suppliers.quickFind(key), expected);
        found += expected != 0;
        struct Kind
        {
            SupplierStore::Identifier identifier;
            const char *column;
        };
        for (const Kind kind : { Kind { SupplierStore::Identifier::CompanyName, "company_name" },
                                 Kind { SupplierStore::Identifier::LineName, "line_name" },
                                 Kind { SupplierStore::Identifier::Upic, "upic" },
                                 Kind { SupplierStore::Identifier::PpaiNumber, "ppai_number" },
                                 Kind { SupplierStore::Identifier::PppcNumber, "pppc_number" } }) {
            SCOPED_TRACE(kind.column);
            const QString trimmed = key.trimmed();
            // findBy gets the untrimmed key and must trim it itself. A blank key has to give 0,
            // not a supplier whose column happens to be empty.
            const int byScan = trimmed.isEmpty()
                ? 0
                : scanFirst(store, QLatin1String(kind.column) + QLatin1String(" = ?"), { trimmed });
            EXPECT_EQ(suppliers.findBy(kind.identifier, key), byScan);
        }
    }
    // Without this, look-ups that both found nothing would agree on 0 for every key and the test
    // would pass.
    EXPECT_GT(found, 100) << "the keys should mostly name suppliers";

    EXPECT_EQ(suppliers.states(), scanDistinct(store, "mail_state"));
    EXPECT_EQ(suppliers.countries(), scanDistinct(store, "mail_country"));
    // Makes sure the lists compared above were not both empty.
    EXPECT_GT(suppliers.states().size(), 5);
}
