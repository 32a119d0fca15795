// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/picklist.h"

#include "common/protocol/tabrecord.h"

namespace {

// The fields of a request without a tab at the end: exactly count of them, or nothing.
std::optional<TabRecord> fieldsOf(QByteArrayView payload, int count)
{
    // Without a zero byte the whole payload is the text, so bare and zero-terminated payloads
    // decode alike; bytes after the first zero are ignored.
    const qsizetype end = payload.indexOf('\0');
    const QByteArrayView text = end < 0 ? payload : payload.first(end);
    // Tabs only separate here, so five fields mean four tabs. A tab after the last field would
    // count as the start of a sixth and the request is refused. The callers may index raw(0) to
    // raw(count - 1) on the strength of this check.
    if (text.count('\t') != count - 1)
        return std::nullopt;
    return TabRecord(text);
}

// A decimal integer within int's range, or nothing. toInt alone ignores blanks around the number
// and takes a leading plus, so the first and last characters are checked beforehand: "12" and "-1"
// pass, while " 12", "+12" and "-" do not.
std::optional<int> strictInt(QByteArrayView field)
{
    // The empty test has to come first, because front() and back() need at least one character.
    if (field.isEmpty() || !(field.front() == '-' || (field.front() >= '0' && field.front() <= '9'))
        || field.back() < '0' || field.back() > '9') {
        return std::nullopt;
    }
    bool ok = false;
    const int value = field.toByteArray().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Puts tabs between the fields and none after the last, the form fieldsOf() counts on. The fields
// are taken as they are, so a tab inside one would shift those after it; texts go through
// TabRecord::fieldBytes first.
QByteArray joined(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (qsizetype n = 0; n < fields.size(); ++n) {
        if (n > 0)
            out += '\t';
        out += fields[n];
    }
    return out;
}

} // namespace

QByteArray EncodePickListRequest(const PickListRequest &r)
{
    return joined({ QByteArray::number(r.kind), QByteArray::number(r.categoryNumber),
                    TabRecord::fieldBytes(r.word), QByteArray::number(r.direction),
                    QByteArray::number(r.count) });
}

std::optional<PickListRequest> DecodePickListRequest(QByteArrayView payload)
{
    const std::optional<TabRecord> f = fieldsOf(payload, 5);
    if (!f)
        return std::nullopt;
    // Field 2, the word, is free text and the only one of the five that cannot make the request
    // fail.
    const std::optional<int> kind = strictInt(f->raw(0));
    const std::optional<int> category = strictInt(f->raw(1));
    const std::optional<int> direction = strictInt(f->raw(3));
    const std::optional<int> count = strictInt(f->raw(4));
    if (!kind || !category || !direction || !count || *direction < -1 || *direction > 1)
        return std::nullopt;
    return PickListRequest { *kind, *category, f->text(2), *direction, *count };
}

// An empty field ends the list for the reader, so writing stops at the first empty word: "red",
// "", "blue" is sent as "red" alone.
QByteArray EncodePickListReply(const QStringList &words)
{
    QList<QByteArray> fields;
    for (const QString &word : words) {
        if (word.isEmpty())
            break;
        fields.append(TabRecord::fieldBytes(word));
    }
    // Unlike the request encoders, this one adds the closing zero byte itself. An empty list is
    // that single byte.
    return joined(fields) + '\0';
}

QStringList DecodePickListReply(QByteArrayView body)
{
    const TabRecord f(body);
    QStringList words;
    // Stopping at the first empty field mirrors the encoder, so no empty word reaches the caller.
    for (int n = 0; n < f.count() && !f.raw(n).isEmpty(); ++n)
        words.append(f.text(n));
    return words;
}

QByteArray EncodeKnownWordRequest(const KnownWordRequest &r)
{
    return joined({ QByteArray::number(r.kind), QByteArray::number(r.categoryNumber),
                    TabRecord::fieldBytes(r.word) });
}

std::optional<KnownWordRequest> DecodeKnownWordRequest(QByteArrayView payload)
{
    const std::optional<TabRecord> f = fieldsOf(payload, 3);
    if (!f)
        return std::nullopt;
    const std::optional<int> kind = strictInt(f->raw(0));
    const std::optional<int> category = strictInt(f->raw(1));
    if (!kind || !category)
        return std::nullopt;
    return KnownWordRequest { *kind, *category, f->text(2) };
}

QByteArray EncodeWordChangeRequest(const WordChangeRequest &r)
{
    return joined({ QByteArray(1, r.letter), QByteArray::number(r.categoryNumber),
                    TabRecord::fieldBytes(r.oldWord), TabRecord::fieldBytes(r.newWord) });
}

std::optional<WordChangeRequest> DecodeWordChangeRequest(QByteArrayView payload)
{
    const std::optional<TabRecord> f = fieldsOf(payload, 4);
    // Exactly one byte is required, which also makes front() valid below. Which letters name a
    // list is not checked here.
    if (!f || f->raw(0).size() != 1)
        return std::nullopt;
    const std::optional<int> category = strictInt(f->raw(1));
    if (!category)
        return std::nullopt;
    return WordChangeRequest { f->raw(0).front(), *category, f->text(2), f->text(3) };
}

QByteArray EncodeWordChangeReply(const WordChangeReply &reply)
{
    // A success carries no reason; any text in reply.error is dropped.
    if (reply.ok)
        return QByteArrayLiteral("OK\t") + '\0';
    return QByteArrayLiteral("ERR\t") + TabRecord::fieldBytes(reply.error) + '\t' + '\0';
}

WordChangeReply DecodeWordChangeReply(QByteArrayView body)
{
    const TabRecord f(body);
    // Everything other than an exact "OK" in field 0 counts as a failure, not just "ERR".
    if (f.raw(0) == "OK")
        return { true, {} };
    return { false, f.text(1) };
}
