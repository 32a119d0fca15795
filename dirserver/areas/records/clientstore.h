// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class DirStore;

// A client of an account's address book: the 32 values a save sends (Windows-1252 bytes, as
// the wire has them), who owns it and the main account its sharing reaches.
struct StoredClient
{
    int clientId = 0;
    int companyId = 0;
    int mainAccount = 0;
    QString owner; // the owner's login
    QList<QByteArray> values;

    bool isPrivate() const;
};

// The address books in the clients table of a DirStore.
class ClientStore
{
public:
    explicit ClientStore(const DirStore &store);

    // The new client's id, or 0 when it could not be kept.
    int insert(const StoredClient &client) const;
    bool update(int clientId, const QList<QByteArray> &values) const;
    bool remove(int clientId) const;
    std::optional<StoredClient> client(int clientId) const;
    // The account's own clients and, with shared, the clients of the other accounts of its
    // main account that are not private.
    QList<StoredClient> visible(int companyId, int mainAccount, bool shared) const;
    // The clients of the main account's address book, every login's.
    int count(int mainAccount) const;

private:
    const DirStore &m_store;
};
