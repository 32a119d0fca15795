// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imstore.h"

#include "dirserver/store/dirstore.h"

#include "common/win1252codec.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// An INTEGER PRIMARY KEY left out of an INSERT is numbered by SQLite from 1 up, which leaves 0
// free to mean "not stored". The owner of a call group declares no reference because it is an
// account or a supplier number, depending on owner_kind.
const char *const kSchema[] = {
    "CREATE TABLE im_groups (group_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id), name BLOB NOT NULL)",
    "CREATE INDEX im_groups_by_account ON im_groups (company_id)",
    "CREATE TABLE im_people (person_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " group_id INTEGER NOT NULL REFERENCES im_groups(group_id),"
    " login_id BLOB NOT NULL, nickname BLOB NOT NULL)",
    "CREATE INDEX im_people_by_account ON im_people (company_id)",
    // The quick messages as the wire's "|" list.
    "CREATE TABLE im_prefs (company_id INTEGER PRIMARY KEY REFERENCES accounts(company_id),"
    " nickname BLOB NOT NULL, quick_messages BLOB NOT NULL)",
    // owner_kind 'A': owner is an organization's main account; 'S': a supplier number.
    "CREATE TABLE im_call_groups (group_id INTEGER PRIMARY KEY, owner_kind TEXT NOT NULL,"
    " owner INTEGER NOT NULL, name BLOB NOT NULL, members BLOB NOT NULL,"
    " try_anyone INTEGER NOT NULL, schedule BLOB NOT NULL)",
    "CREATE INDEX im_call_groups_by_owner ON im_call_groups (owner_kind, owner)",
};

// A null QByteArray would be bound as SQL NULL and the insert refused. QByteArray("") is empty but
// not null, so a text that was never set is stored as a blob of no bytes.
QVariant bytes(const QByteArray &value)
{
    // Never NULL: the columns are NOT NULL.
    return QVariant(value.isNull() ? QByteArray("") : value);
}

// The enum's character is itself the stored letter: Organization becomes the text "A". Changing an
// enum value would cut existing rows off from their owners.
QVariant kindValue(IMStore::Owner kind)
{
    return QString(QChar(char(kind)));
}

// An UPDATE or DELETE that matches no row still succeeds as a statement, so the row count is what
// tells a missing id from a real change. SQLite counts matched rows, so writing the value a row
// already has is still true.
bool changedOne(QSqlQuery &query)
{
    return DirStore::exec(query) && query.numRowsAffected() == 1;
}

} // namespace

std::span<const char *const> IMStore::schema()
{
    return kSchema;
}

// Only a reference is kept, so the DirStore must outlive this object. There is no other state,
// which makes a short-lived IMStore cheap to create.
IMStore::IMStore(DirStore &store)
    : m_store(store)
{ }

// Names are blobs and sort by byte value, so "Zeta" (0x5A) comes before "alpha" (0x61). The id
// settles the order of equal names. A failed query gives an empty list, just like an account
// without groups.
QList<IMStore::Group> IMStore::groups(int companyId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "SELECT group_id, name FROM im_groups WHERE company_id = ? ORDER BY name, group_id"));
    q.addBindValue(companyId);
    QList<Group> found;
    if (DirStore::exec(q)) {
        while (q.next())
            found.append({ q.value(0).toInt(), q.value(1).toByteArray() });
    }
    return found;
}

// The order runs over the whole account, not group by group. Picking out one groupId from the list
// keeps that group's people in nickname order.
QList<IMStore::Person> IMStore::people(int companyId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT person_id, group_id, login_id, nickname FROM im_people"
                       " WHERE company_id = ? ORDER BY nickname, person_id"));
    q.addBindValue(companyId);
    QList<Person> found;
    if (DirStore::exec(q)) {
        while (q.next()) {
            found.append({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toByteArray(),
                           q.value(3).toByteArray() });
        }
    }
    return found;
}

// Searches the account's own list, so the id of another account's person gives nothing.
std::optional<IMStore::Person> IMStore::person(int companyId, int personId) const
{
    for (const Person &p : people(companyId)) {
        if (p.id == personId)
            return p;
    }
    return std::nullopt;
}

// The ownership check that addPerson, movePerson and deleteGroup make before they write. A query
// that fails counts as "no", so those methods then refuse.
bool IMStore::hasGroup(int companyId, int groupId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT 1 FROM im_groups WHERE company_id = ? AND group_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(groupId);
    return DirStore::exec(q) && q.next();
}

// COUNT(*) yields one row even without groups, so 0 means either no groups or a failed query.
int IMStore::groupCount(int companyId) const
{
    QSqlQuery q
        = m_store.prepare(QStringLiteral("SELECT COUNT(*) FROM im_groups WHERE company_id = ?"));
    q.addBindValue(companyId);
    return DirStore::exec(q) && q.next() ? q.value(0).toInt() : 0;
}

// Names need not be unique: adding the same name twice makes two groups with different ids.
int IMStore::addGroup(int companyId, const QByteArray &name)
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("INSERT INTO im_groups (company_id, name) VALUES (?, ?)"));
    q.addBindValue(companyId);
    q.addBindValue(bytes(name));
    return DirStore::exec(q) ? q.lastInsertId().toInt() : 0;
}

// With the account in the WHERE clause, a group id of another account matches nothing and the
// result is false. The other changes by id here work the same way.
bool IMStore::renameGroup(int companyId, int groupId, const QByteArray &name)
{
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "UPDATE im_groups SET name = ? WHERE company_id = ? AND group_id = ?"));
    q.addBindValue(bytes(name));
    q.addBindValue(companyId);
    q.addBindValue(groupId);
    return changedOne(q);
}

bool IMStore::deleteGroup(int companyId, int groupId)
{
    // Checked before anything is deleted, so that a wrong id leaves both tables as they were.
    if (!hasGroup(companyId, groupId))
        return false;
    QSqlQuery people = m_store.prepare(
        QStringLiteral("DELETE FROM im_people WHERE company_id = ? AND group_id = ?"));
    people.addBindValue(companyId);
    people.addBindValue(groupId);
    QSqlQuery group = m_store.prepare(
        QStringLiteral("DELETE FROM im_groups WHERE company_id = ? AND group_id = ?"));
    group.addBindValue(companyId);
    group.addBindValue(groupId);
    // The people go first because their rows refer to the group. If that statement fails, the
    // group is kept, so no person is left pointing at a missing group.
    return DirStore::exec(people) && changedOne(group);
}

int IMStore::addPerson(int companyId, int groupId, const QByteArray &loginId,
                       const QByteArray &nickname)
{
    // The column's reference asks only that the group exists, not that it belongs to this account,
    // so that is checked here. The login id is stored as given and is not looked up in accounts.
    if (!hasGroup(companyId, groupId))
        return 0;
    QSqlQuery q = m_store.prepare(QStringLiteral("INSERT INTO im_people"
                                                 " (company_id, group_id, login_id, nickname)"
                                                 " VALUES (?, ?, ?, ?)"));
    q.addBindValue(companyId);
    q.addBindValue(groupId);
    q.addBindValue(bytes(loginId));
    q.addBindValue(bytes(nickname));
    return DirStore::exec(q) ? q.lastInsertId().toInt() : 0;
}

bool IMStore::deletePerson(int companyId, int personId)
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("DELETE FROM im_people WHERE company_id = ? AND person_id = ?"));
    q.addBindValue(companyId);
    q.addBindValue(personId);
    return changedOne(q);
}

bool IMStore::movePerson(int companyId, int personId, int groupId)
{
    // Two ownership checks are needed: this one covers the target group, and the WHERE clause
    // below covers the person.
    if (!hasGroup(companyId, groupId))
        return false;
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "UPDATE im_people SET group_id = ? WHERE company_id = ? AND person_id = ?"));
    q.addBindValue(groupId);
    q.addBindValue(companyId);
    q.addBindValue(personId);
    return changedOne(q);
}

bool IMStore::renamePerson(int companyId, int personId, const QByteArray &nickname)
{
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "UPDATE im_people SET nickname = ? WHERE company_id = ? AND person_id = ?"));
    q.addBindValue(bytes(nickname));
    q.addBindValue(companyId);
    q.addBindValue(personId);
    return changedOne(q);
}

// Nothing is returned both when the account has saved no preferences and when the query fails, so
// the caller has to supply its own defaults.
std::optional<im::StartInfo> IMStore::prefs(int companyId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT nickname, quick_messages FROM im_prefs WHERE company_id = ?"));
    q.addBindValue(companyId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return im::StartInfo { q.value(0).toByteArray(),
                           im::DecodeQuickMessages(q.value(1).toByteArray()) };
}

bool IMStore::savePrefs(int companyId, const im::StartInfo &info)
{
    // company_id is the primary key, so a second save replaces the account's whole row. To change
    // only the nickname, a caller must load prefs first and pass the quick messages back
    // unchanged.
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO im_prefs (company_id, nickname, quick_messages) VALUES (?, ?, ?)"));
    q.addBindValue(companyId);
    q.addBindValue(bytes(info.nickname));
    q.addBindValue(bytes(im::EncodeQuickMessages(info.messages)));
    return DirStore::exec(q);
}

// The kind must go with the number, since an account and a supplier may have the same one.
// Ordering by id puts newer groups after older ones.
QList<im::CallGroup> IMStore::callGroups(Owner kind, int owner) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT group_id, name, members, try_anyone, schedule FROM im_call_groups"
                       " WHERE owner_kind = ? AND owner = ? ORDER BY group_id"));
    q.addBindValue(kindValue(kind));
    q.addBindValue(owner);
    QList<im::CallGroup> found;
    if (DirStore::exec(q)) {
        while (q.next()) {
            found.append({ q.value(0).toInt(), q.value(1).toByteArray(), q.value(2).toByteArray(),
                           q.value(3).toInt() != 0, q.value(4).toByteArray() });
        }
    }
    return found;
}

std::optional<im::CallGroup> IMStore::callGroup(Owner kind, int owner, int groupId) const
{
    for (const im::CallGroup &g : callGroups(kind, owner)) {
        if (g.id == groupId)
            return g;
    }
    return std::nullopt;
}

// Id 0 inserts, any other id updates. An update never creates a row: if group 7 belongs to a
// supplier and is saved under an organization, no row matches and the result is 0.
int IMStore::saveCallGroup(Owner kind, int owner, const im::CallGroup &group)
{
    if (group.id == 0) {
        QSqlQuery q = m_store.prepare(QStringLiteral(
            "INSERT INTO im_call_groups (owner_kind, owner, name, members, try_anyone, schedule)"
            " VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(kindValue(kind));
        q.addBindValue(owner);
        q.addBindValue(bytes(group.name));
        q.addBindValue(bytes(group.members));
        q.addBindValue(group.tryAnyone ? 1 : 0);
        q.addBindValue(bytes(group.schedule));
        return DirStore::exec(q) ? q.lastInsertId().toInt() : 0;
    }
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "UPDATE im_call_groups SET name = ?, members = ?, try_anyone = ?, schedule = ?"
        " WHERE owner_kind = ? AND owner = ? AND group_id = ?"));
    // Placeholders are filled by position. Here the owner and the id come last, after the new
    // values, unlike in the INSERT above where the owner comes first.
    q.addBindValue(bytes(group.name));
    q.addBindValue(bytes(group.members));
    q.addBindValue(group.tryAnyone ? 1 : 0);
    q.addBindValue(bytes(group.schedule));
    q.addBindValue(kindValue(kind));
    q.addBindValue(owner);
    q.addBindValue(group.id);
    return changedOne(q) ? group.id : 0;
}

bool IMStore::deleteCallGroup(Owner kind, int owner, int groupId)
{
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "DELETE FROM im_call_groups WHERE owner_kind = ? AND owner = ? AND group_id = ?"));
    q.addBindValue(kindValue(kind));
    q.addBindValue(owner);
    q.addBindValue(groupId);
    return changedOne(q);
}

// Selects by the main_account column alone, so the main account itself is listed only if its own
// row names it there.
QList<QByteArray> IMStore::organizationLogins(int mainAccount) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral(
        "SELECT login_id FROM accounts WHERE main_account = ? ORDER BY company_id"));
    q.addBindValue(mainAccount);
    QList<QByteArray> found;
    // Accounts hold login ids as text, while this area works with the wire's Windows-1252 bytes,
    // so each is converted before it is returned.
    if (DirStore::exec(q)) {
        while (q.next())
            found.append(Win1252Codec::fromUnicode(q.value(0).toString()));
    }
    return found;
}
