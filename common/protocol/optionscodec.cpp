// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/optionscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Builds and reads the delimited texts that carry the Options dialog's settings and the server's
// answers. The status pair is the base: the reply to a currency change goes through it for a
// refusal and adds its own fields only on success. Request decoders check the shape and return
// nothing when it is wrong, whereas reply decoders hand back a value in every case.
QByteArray EncodeStatusReply(const StatusReply &reply)
{
    if (reply.ok)
        return WireFrame::textPayload("1\t");
    return TextFields::join({ "0", TextFields::noTabs(reply.error) });
}

StatusReply DecodeStatusReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    if (record.flag(0))
        return { true, {} };
    return { false, record.raw(1).toByteArray() };
}

QByteArray EncodePrefGroupLabelsRequest(const PrefGroupLabels &labels)
{
    QList<QByteArray> parts;
    for (QByteArray label : labels) {
        // label is a copy, so the caller's labels keep their characters.
        label.removeIf([](char c) { return c == '~' || c == '\t' || c == '\0'; });
        parts.append(label);
    }
    return WireFrame::textPayload(parts.join('~'));
}

std::optional<PrefGroupLabels> DecodePrefGroupLabelsRequest(QByteArrayView payload)
{
    const QList<QByteArray> parts = WireFrame::replyText(payload).split('~');
    // split keeps empty pieces, so "~~~~" is five empty labels and passes. The check also keeps
    // parts.at(i) in range below.
    if (parts.size() != PrefGroupLabelCount)
        return std::nullopt;
    PrefGroupLabels labels;
    for (int i = 0; i < PrefGroupLabelCount; ++i)
        labels[size_t(i)] = parts.at(i);
    return labels;
}

QByteArray EncodeCurrencyListReply(const QList<QByteArray> &currencies)
{
    return TextFields::joinList(currencies);
}

QList<QByteArray> DecodeCurrencyListReply(QByteArrayView reply)
{
    return TextFields::splitList(reply);
}

QByteArray CurrencyCodeOf(QByteArrayView currency)
{
    // first() must not be asked for more bytes than there are; a text of two bytes comes back
    // whole.
    return currency.first(qMin<qsizetype>(3, currency.size())).toByteArray();
}

QByteArray EncodeSetCurrencyRequest(const QByteArray &code)
{
    return WireFrame::textPayload(TextFields::noTabs(code));
}

std::optional<QByteArray> DecodeSetCurrencyRequest(QByteArrayView payload)
{
    const QByteArray code = WireFrame::replyText(payload);
    if (code.size() != 3)
        return std::nullopt;
    for (const char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return std::nullopt;
    return code;
}

QByteArray EncodeSetCurrencyReply(const SetCurrencyReply &reply)
{
    if (!reply.status.ok)
        return EncodeStatusReply(reply.status);
    // Field 1 is where a refusal has its reason, so the symbol goes to 2 and the factor to 3. The
    // factor has at most ten significant digits: 1.3650 goes out as "1.365".
    return TextFields::join({ "1", "", TextFields::noTabs(reply.symbol),
                              QByteArray::number(reply.factor, 'g', 10) });
}

SetCurrencyReply DecodeSetCurrencyReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    SetCurrencyReply decoded;
    // Fields 2 and 3 have a meaning only once the status reads as a success.
    decoded.status = DecodeStatusReply(reply);
    if (!decoded.status.ok)
        return decoded;
    decoded.factor = record.number(3);
    if (decoded.factor <= 0)
        return { { false, "The server sent no conversion factor for the currency." }, {}, 0 };
    decoded.symbol = record.raw(2).toByteArray();
    return decoded;
}
