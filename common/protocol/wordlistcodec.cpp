// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/wordlistcodec.h"

#include "common/protocol/textfields.h"
#include "common/wireframe.h"

using TextFields::noTabs;


QByteArray EncodeWordListRequest(const WordListRequest &request)
{
    // noTabs() cleans the anchor because join() itself adds separators without checking the
    // fields; a tab left inside would make six fields, which the decoder refuses.
    return TextFields::join({ QByteArray::number(request.kind),
                        QByteArray::number(request.categoryNumber), noTabs(request.anchor),
                        QByteArray::number(request.direction), QByteArray::number(request.count) });
}

std::optional<WordListRequest> DecodeWordListRequest(QByteArrayView payload)
{
    // An empty anchor still occupies its place: "1\t0\t\t0\t20" has five fields and is accepted.
    const auto fields = TextFields::split(payload, 5);
    if (!fields)
        return std::nullopt;
    const auto kind = TextFields::strictInt(fields->at(0));
    const auto category = TextFields::strictInt(fields->at(1));
    const auto direction = TextFields::strictInt(fields->at(3));
    const auto count = TextFields::strictInt(fields->at(4));
    // The null checks come first, so the range checks never dereference an empty optional. A count
    // of 0 is accepted, and kind is not compared with PickKind.
    if (!kind || !category || !direction || !count || *direction < -1 || *direction > 1
        || *count < 0)
        return std::nullopt;
    return WordListRequest { *kind, *category, fields->at(2), *direction, *count };
}

QByteArray EncodeWordListReply(const QList<QByteArray> &words)
{
    QByteArray text;
    for (const QByteArray &word : words) {
        // Emptiness is tested after cleaning, so a word made only of tabs also ends the list:
        // "red", "\t", "blue" goes out as "red\t".
        const QByteArray field = noTabs(word);
        if (field.isEmpty())
            break;
        text += field + '\t';
    }
    return WireFrame::textPayload(text);
}

QList<QByteArray> DecodeWordListReply(QByteArrayView body)
{
    QList<QByteArray> words;
    const QByteArray text = WireFrame::replyText(body);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\t', start);
        // The last word may lack its closing tab; it then runs to the end of the text.
        if (end < 0)
            end = text.size();
        // Two tabs in a row mean an empty word, so "red\t\tblue" gives only "red".
        if (end == start)
            break;
        words << text.sliced(start, end - start);
        // After a last word without a tab this lies one past the size, which the loop condition
        // still handles.
        start = end + 1;
    }
    return words;
}

QByteArray EncodeKnownWordRequest(const KnownWordRequest &request)
{
    return TextFields::join({ QByteArray::number(request.kind),
                        QByteArray::number(request.categoryNumber), noTabs(request.word) });
}

std::optional<KnownWordRequest> DecodeKnownWordRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 3);
    if (!fields)
        return std::nullopt;
    const auto kind = TextFields::strictInt(fields->at(0));
    const auto category = TextFields::strictInt(fields->at(1));
    if (!kind || !category)
        return std::nullopt;
    return KnownWordRequest { *kind, *category, fields->at(2) };
}

QByteArray EncodeWordChangeRequest(const WordChangeRequest &request)
{
    // The letter goes out as a single byte, unchecked; only the decoder limits it to the three
    // lists.
    return TextFields::join({ QByteArray(1, request.letter), QByteArray::number(request.categoryNumber),
                        noTabs(request.oldWord), noTabs(request.newWord) });
}

std::optional<WordChangeRequest> DecodeWordChangeRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 4);
    // The size check must precede reading the letter, since an empty first field has no byte 0.
    if (!fields || fields->at(0).size() != 1)
        return std::nullopt;
    const char letter = fields->at(0).at(0);
    const auto category = TextFields::strictInt(fields->at(1));
    // The words themselves are not checked, so either may arrive empty.
    if ((letter != 'K' && letter != 'T' && letter != 'C') || !category)
        return std::nullopt;
    return WordChangeRequest { letter, *category, fields->at(2), fields->at(3) };
}

QByteArray EncodeWordChangeReply(const WordChangeReply &reply)
{
    // An error text set together with ok is not sent.
    if (reply.ok)
        return WireFrame::textPayload("OK\t");
    const QByteArray text = "ERROR\t" + noTabs(reply.error) + '\t';
    return WireFrame::textPayload(text);
}

WordChangeReply DecodeWordChangeReply(QByteArrayView body)
{
    const QByteArray text = WireFrame::replyText(body);
    const QList<QByteArray> fields = text.split('\t');
    // split() returns at least one field even for an empty text, so at(0) is valid. Anything but
    // an exact "OK" counts as a failure, and an empty body gives one without a reason.
    if (fields.at(0) == "OK")
        return { true, {} };
    return { false, fields.size() > 1 ? fields.at(1) : QByteArray() };
}
