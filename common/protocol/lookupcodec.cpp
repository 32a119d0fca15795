// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/lookupcodec.h"

#include "common/protocol/textfields.h"
#include "common/wireframe.h"

#include <QByteArrayList>

namespace {

// An empty payload still splits into one empty field, which numberField then refuses.
QByteArrayList fieldsOf(QByteArrayView payload)
{
    return WireFrame::replyText(payload).split('\t');
}

// Blanks around the digits are accepted, so " 12 " reads as 12; an empty field, "12a" or a number
// too large for an int gives nothing.
std::optional<int> numberField(const QByteArray &field)
{
    bool isNumber = false;
    const int value = field.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray EncodeLookupName(const QByteArray &name)
{
    return WireFrame::textPayload(name);
}

QByteArray DecodeLookupName(QByteArrayView payload)
{
    return WireFrame::replyText(payload);
}

// The identifier loses its tabs so that it stays one field. The closing tab makes the decoder see
// a third, empty field, which it ignores.
QByteArray EncodeSupplierLookupRequest(const SupplierLookupRequest &request)
{
    return WireFrame::textPayload(QByteArray(QByteArray::number(request.kind) + '\t'
                                             + TextFields::noTabs(request.identifier) + '\t'));
}

std::optional<SupplierLookupRequest> DecodeSupplierLookupRequest(QByteArrayView payload)
{
    const QByteArrayList fields = fieldsOf(payload);
    // value() gives an empty field where the list is too short, so a missing kind refuses the
    // request while a missing identifier just reads as empty.
    const std::optional<int> kind = numberField(fields.value(0));
    if (!kind)
        return std::nullopt;
    return SupplierLookupRequest { *kind, fields.value(1) };
}

QByteArray EncodeSupplierLookupReply(const SupplierLookupReply &reply)
{
    return WireFrame::textPayload(
        QByteArray(QByteArray::number(reply.supplierId) + '\t' + (reply.hasProducts ? "1" : "0")));
}

std::optional<SupplierLookupReply> DecodeSupplierLookupReply(QByteArrayView reply)
{
    const QByteArrayList fields = fieldsOf(reply);
    const std::optional<int> supplier = numberField(fields.value(0));
    if (!supplier)
        return std::nullopt;
    // An empty optional never equals 1, so a missing or unreadable second field reads as no
    // products, as does any number other than 1; only the supplier id is required.
    return SupplierLookupReply { *supplier, numberField(fields.value(1)) == 1 };
}

QByteArray EncodeFilterListRequest(int kind)
{
    return WireFrame::textPayload(QByteArray::number(kind));
}

std::optional<int> DecodeFilterListRequest(QByteArrayView payload)
{
    // Only the first field is read; whatever follows a tab is ignored.
    return numberField(fieldsOf(payload).value(0));
}

QByteArray EncodeFilterListReply(const QList<QByteArray> &entries)
{
    return TextFields::joinList(entries);
}

QList<QByteArray> DecodeFilterListReply(QByteArrayView reply)
{
    return TextFields::splitList(reply);
}
