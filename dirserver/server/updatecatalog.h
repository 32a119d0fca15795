// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/updatesignature.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The program update on offer: the plain files of the update folder, listed as the update
// list carries them, each file followed by "<name>.sig", its detached Ed25519 signature by the
// server's key. Stamps are UTC (common/protocol/dostime.h). Nothing is on offer until a test or the
// operator announces the folder's files; the list is taken at that moment.
class UpdateCatalog
{
public:
    enum class Mode { None, Optional, Mandatory };

    UpdateCatalog(const QString &folder, QByteArrayView keySeed);

    QByteArray publicKeyHex() const { return m_key.publicKeyHex; }

    // Offers the folder's files as they are now (Mode::None withdraws the offer). False, and
    // the offer unchanged, when the folder is not set or cannot be read.
    bool announce(Mode mode, bool compareAll, QString *error);

    // The body of the update-list reply. An optional update that the client has declined in
    // this connect is not offered again, or the client would ask for ever.
    QByteArray listReply(bool optionalDeclined) const;
    // The body of the update-file reply: the file's bytes and its FILETIME, or empty for a
    // name that is not on the current list.
    QByteArray fileReply(QByteArrayView name) const;

    // The standard presentation template served by the update file's request at any time,
    // offer or not.
    void setStandardTemplate(const QString &path) { m_standardTemplate = path; }
    // Its reply, as fileReply's; empty when the file is missing.
    QByteArray standardTemplateReply() const;

    // A plain file name: not empty, no separator, no drive colon, no "..", no control byte.
    static bool isPlainFileName(QByteArrayView name);

private:
    struct Entry
    {
        QByteArray name;
        QString path; // the program file, for a signature too
        QString version;
        quint32 dosTime = 0;
        qint64 size = 0;
        QByteArray signature; // set for "<name>.sig"
    };

    UpdateSignature::KeyPair m_key;
    QString m_folder;
    Mode m_mode = Mode::None;
    bool m_compareAll = false;
    QList<Entry> m_entries;
    QString m_standardTemplate;
};
