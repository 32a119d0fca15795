// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/personalidrec.h"

namespace {

void putField(QByteArray &record, int offset, int size, const QByteArray &text)
{
    // One byte of the field is held back, so the zero the record was filled with always ends the
    // text: at most 6 of 7 bytes for the supplier number, 30 of 31 for the ID.
    QByteArray value = text.left(size - 1);
    const qsizetype nul = value.indexOf('\0');
    if (nul >= 0)
        value.truncate(nul);
    // As many bytes go out as come in, so the record keeps its 38 bytes.
    record.replace(offset, value.size(), value);
}

QByteArray field(QByteArrayView bytes, int offset, int size)
{
    const QByteArrayView part = bytes.sliced(offset, size);
    const qsizetype nul = part.indexOf('\0');
    return (nul >= 0 ? part.first(nul) : part).toByteArray();
}

} // namespace

QByteArray PersonalIdRec::toBytes() const
{
    QByteArray record(kSize, '\0');
    putField(record, 0, kSupplierNoField, SupplierNo);
    putField(record, kSupplierNoField, kPersonalIdField, PersonalId);
    return record;
}

PersonalIdRec PersonalIdRec::fromBytes(QByteArrayView bytes)
{
    // Ensures that both slices in field() stay in range; a short input gives two empty fields.
    if (bytes.size() < kSize)
        return {};
    return {field(bytes, 0, kSupplierNoField), field(bytes, kSupplierNoField, kPersonalIdField)};
}
