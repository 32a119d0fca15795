// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/clientrecord.h"

#include "common/protocol/clientrecordscodec.h"
#include "common/numbertext.h"
#include "common/protocol/tabrecord.h"
#include "common/win1252codec.h"

namespace F = ClientField;

// Splits a client record once, on construction, into fields that the accessors then look up by
// their ClientField number. The lookups go through raw(), which answers an index outside the list
// with empty bytes, so the readers built on it need no length check. fromValues encodes its values
// and parses the result, so such a record is read like a received one.
ClientRecord::ClientRecord(QByteArray text)
    : m_text(std::move(text))
{
    // Reads m_text because the parameter has already been moved from.
    const TabRecord record(m_text);
    m_fields.reserve(record.count());
    for (int n = 0; n < record.count(); ++n)
        m_fields.append(record.raw(n).toByteArray());
}

ClientRecord ClientRecord::fromValues(qint32 clientId, const QByteArray &owner,
                                      const QList<QByteArray> &values)
{
    return ClientRecord(EncodeClientRecord(clientId, owner, values));
}

QByteArray ClientRecord::raw(int field) const
{
    return field >= 0 && field < m_fields.size() ? m_fields[field] : QByteArray();
}

QString ClientRecord::text(int field) const
{
    return Win1252Codec::toUnicode(raw(field));
}

int ClientRecord::id() const
{
    return ParseIntField(raw(F::Id));
}

bool ClientRecord::isPrivate() const
{
    return ParseIntField(raw(F::Private)) == 1;
}

int ClientRecord::adjustType() const
{
    return ParseIntField(raw(F::AdjustType));
}

QList<QByteArray> ClientRecord::values() const
{
    QList<QByteArray> values;
    values.reserve(F::SaveValueCount);
    for (int field = F::FirstSaved; field < F::Count; ++field)
        values.append(raw(field));
    return values;
}

ClientPostalAddress ClientRecord::address(int first) const
{
    // The six lines must be consecutive fields: first = 21 reads 21 to 26.
    return { text(first),     text(first + 1), text(first + 2),
             text(first + 3), text(first + 4), text(first + 5) };
}
