// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/repinfocodec.h"

#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"

#include <QList>

// Carries a representative's contact details between RepInfo and a tab-joined record. The encoder
// stores each text at its RepInfoField index and the decoder reads it back by the same index, so a
// new field needs an entry in both. The id goes out in field 0, but DecodeRepInfo does not return
// it, so a caller that needs it must keep it from elsewhere.
QByteArray EncodeRepInfo(qint32 repId, const RepInfo &rep)
{
    namespace F = RepInfoField;
    // One field more, left empty: each field is followed by a tab.
    QList<QByteArray> fields(F::Count + 1);
    fields[0] = QByteArray::number(repId);
    fields[F::Company] = TabRecord::fieldBytes(rep.company);
    fields[F::Name] = TabRecord::fieldBytes(rep.name);
    fields[F::Street] = TabRecord::fieldBytes(rep.street);
    fields[F::City] = TabRecord::fieldBytes(rep.city);
    fields[F::State] = TabRecord::fieldBytes(rep.state);
    fields[F::Zip] = TabRecord::fieldBytes(rep.zip);
    fields[F::Country] = TabRecord::fieldBytes(rep.country);
    fields[F::Phone] = TabRecord::fieldBytes(rep.phone);
    fields[F::Fax] = TabRecord::fieldBytes(rep.fax);
    fields[F::Email] = TabRecord::fieldBytes(rep.email);
    fields[F::Web] = TabRecord::fieldBytes(rep.web);
    fields[F::Territory] = TabRecord::fieldBytes(rep.territory);
    return TextFields::join(fields);
}

RepInfo DecodeRepInfo(QByteArrayView reply)
{
    namespace F = RepInfoField;
    const TabRecord r(reply);
    // Designated initializers must follow the order in which RepInfo declares its members,
    // whatever the order of the fields in the record.
    return { .company = r.text(F::Company),
             .name = r.text(F::Name),
             .street = r.text(F::Street),
             .city = r.text(F::City),
             .state = r.text(F::State),
             .zip = r.text(F::Zip),
             .country = r.text(F::Country),
             .phone = r.text(F::Phone),
             .fax = r.text(F::Fax),
             .email = r.text(F::Email),
             .web = r.text(F::Web),
             .territory = r.text(F::Territory) };
}
