// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <span>

class DirStore;

// What instant messaging keeps per account (the contact groups and people, the public nickname
// and quick messages) and the call groups of an organization or a supplier. Texts are kept as
// the wire's Windows-1252 bytes; login ids are compared without regard to letter case.
class IMStore
{
public:
    // The tables of the area (Area::schema).
    static std::span<const char *const> schema();

    explicit IMStore(DirStore &store);

    struct Group
    {
        int id = 0;
        QByteArray name;
    };
    struct Person
    {
        int id = 0;
        int groupId = 0;
        QByteArray loginId;
        QByteArray nickname;
    };
    // In name order, people within their group in nickname order.
    QList<Group> groups(int companyId) const;
    QList<Person> people(int companyId) const;
    std::optional<Person> person(int companyId, int personId) const;
    bool hasGroup(int companyId, int groupId) const;
    int groupCount(int companyId) const;
    // The new id; 0 when it was not stored.
    int addGroup(int companyId, const QByteArray &name);
    // False when the account has no such group (or person).
    bool renameGroup(int companyId, int groupId, const QByteArray &name);
    bool deleteGroup(int companyId, int groupId);
    int addPerson(int companyId, int groupId, const QByteArray &loginId,
                  const QByteArray &nickname);
    bool deletePerson(int companyId, int personId);
    bool movePerson(int companyId, int personId, int groupId);
    bool renamePerson(int companyId, int personId, const QByteArray &nickname);

    std::optional<im::StartInfo> prefs(int companyId) const;
    bool savePrefs(int companyId, const im::StartInfo &info);

    // Whose call groups: an organization (its main account's number) or a supplier.
    enum class Owner : char { Organization = 'A', Supplier = 'S' };
    QList<im::CallGroup> callGroups(Owner kind, int owner) const;
    std::optional<im::CallGroup> callGroup(Owner kind, int owner, int groupId) const;
    // Stores group under the owner: a new one for id 0. The group's id; 0 when it was not
    // stored (an id the owner does not have).
    int saveCallGroup(Owner kind, int owner, const im::CallGroup &group);
    bool deleteCallGroup(Owner kind, int owner, int groupId);

    // The login ids of the accounts whose main account is mainAccount, in account order.
    QList<QByteArray> organizationLogins(int mainAccount) const;

private:
    DirStore &m_store;
};
