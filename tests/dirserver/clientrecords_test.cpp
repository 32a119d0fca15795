// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The client address book (1034-1037): each login's own clients, the clients another login of
// the same main account shares, and what only a client's owner may do.
#include "rawclient.h"

#include "localdirserver.h"

#include "common/protocol/clientrecord.h"
#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

namespace F = ClientField;

const QByteArray kYes(1, '\1');
const QByteArray kNo(1, '\0');
const QByteArray kBookFull(1, char(ClientSaveResult::BookFull));
const QByteArray kTooLong(1, char(ClientSaveResult::RecordTooLong));

QList<QByteArray> clientValues(const QByteArray &fileAs, const QByteArray &memo = {})
{
    QList<QByteArray> values(F::SaveValueCount);
    values[F::ValueIndex(F::FileAs)] = fileAs;
    values[F::ValueIndex(F::Name)] = fileAs;
    values[F::ValueIndex(F::Memo)] = memo;
    values[F::ValueIndex(F::Private)] = "0";
    return values;
}

// Fills the address book of demo's main account up to its bound, straight in the database:
// thousands of saves would take the test minutes.
bool fillBook(const QString &database)
{
    const QString name = QStringLiteral("clientrecords-fill");
    bool filled = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA busy_timeout = 30000"))
            && q.exec(QStringLiteral("SELECT main_account, COUNT(*) FROM clients"
                                     " WHERE company_id = 10001"))
            && q.next()) {
            const int main = q.value(0).toInt();
            QSqlQuery count(db);
            count.prepare(QStringLiteral("SELECT COUNT(*) FROM clients WHERE main_account = ?"));
            count.addBindValue(main);
            const int have = count.exec() && count.next() ? count.value(0).toInt() : 0;
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO clients (company_id, main_account, owner,"
                                          " fields) VALUES (10001, ?, 'demo', ?)"));
            filled = have > 0;
            for (int n = have; filled && n < kMaxClientsPerBook; ++n) {
                insert.addBindValue(main);
                insert.addBindValue(
                    clientValues("Filler " + QByteArray::number(n)).join('\t'));
                filled = insert.exec();
            }
            filled = db.commit() && filled;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return filled;
}

class DirServerClientRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
        ASSERT_EQ(alert.login("demoalert", "demo123"), "OK\t10003");
        ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    }

    static QList<ClientListRow> list(RawClient &client, const QByteArray &filter = {},
                                     int sortBy = 0, bool shared = true)
    {
        return DecodeClientListReply(WireFrame::replyText(client.request(
            Command::ClientList, EncodeClientListRequest({ filter, sortBy, shared }))));
    }
    // Empty when the stand-in sent no record.
    static ClientRecord load(RawClient &client, qint32 id)
    {
        return ClientRecord(client.request(Command::ClientLoad, EncodeRecordId(id)));
    }
    static qint32 idOf(const QList<ClientListRow> &rows, const QByteArray &fileAs)
    {
        for (const ClientListRow &r : rows)
            if (r.fileAs == fileAs)
                return r.clientId;
        return 0;
    }

    LocalDirServer server;
    RawClient demo { server.port() };
    RawClient alert { server.port() };
    RawClient demo9 { server.port() };
};

TEST_F(DirServerClientRecords, ListsOwnAndSharedClientsFilteredAndSorted)
{
    const QList<ClientListRow> all = list(demo);
    EXPECT_EQ(all.size(), 12 + 3) << "demo's own and demoalert's not private ones";
    EXPECT_EQ(all.first().fileAs, "Baker, Anna");
    EXPECT_EQ(idOf(all, "Quinn, Sam"), 0) << "private to demoalert";
    EXPECT_EQ(list(demo, {}, 0, false).size(), 12);
    EXPECT_EQ(list(demo9).size(), 0) << "another main account";

    const QList<ClientListRow> byCompany = list(demo, {}, 1, false);
    ASSERT_EQ(byCompany.size(), 12);
    EXPECT_EQ(byCompany.first().company, "Baker Bakery");
    EXPECT_EQ(byCompany.at(2).company, "Evans Dental") << "City Library Friends, Chen's Harbor...";

    const QList<ClientListRow> smith = list(demo, "smith &");
    ASSERT_EQ(smith.size(), 1);
    EXPECT_EQ(smith.first().name, "Maria Diaz");
    EXPECT_EQ(smith.first().company, "Smith & Sons Hardware");
}

TEST_F(DirServerClientRecords, SaveLoadAndDeleteByTheOwner)
{
    QList<QByteArray> values(F::SaveValueCount);
    values[F::ValueIndex(F::FileAs)] = "Zeta, Zoe";
    values[F::ValueIndex(F::Name)] = "Zoe Zeta";
    values[F::ValueIndex(F::Memo)] = "line one\r\nline\ttwo";
    values[F::ValueIndex(F::Private)] = "0";
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(0, values)), kYes);
    const qint32 id = idOf(list(demo), "Zeta, Zoe");
    ASSERT_GT(id, 0);
    const QByteArray bytes = demo.request(Command::ClientLoad, EncodeRecordId(id));
    EXPECT_EQ(bytes.count('\t'), F::Count) << "every field followed by a tab";
    const ClientRecord record(bytes);
    EXPECT_EQ(record.id(), id);
    EXPECT_EQ(record.owner(), u"demo");
    EXPECT_EQ(record.name(), u"Zoe Zeta");
    EXPECT_EQ(record.memo(), u"line one\r\nline two");

    // demoalert sees the shared client but may neither change nor delete it.
    values[F::ValueIndex(F::Private)] = "1";
    EXPECT_FALSE(load(alert, id).isEmpty());
    EXPECT_EQ(alert.request(Command::ClientSave, EncodeClientSave(id, values)), kNo);
    EXPECT_EQ(alert.request(Command::ClientDelete, EncodeRecordId(id)), kNo);
    EXPECT_TRUE(load(demo9, id).isEmpty()) << "another main account";
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(id, values)), kYes);
    EXPECT_TRUE(load(alert, id).isEmpty()) << "private now";

    EXPECT_EQ(demo.request(Command::ClientDelete, EncodeRecordId(id)), kYes);
    EXPECT_TRUE(load(demo, id).isEmpty());
    EXPECT_EQ(demo.request(Command::ClientDelete, EncodeRecordId(id)), kNo);
}

// What another login may do with demo's book: read and list the shared cards of its main
// account, nothing of a private card, and change or delete none (only the owner may). The
// sample's clients 13-16 are demoalert's own, so its deletes are tried on demo's 1-12.
TEST_F(DirServerClientRecords, OnlyTheOwnerChangesDeletesOrReadsAPrivateClient)
{
    const QList<ClientListRow> book = list(demo, {}, 0, false);
    ASSERT_EQ(book.size(), 12);
    const qint32 fischer = idOf(book, "Fischer, Lena");
    const ClientRecord shared = load(demo, fischer);
    ASSERT_FALSE(shared.isEmpty());
    ASSERT_FALSE(shared.isPrivate());
    EXPECT_FALSE(load(alert, fischer).isEmpty()) << "shared with the main account's logins";
    QList<QByteArray> privateValues = shared.values();
    privateValues[F::ValueIndex(F::Private)] = "1";
    ASSERT_EQ(demo.request(Command::ClientSave, EncodeClientSave(fischer, privateValues)), kYes);
    const ClientRecord record = load(demo, fischer);
    ASSERT_TRUE(record.isPrivate());

    for (RawClient *other : { &alert, &demo9 }) {
        EXPECT_TRUE(load(*other, fischer).isEmpty());
        EXPECT_EQ(idOf(list(*other), "Fischer, Lena"), 0);
        EXPECT_EQ(idOf(list(*other, "Fischer"), "Fischer, Lena"), 0) << "nor by its name";
        QList<QByteArray> values = privateValues;
        values[F::ValueIndex(F::Private)] = "0";
        EXPECT_EQ(other->request(Command::ClientSave, EncodeClientSave(fischer, values)), kNo);
        for (const ClientListRow &row : book)
            EXPECT_EQ(other->request(Command::ClientDelete, EncodeRecordId(row.clientId)), kNo)
                << row.fileAs.constData();
    }
    EXPECT_EQ(load(demo, fischer).bytes(), record.bytes()) << "nothing changed";
    EXPECT_EQ(list(demo, {}, 0, false).size(), 12) << "nothing deleted";
}

// The import's save ends after field 32: a new client gets no adjustment columns and no tax
// rate, an overwritten one keeps its own, and every other value is the import's.
TEST_F(DirServerClientRecords, AnImportSaveOfThirtyValuesKeepsTheLastTwo)
{
    QList<QByteArray> values(F::ImportValueCount);
    values[F::ValueIndex(F::FileAs)] = "Zeta, Zoe";
    values[F::ValueIndex(F::Name)] = "Zoe Zeta";
    values[F::ValueIndex(F::Private)] = "0";
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(0, values)), kYes);
    const qint32 zoe = idOf(list(demo), "Zeta, Zoe");
    ASSERT_GT(zoe, 0);
    const QByteArray made = demo.request(Command::ClientLoad, EncodeRecordId(zoe));
    EXPECT_EQ(made.count('\t'), F::Count);
    EXPECT_EQ(ClientRecord(made).name(), u"Zoe Zeta");
    EXPECT_TRUE(ClientRecord(made).adjustColumns().isEmpty());
    EXPECT_TRUE(ClientRecord(made).taxRate().isEmpty());

    const qint32 id = idOf(list(demo), "Baker, Anna");
    const ClientRecord before = load(demo, id);
    ASSERT_FALSE(before.isEmpty());
    QList<QByteArray> full = before.values();
    full[F::ValueIndex(F::AdjustColumns)] = "123456";
    full[F::ValueIndex(F::TaxRate)] = "6.5";
    ASSERT_EQ(demo.request(Command::ClientSave, EncodeClientSave(id, full)), kYes);
    QList<QByteArray> imported = full.first(F::ImportValueCount);
    imported[F::ValueIndex(F::Email)] = "anna@new.example.com";
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(id, imported)), kYes);
    const ClientRecord after = load(demo, id);
    EXPECT_EQ(after.email(), u"anna@new.example.com");
    EXPECT_EQ(after.adjustColumns(), u"123456");
    EXPECT_EQ(after.taxRate(), u"6.5");
    // Only the owner, as with the editor's save.
    EXPECT_EQ(alert.request(Command::ClientSave, EncodeClientSave(id, imported)), kNo);
}

TEST_F(DirServerClientRecords, SaveOfTheWrongFieldCountIsRefused)
{
    const qint32 id = idOf(list(demo), "Baker, Anna");
    const ClientRecord before = load(demo, id);
    ASSERT_FALSE(before.isEmpty());
    for (const int count : { 29, 31, 33 }) {
        QList<QByteArray> values = before.values();
        values.resize(count);
        EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(id, values)), kNo) << count;
    }
    EXPECT_EQ(demo.request(Command::ClientSave, WireFrame::textPayload("x")), kNo);
    EXPECT_EQ(load(demo, id).bytes(), before.bytes()) << "nothing written";
    EXPECT_EQ(WireFrame::replyText(demo.request(Command::ClientLoad, "12")), "");
}

// A record's values together are bounded in bytes, a new or a changed one, and an address
// book (every login of a main account together) in clients: a save past either is refused
// with the reply byte that says which, and nothing is written. A full book still takes
// changes to its clients, and another main account's book is its own.
TEST_F(DirServerClientRecords, ABookIsBoundedInClientsAndARecordInBytes)
{
    const QByteArray fileAs = "Long, Lou";
    const qsizetype fixed = ClientRecordBytes(clientValues(fileAs));
    const QByteArray most(kMaxClientRecordBytes - fixed, 'm');
    EXPECT_EQ(demo.request(Command::ClientSave,
                           EncodeClientSave(0, clientValues(fileAs, most + 'm'))),
              kTooLong);
    EXPECT_EQ(idOf(list(demo), fileAs), 0);
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(0, clientValues(fileAs, most))),
              kYes);
    const qint32 lou = idOf(list(demo), fileAs);
    ASSERT_GT(lou, 0);
    EXPECT_EQ(demo.request(Command::ClientSave,
                           EncodeClientSave(lou, clientValues(fileAs, most + "more"))),
              kTooLong);
    EXPECT_EQ(load(demo, lou).memo(), QString::fromLatin1(most));

    // The import's save leaves the adjustment columns as stored: counted with them, a memo that
    // fits alone would take the record past the bound.
    QList<QByteArray> adjusted = clientValues(fileAs);
    adjusted[F::ValueIndex(F::AdjustColumns)] = most.chopped(16); // room for a short memo
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(lou, adjusted)), kYes);
    QList<QByteArray> imported = clientValues(fileAs, most);
    imported.resize(F::ImportValueCount);
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(lou, imported)), kTooLong);
    EXPECT_EQ(load(demo, lou).memo(), QString()) << "nothing written";
    imported[F::ValueIndex(F::Memo)] = "short";
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(lou, imported)), kYes);
    EXPECT_EQ(load(demo, lou).memo(), QStringLiteral("short"));

    ASSERT_TRUE(fillBook(server.databasePath()));
    for (RawClient *sameBook : { &demo, &alert }) {
        EXPECT_EQ(sameBook->request(Command::ClientSave, EncodeClientSave(0, clientValues("New"))),
                  kBookFull);
    }
    EXPECT_EQ(idOf(list(demo), "New"), 0);
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(lou, clientValues(fileAs, "short"))),
              kYes)
        << "a full book's clients still change";
    EXPECT_EQ(demo9.request(Command::ClientSave, EncodeClientSave(0, clientValues("New"))), kYes)
        << "another main account's book";
    EXPECT_EQ(demo.request(Command::ClientDelete, EncodeRecordId(lou)), kYes);
    EXPECT_EQ(demo.request(Command::ClientSave, EncodeClientSave(0, clientValues("New"))), kYes);
    EXPECT_GT(idOf(list(demo, "Filler 4999"), "Filler 4999"), 0) << "a full book is listed";
}

} // namespace
