// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/publicationscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Turns publication records into one flat run of tab-ended fields and back. Nothing marks where a
// record starts, so both directions depend on position, and the encoder's field order must match
// PublicationField. A record encoded with an empty group hides itself and every record after it
// from the decoder.
QByteArray EncodePublicationsReply(const QList<PublicationRecord> &publications)
{
    QByteArray out;
    for (const PublicationRecord &p : publications) {
        for (const QByteArray &field : { p.group, p.name, p.pageAddress, p.orderCaption,
                                         p.orderLink, QByteArray(p.emailLink ? "1" : "0"),
                                         QByteArray(p.contactLink ? "1" : "0") })
            out += TextFields::noTabs(field) + '\t';
    }
    return WireFrame::textPayload(out);
}

QList<PublicationRecord> DecodePublicationsReply(QByteArrayView reply, int maxRecords)
{
    const TabRecord record(reply);
    QList<PublicationRecord> publications;
    // r is the index of a record's first field, so the third record starts at field 14. A
    // maxRecords of 0 gives an empty list.
    for (int r = 0; r < record.count() && publications.size() < maxRecords;
         r += PublicationField::Count) {
        if (record.raw(r + PublicationField::Group).isEmpty())
            break;
        auto field = [&](int n) { return record.raw(r + n).toByteArray(); };
        // The values fill PublicationRecord by position, so their order must follow its members. A
        // flag other than exactly "1" reads as false.
        publications.append({ field(PublicationField::Group), field(PublicationField::Name),
                              field(PublicationField::PageAddress),
                              field(PublicationField::OrderCaption),
                              field(PublicationField::OrderLink),
                              record.raw(r + PublicationField::EmailLink) == "1",
                              record.raw(r + PublicationField::ContactLink) == "1" });
    }
    return publications;
}
