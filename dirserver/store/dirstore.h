// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/store/dirrecords.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <map>
#include <optional>
#include <span>

// The stand-in's data in one SQLite database (QSQLITE). A new database gets the schema and
// is left empty for the sample generator to fill. Every value from a client is bound as a
// parameter, never written into the SQL text.
//
// The store holds the tables every area reads (the accounts and what the session start
// carries); each area brings its own tables as a schema (Area::schema) and works on them
// through prepare() and exec() in a store of its own (SupplierStore, ProductStore ...).
// kSchemaVersion says which tables and indexes a database was made with: raise it when any
// area's schema changes, or the sample data a database is generated with.
class DirStore
{
public:
    DirStore();
    ~DirStore();
    DirStore(const DirStore &) = delete;
    DirStore &operator=(const DirStore &) = delete;

    // Opens (or creates) the database; an empty path or ":memory:" keeps it in memory. A new
    // database gets the store's tables, then each of areaSchemas in order. True on success;
    // isNew() then tells whether the schema was just created.
    bool open(const QString &path, const QList<std::span<const char *const>> &areaSchemas,
              QString *error);
    bool isNew() const { return m_isNew; }
    // The database's file; empty when it is in memory.
    QString path() const;
    // Readies a file database for a second connection working beside this one (StoreWorker):
    // WAL, so neither connection's readers wait for the other's writer, and a wait for the
    // other's write lock instead of a failure. Run on each connection; false in memory.
    bool allowSecondConnection();

    // One transaction, holding the write lock from its start: what it reads still holds when
    // it writes, whatever a second connection writes meanwhile.
    bool begin();
    bool commit();
    // Undoes what the open transaction did.
    bool rollback();

    QString meta(const QString &key) const;
    bool setMeta(const QString &key, const QString &value);

    bool insertAccount(const AccountRecord &account);
    bool insertNews(int slot, const NewsItem &item);
    bool insertAd(int slot, const AdSlot &ad);
    bool insertHomeListItem(HomeList list, int slot, const HomeListItem &item);
    bool insertCurrency(const CurrencyRecord &currency);

    // Login ids are matched without regard to letter case.
    std::optional<AccountRecord> accountByLogin(const QString &loginId) const;
    std::optional<AccountRecord> accountById(int companyId) const;
    // In slot order; slots without a row are left out.
    QList<NewsItem> news() const;
    QList<AdSlot> ads() const;
    QList<HomeListItem> homeList(HomeList list) const;
    // Letter case ignored.
    std::optional<CurrencyRecord> currency(const QString &code) const;
    // In the order they were made.
    QList<CurrencyRecord> currencies() const;

    // The account's own five labels, replaced as one.
    bool setPrefGroupLabels(int companyId, const QStringList &labels);
    bool setAccountCurrency(int companyId, const QString &code);

    // A statement for the other stores, to bind values to and run with exec().
    QSqlQuery prepare(const QString &statement) const;
    // Runs query; a failure is logged and gives false.
    static bool exec(QSqlQuery &query);
    // Runs statement with values bound in order, prepared once and kept for the store's life:
    // for the inserts the generator runs thousands of times, which would spend most of their
    // time parsing the same text again.
    bool execPrepared(const QString &statement, const QVariantList &values) const;
    // value as a bound text: never NULL, which the NOT NULL columns refuse.
    static QVariant textValue(const QString &value);

    static constexpr int kSchemaVersion = 18;

private:
    bool createSchema(const QList<std::span<const char *const>> &areaSchemas, QString *error);
    std::optional<AccountRecord> accountWhere(const char *condition, const QVariant &value) const;
    QStringList prefGroupLabels(int companyId) const;

    QString m_connectionName;
    QSqlDatabase m_db;
    mutable std::map<QString, QSqlQuery> m_prepared; // execPrepared's, by statement
    bool m_isNew = false;
};
