// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Command 1096 (docs/protocol.md): no payload; the reply lists the service's publications as
// tab fields, seven per record and records one after another, each field followed by a tab.
// The list ends at the first record whose group is empty, or at the end of the text.
namespace PublicationField {
enum : int {
    Group = 0,
    Name = 1,
    PageAddress = 2,
    OrderCaption = 3, // empty: no order link
    OrderLink = 4,
    EmailLink = 5, // "1": the e-mail link is shown
    ContactLink = 6, // "1": the contact link is shown
    Count = 7,
};
}

struct PublicationRecord
{
    QByteArray group;
    QByteArray name;
    QByteArray pageAddress;
    QByteArray orderCaption;
    QByteArray orderLink;
    bool emailLink = false;
    bool contactLink = false;

    bool operator==(const PublicationRecord &) const = default;
};

// A tab inside a text would shift every later field; tabs and zero bytes are dropped.
QByteArray EncodePublicationsReply(const QList<PublicationRecord> &publications);
// At most maxRecords records, read never past the reply's end; a record cut short by the end
// reads its missing fields as empty.
QList<PublicationRecord> DecodePublicationsReply(QByteArrayView reply, int maxRecords);
