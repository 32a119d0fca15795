// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/store/dirstore.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The tables every area reads; each area's own follow them (DirStore::open).
const char *const kCoreSchema[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE accounts ("
    " company_id INTEGER PRIMARY KEY,"
    " login_id TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " password_hash TEXT NOT NULL,"
    " subtype INTEGER NOT NULL,"
    " main_account INTEGER NOT NULL,"
    " account_allowed INTEGER NOT NULL,"
    " login_access INTEGER NOT NULL,"
    " company_name TEXT NOT NULL, contact TEXT NOT NULL, title TEXT NOT NULL,"
    " mail_address TEXT NOT NULL, mail_city TEXT NOT NULL, mail_state TEXT NOT NULL,"
    " mail_zip TEXT NOT NULL, mail_country TEXT NOT NULL,"
    " phone TEXT NOT NULL, fax TEXT NOT NULL, email TEXT NOT NULL,"
    " dist_logo_id INTEGER NOT NULL, dist_logo_link TEXT NOT NULL,"
    " alert_text TEXT NOT NULL, alert_link TEXT NOT NULL, alert_once_daily INTEGER NOT NULL,"
    " force_keep_alive INTEGER NOT NULL,"
    " features INTEGER NOT NULL,"
    " currency_code TEXT NOT NULL,"
    " store_url TEXT NOT NULL, presentation_url TEXT NOT NULL,"
    " pref_group_labels_from INTEGER NOT NULL)",
    "CREATE TABLE pref_group_labels ("
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " slot INTEGER NOT NULL, label TEXT NOT NULL, PRIMARY KEY (company_id, slot))",
    "CREATE TABLE news (slot INTEGER PRIMARY KEY, text TEXT NOT NULL, link TEXT NOT NULL)",
    "CREATE TABLE ads (slot INTEGER PRIMARY KEY, ad_id INTEGER NOT NULL,"
    " has_link INTEGER NOT NULL)",
    "CREATE TABLE home_lists (list TEXT NOT NULL, slot INTEGER NOT NULL, name TEXT NOT NULL,"
    " ref TEXT NOT NULL, PRIMARY KEY (list, slot))",
    "CREATE TABLE currencies (code TEXT PRIMARY KEY COLLATE NOCASE, symbol TEXT NOT NULL,"
    " factor REAL NOT NULL, name TEXT NOT NULL)",
};

// insertAccount() binds its values and accountWhere() reads its columns by position in this list.
// A column added here needs its value and its reading at the same place in both, besides its line
// in the schema.
const char kAccountColumns[]
    = "company_id, login_id, password_hash, subtype, main_account, account_allowed, login_access,"
      " company_name, contact, title, mail_address, mail_city, mail_state, mail_zip, mail_country,"
      " phone, fax, email, dist_logo_id, dist_logo_link, alert_text, alert_link, alert_once_daily,"
      " force_keep_alive, features, currency_code, store_url, presentation_url,"
      " pref_group_labels_from";

// These words are stored in home_lists.list, so changing one hides the rows an existing database
// holds under the old word.
QString listName(HomeList list)
{
    switch (list) {
    case HomeList::TopCategories:
        return QStringLiteral("topcat");
    case HomeList::TopProducts:
        return QStringLiteral("topprod");
    case HomeList::NewSuppliers:
        return QStringLiteral("newsupp");
    case HomeList::TradeShows:
        return QStringLiteral("tradeshow");
    }
    return {};
}

QVariant text(const QString &value)
{
    return DirStore::textValue(value);
}

bool run(QSqlQuery &query)
{
    return DirStore::exec(query);
}

} // namespace

QVariant DirStore::textValue(const QString &value)
{
    // SQLite takes a null QString as NULL, which the NOT NULL columns refuse.
    return value.isNull() ? QStringLiteral("") : value;
}

// A failure reaches the caller only as false; the error text goes to the log. The list readers
// below then return an empty list, just as when there are no rows.
bool DirStore::exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    qWarning("dirserver: SQL failed: %s", qPrintable(query.lastError().text()));
    return false;
}

// The query stays tied to this store's connection, so its holder must let go of it before the
// store is destroyed.
QSqlQuery DirStore::prepare(const QString &statement) const
{
    QSqlQuery query(m_db);
    query.prepare(statement);
    return query;
}

// The key is the whole statement text. Callers keep that text constant and pass what varies in
// values; text that differed at each call would add a query to the map each time.
bool DirStore::execPrepared(const QString &statement, const QVariantList &values) const
{
    auto found = m_prepared.find(statement);
    if (found == m_prepared.end()) {
        QSqlQuery query(m_db);
        // A statement that fails to prepare is not kept, so the next call with it tries again.
        if (!query.prepare(statement)) {
            qWarning("dirserver: SQL failed: %s", qPrintable(query.lastError().text()));
            return false;
        }
        found = m_prepared.emplace(statement, std::move(query)).first;
    }
    QSqlQuery &query = found->second;
    // Values go by position, so the list needs one for each placeholder, in order; they replace
    // those bound in the kept query's previous run.
    for (qsizetype n = 0; n < values.size(); ++n)
        query.bindValue(int(n), values.at(n));
    return exec(query);
}

DirStore::DirStore()
{
    // Qt registers connections by name for the whole process, and adding a name again replaces the
    // earlier connection. The counter gives each store its own, "dirstore-0", then "dirstore-1",
    // even when stores are made on different threads.
    static QAtomicInt counter;
    m_connectionName = QStringLiteral("dirstore-%1").arg(counter.fetchAndAddRelaxed(1));
}

DirStore::~DirStore()
{
    // The order matters: removeDatabase() wants no query or handle left on the connection. The
    // kept queries go first, then m_db is replaced by an empty handle, and only then is the name
    // removed.
    m_prepared.clear();
    // Not valid when open() was never called; no connection is registered then.
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool DirStore::open(const QString &path, const QList<std::span<const char *const>> &areaSchemas,
                    QString *error)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path.isEmpty() ? QStringLiteral(":memory:") : path);
    if (!m_db.open()) {
        *error = m_db.lastError().text();
        return false;
    }
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // The meta table marks a database that already has its schema. A file without it, an empty one
    // included, gets all the tables.
    if (!m_db.tables().contains(QStringLiteral("meta"))) {
        m_isNew = true;
        return createSchema(areaSchemas, error);
    }
    // A missing version row reads as an empty string, which never equals the number, so such a
    // database is refused as one of another version is.
    const QString version = meta(QStringLiteral("schema_version"));
    if (version != QString::number(kSchemaVersion)) {
        *error = QStringLiteral("the database has schema version \"%1\", this server %2; "
                                "remove it to have it made anew")
                     .arg(version)
                     .arg(kSchemaVersion);
        return false;
    }
    return true;
}

bool DirStore::createSchema(const QList<std::span<const char *const>> &areaSchemas, QString *error)
{
    // Tables and version number go in as one transaction. When a statement fails, the rollback
    // takes back the tables made before it, meta among them, so the next open() starts from the
    // beginning instead of finding half a schema.
    begin();
    QList<std::span<const char *const>> schemas = { kCoreSchema };
    schemas += areaSchemas;
    for (const std::span<const char *const> schema : schemas) {
        for (const char *statement : schema) {
            QSqlQuery query(m_db);
            if (!query.exec(QString::fromLatin1(statement))) {
                *error = query.lastError().text();
                m_db.rollback();
                return false;
            }
        }
    }
    setMeta(QStringLiteral("schema_version"), QString::number(kSchemaVersion));
    return commit();
}

QString DirStore::path() const
{
    // open() turns an empty path into ":memory:", so both ways of asking for a memory database
    // come back as empty here.
    const QString name = m_db.databaseName();
    return name == QLatin1String(":memory:") ? QString() : name;
}

bool DirStore::allowSecondConnection()
{
    // Each connection to ":memory:" has a database of its own, so a second one could not see this
    // one's data.
    if (path().isEmpty())
        return false;
    QSqlQuery query(m_db);
    // The longest a job's write may take: a few 64 MiB files in turn.
    return query.exec(QStringLiteral("PRAGMA busy_timeout = 30000"))
        && query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && query.next()
        && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
        // In WAL mode a commit stays whole without waiting for the disk; only the last ones
        // may be lost when the machine stops.
        && query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

bool DirStore::begin()
{
    // A plain BEGIN would take the write lock only at the first write, which could then fail after
    // the reads it was based on. SQLite does not nest transactions: a begin() inside an open one
    // gives false.
    return QSqlQuery(m_db).exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool DirStore::commit()
{
    // A commit that fails can leave the transaction open; rollback() ends it before another
    // begin().
    return m_db.commit();
}

bool DirStore::rollback()
{
    return m_db.rollback();
}

// Gives a null string both for a key that is not there and for a failed query; only the log tells
// them apart.
QString DirStore::meta(const QString &key) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT value FROM meta WHERE key = ?"));
    query.addBindValue(key);
    if (run(query) && query.next())
        return query.value(0).toString();
    return {};
}

bool DirStore::setMeta(const QString &key, const QString &value)
{
    QSqlQuery query(m_db);
    // The key is the primary key, so a second call for it replaces the row. The value is bound as
    // it is: pass an empty string, not a null one, which the NOT NULL column refuses.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    return run(query);
}

// Runs one insert for the account and one for each label, with no transaction of its own. A caller
// that wants all or nothing puts begin() and commit() around it and rolls back on false.
bool DirStore::insertAccount(const AccountRecord &a)
{
    // In the order of kAccountColumns.
    const QVariantList values = {
        a.companyId,
        text(a.loginId),
        QString::fromLatin1(a.passwordHash),
        a.subtype,
        a.mainAccount,
        a.accountAllowed ? 1 : 0,
        a.loginAccess ? 1 : 0,
        text(a.companyName),
        text(a.contact),
        text(a.title),
        text(a.mailAddress),
        text(a.mailCity),
        text(a.mailState),
        text(a.mailZip),
        text(a.mailCountry),
        text(a.phone),
        text(a.fax),
        text(a.email),
        a.distLogoId,
        text(a.distLogoLink),
        text(a.alertText),
        text(a.alertLink),
        a.alertOnceDaily ? 1 : 0,
        a.forceKeepAlive ? 1 : 0,
        a.features,
        text(a.currencyCode),
        text(a.storeUrl),
        text(a.presentationUrl),
        a.prefGroupLabelsFrom,
    };
    // The placeholders are counted from the values: 29 values give 29 question marks. Built once,
    // the text is the same key for execPrepared() at every call.
    static const QString insert
        = QStringLiteral("INSERT INTO accounts (%1) VALUES (%2)")
              .arg(QLatin1String(kAccountColumns),
                   QStringList(values.size(), QStringLiteral("?")).join(u','));
    if (!execPrepared(insert, values))
        return false;
    // The labels come after the account row, which their foreign key refers to. They are stored
    // under this account's own id even when prefGroupLabelsFrom names another, whose labels
    // accountWhere() then reads instead.
    for (int slot = 0; slot < a.prefGroupLabels.size(); ++slot) {
        if (!execPrepared(QStringLiteral("INSERT INTO pref_group_labels (company_id, slot, label)"
                                         " VALUES (?, ?, ?)"),
                          { a.companyId, slot, text(a.prefGroupLabels.at(slot)) })) {
            return false;
        }
    }
    return true;
}

// The slot is the primary key and the insert a plain one, so a slot already taken gives false and
// keeps its old row. insertAd() behaves alike.
bool DirStore::insertNews(int slot, const NewsItem &item)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO news (slot, text, link) VALUES (?, ?, ?)"));
    query.addBindValue(slot);
    query.addBindValue(text(item.text));
    query.addBindValue(text(item.link));
    return run(query);
}

bool DirStore::insertAd(int slot, const AdSlot &ad)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO ads (slot, ad_id, has_link) VALUES (?, ?, ?)"));
    query.addBindValue(slot);
    query.addBindValue(ad.adId);
    query.addBindValue(ad.hasLink ? 1 : 0);
    return run(query);
}

// The key is list and slot together, so each list counts its slots on its own.
bool DirStore::insertHomeListItem(HomeList list, int slot, const HomeListItem &item)
{
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("INSERT INTO home_lists (list, slot, name, ref) VALUES (?, ?, ?, ?)"));
    query.addBindValue(listName(list));
    query.addBindValue(slot);
    query.addBindValue(text(item.name));
    query.addBindValue(text(item.ref));
    return run(query);
}

// The code is a key without regard to case: after "USD", inserting "usd" fails.
bool DirStore::insertCurrency(const CurrencyRecord &currency)
{
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("INSERT INTO currencies (code, symbol, factor, name) VALUES (?, ?, ?, ?)"));
    query.addBindValue(text(currency.code));
    query.addBindValue(text(currency.symbol));
    query.addBindValue(currency.factor);
    query.addBindValue(text(currency.name));
    return run(query);
}

// The column's NOCASE collation does the matching, and it folds only the ASCII letters: "ANNA"
// finds "anna", but "É" does not find "é".
std::optional<AccountRecord> DirStore::accountByLogin(const QString &loginId) const
{
    return accountWhere("login_id = ?", loginId);
}

std::optional<AccountRecord> DirStore::accountById(int companyId) const
{
    return accountWhere("company_id = ?", companyId);
}

// The condition becomes part of the SQL text, so it must be fixed text from the code, with one
// placeholder for value. Both conditions in use name a unique column, so one row at most matches.
// No row and a failed query both give nullopt.
std::optional<AccountRecord> DirStore::accountWhere(const char *condition,
                                                    const QVariant &value) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT %1 FROM accounts WHERE %2")
                      .arg(QLatin1String(kAccountColumns), QLatin1String(condition)));
    query.addBindValue(value);
    if (!run(query) || !query.next())
        return std::nullopt;
    int column = 0;
    // Each call moves on by one column, so the assignments below must keep the order of
    // kAccountColumns: the first reads column 0, company_id, the fourth column 3, subtype. Two
    // lines swapped would mix up fields without an error.
    auto next = [&]() { return query.value(column++); };
    AccountRecord a;
    a.companyId = next().toInt();
    a.loginId = next().toString();
    a.passwordHash = next().toString().toLatin1();
    a.subtype = next().toInt();
    a.mainAccount = next().toInt();
    a.accountAllowed = next().toInt() != 0;
    a.loginAccess = next().toInt() != 0;
    a.companyName = next().toString();
    a.contact = next().toString();
    a.title = next().toString();
    a.mailAddress = next().toString();
    a.mailCity = next().toString();
    a.mailState = next().toString();
    a.mailZip = next().toString();
    a.mailCountry = next().toString();
    a.phone = next().toString();
    a.fax = next().toString();
    a.email = next().toString();
    a.distLogoId = next().toInt();
    a.distLogoLink = next().toString();
    a.alertText = next().toString();
    a.alertLink = next().toString();
    a.alertOnceDaily = next().toInt() != 0;
    a.forceKeepAlive = next().toInt() != 0;
    a.features = next().toInt();
    a.currencyCode = next().toString();
    a.storeUrl = next().toString();
    a.presentationUrl = next().toString();
    a.prefGroupLabelsFrom = next().toInt();
    // Only one step is followed: if account 7 takes its labels from 5, it gets the rows stored
    // under 5, even when 5 itself shows those of 3.
    a.prefGroupLabels
        = prefGroupLabels(a.prefGroupLabelsFrom != 0 ? a.prefGroupLabelsFrom : a.companyId);
    return a;
}

// Missing slots close up: rows for slots 0 and 2 give a list of two, so an index equals its slot
// only when no earlier slot is missing.
QStringList DirStore::prefGroupLabels(int companyId) const
{
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT label FROM pref_group_labels WHERE company_id = ? ORDER BY slot"));
    query.addBindValue(companyId);
    QStringList labels;
    if (run(query)) {
        while (query.next())
            labels.append(query.value(0).toString());
    }
    return labels;
}

QList<NewsItem> DirStore::news() const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT text, link FROM news ORDER BY slot"));
    QList<NewsItem> items;
    if (run(query)) {
        while (query.next())
            items.append({ query.value(0).toString(), query.value(1).toString() });
    }
    return items;
}

QList<AdSlot> DirStore::ads() const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT ad_id, has_link FROM ads ORDER BY slot"));
    QList<AdSlot> slots;
    if (run(query)) {
        while (query.next())
            slots.append({ query.value(0).toInt(), query.value(1).toInt() != 0 });
    }
    return slots;
}

// Returns the rows of one list only; the others share the table under their own listName().
QList<HomeListItem> DirStore::homeList(HomeList list) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT name, ref FROM home_lists WHERE list = ? ORDER BY slot"));
    query.addBindValue(listName(list));
    QList<HomeListItem> items;
    if (run(query)) {
        while (query.next())
            items.append({ query.value(0).toString(), query.value(1).toString() });
    }
    return items;
}

// The column ignores case, so "cad" finds "CAD"; the record carries the code as stored, not as
// asked for.
std::optional<CurrencyRecord> DirStore::currency(const QString &code) const
{
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT code, symbol, factor, name FROM currencies WHERE code = ?"));
    query.addBindValue(code);
    if (!run(query) || !query.next())
        return std::nullopt;
    return CurrencyRecord { query.value(0).toString(), query.value(1).toString(),
                            query.value(2).toDouble(), query.value(3).toString() };
}

QList<CurrencyRecord> DirStore::currencies() const
{
    QSqlQuery query(m_db);
    // With a text primary key the table still has SQLite's own rowid, which follows the order of
    // the inserts; without ORDER BY no order is promised.
    query.prepare(
        QStringLiteral("SELECT code, symbol, factor, name FROM currencies ORDER BY rowid"));
    QList<CurrencyRecord> list;
    if (run(query)) {
        while (query.next()) {
            list.append({ query.value(0).toString(), query.value(1).toString(),
                          query.value(2).toDouble(), query.value(3).toString() });
        }
    }
    return list;
}

// Writes the account's own rows and leaves prefGroupLabelsFrom alone, so an account that shows
// another's labels goes on showing those. Only the slots the list covers are replaced; a shorter
// list leaves the later ones as they were.
bool DirStore::setPrefGroupLabels(int companyId, const QStringList &labels)
{
    // One statement, so a failure leaves the old labels whole.
    QStringList rows;
    // Two labels give "(?, 0, ?),(?, 1, ?)". The slot can stand in the text because it is the
    // loop's own counter; the binds below then follow as id, label, id, label.
    for (qsizetype slot = 0; slot < labels.size(); ++slot)
        rows.append(QStringLiteral("(?, %1, ?)").arg(slot));
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO pref_group_labels (company_id, slot, label)"
                       " VALUES %1")
            .arg(rows.join(u',')));
    for (const QString &label : labels) {
        query.addBindValue(companyId);
        query.addBindValue(text(label));
    }
    // An empty list leaves VALUES without a row, which is not valid SQL, so it gives false without
    // being run.
    return !labels.isEmpty() && run(query);
}

bool DirStore::setAccountCurrency(int companyId, const QString &code)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE accounts SET currency_code = ? WHERE company_id = ?"));
    query.addBindValue(text(code));
    query.addBindValue(companyId);
    // An unknown account is no SQL error, it just updates no row, hence the count. SQLite counts
    // the rows matched, so setting the code an account already has still gives true. The code is
    // not looked up in currencies.
    return run(query) && query.numRowsAffected() == 1;
}
