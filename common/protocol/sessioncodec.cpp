// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sessioncodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

#include <QByteArrayList>

namespace {

// Empty tokens keep their place in the split, so a field's index is its position on the wire. The
// decoders read it with value(n), which gives an empty array past the end; a short payload
// therefore needs no count check.
QByteArrayList fieldsOf(QByteArrayView payload)
{
    return WireFrame::replyText(payload).split('\t');
}

// The whole field must be a number apart from blanks around it: " 12 " gives 12, while "12a" and
// an empty field give the fallback.
int numberOr(const QByteArray &field, int fallback)
{
    bool isNumber = false;
    const int value = field.trimmed().toInt(&isNumber);
    return isNumber ? value : fallback;
}

// A status as one field: what would break the fields becomes a blank.
QByteArray blanked(QByteArray text)
{
    for (char &c : text) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return text;
}

// The decoders compare with exactly "1", so any other text, or a missing field, reads as false.
QByteArray flag(bool value)
{
    return value ? QByteArray("1") : QByteArray("0");
}

} // namespace

QByteArray EncodeLoginRequest(const LoginRequest &r)
{
    // The two "0" texts and the empty field hold positions 4, 6 and 7, which have no member in
    // LoginRequest. Dropping the first "0" would move the computer name from 5 to 4, where
    // DecodeLoginRequest does not look.
    return TextFields::join({ TextFields::noTabs(r.loginId),
                              r.scrambledPassword,
                              flag(r.takeover),
                              TextFields::noTabs(r.clientVersion),
                              "0",
                              TextFields::noTabs(r.computerName),
                              {},
                              "0" });
}

LoginRequest DecodeLoginRequest(QByteArrayView payload)
{
    const QByteArrayList f = fieldsOf(payload);
    // Position 4 is skipped on purpose, as it holds the constant. A request of four fields still
    // fills everything up to the client version and leaves the computer name empty.
    return { f.value(0), f.value(1), f.value(2) == "1", f.value(3), f.value(5) };
}

QByteArray EncodeLoginReply(const LoginReply &reply)
{
    // The status is blanked because a tab inside it would push the company id out of position 1.
    return WireFrame::textPayload(
        QByteArray(blanked(reply.status) + '\t' + QByteArray::number(reply.companyId)));
}

LoginReply DecodeLoginReply(QByteArrayView reply)
{
    const QByteArrayList f = fieldsOf(reply);
    return { f.value(0), numberOr(f.value(1), 0) };
}

QByteArray EncodeSessionStartRequest(const SessionStartRequest &r)
{
    const QByteArray tab("\t");
    // Every field, the last included, gets a tab: true, false, 15, USD and 2 give "1", "0", "15",
    // "USD", "2" and then an empty sixth field on splitting, which the decoder ignores.
    return WireFrame::textPayload(QByteArray(
        flag(r.stayAliveAuto) + tab + flag(r.stayAlive) + tab + QByteArray::number(r.stayAliveMins)
        + tab + TextFields::noTabs(r.currencyCode) + tab + QByteArray::number(r.imStatus) + tab));
}

SessionStartRequest DecodeSessionStartRequest(QByteArrayView payload)
{
    const QByteArrayList f = fieldsOf(payload);
    return { f.value(0) == "1", f.value(1) == "1", numberOr(f.value(2), 0), f.value(3),
             numberOr(f.value(4), 0) };
}

QByteArray EncodeUpdateListRequest(bool declined)
{
    return WireFrame::textPayload(QByteArray(flag(declined) + '\t'));
}

bool DecodeUpdateListRequest(QByteArrayView payload)
{
    return fieldsOf(payload).value(0) == "1";
}

QByteArray EncodeUpdateFileRequest(const QByteArray &listedName)
{
    return WireFrame::textPayload(listedName);
}

QByteArray DecodeUpdateFileRequest(QByteArrayView payload)
{
    return WireFrame::replyText(payload);
}

QByteArray EncodeWebLinkRequest(WebLinkSite site)
{
    // Sends the enumerator's value, so the values in WebLinkSite are part of the wire format and
    // must agree with the texts DecodeWebLinkRequest compares.
    return WireFrame::textPayload(QByteArray(QByteArray::number(int(site)) + '\t'));
}

std::optional<WebLinkSite> DecodeWebLinkRequest(QByteArrayView payload)
{
    // Compared as text, not as a number, so "01" or an empty field gives nullopt instead of a
    // site.
    const QByteArray site = fieldsOf(payload).value(0);
    if (site == "0")
        return WebLinkSite::Presentations;
    if (site == "1")
        return WebLinkSite::Store;
    return std::nullopt;
}

QByteArray EncodeAccountInfo(const AccountInfo &a)
{
    QByteArrayList fields;
    // The order here is the wire order and must match field(0) to field(9) in DecodeAccountInfo.
    for (const QByteArray *field :
         { &a.companyName, &a.contact, &a.address, &a.cityLine, &a.phone, &a.fax, &a.email,
           &a.subscription, &a.subtype, &a.mainAccount })
        fields << blanked(*field);
    return WireFrame::textPayload(fields.join('\t'));
}

AccountInfo DecodeAccountInfo(QByteArrayView reply)
{
    const TabRecord r(reply);
    const auto field = [&r](int n) { return r.raw(n).toByteArray(); };
    return { field(0), field(1), field(2), field(3), field(4),
             field(5), field(6), field(7), field(8), field(9) };
}

QByteArray EncodeAdRotation(const AdRotation &ads)
{
    QByteArrayList fields;
    // Two fields for each slot, so slot i has its picture at 2 * i and its link flag right after
    // it; slot 2 uses fields 4 and 5.
    for (const RotatedAd &ad : ads)
        fields << QByteArray::number(ad.pictureId) << flag(ad.link);
    return WireFrame::textPayload(fields.join('\t'));
}

AdRotation DecodeAdRotation(QByteArrayView reply)
{
    const TabRecord r(reply);
    AdRotation ads;
    for (int i = 0; i < RotatedAdSlots; ++i)
        ads[size_t(i)] = { r.integer(2 * i), r.flag(2 * i + 1) };
    return ads;
}
