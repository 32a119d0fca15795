// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/clientrecordscodec.h"

#include "common/protocol/clientrecord.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

namespace F = ClientField;

QByteArray text(const QByteArray &t)
{
    return WireFrame::textPayload(t);
}

QList<QByteArray> values32()
{
    QList<QByteArray> v;
    for (int i = 0; i < F::SaveValueCount; ++i)
        v << "v" + QByteArray::number(i + F::FirstSaved);
    return v;
}

// Every value a user can type ends up in exactly its own field: a tab or zero byte never
// shifts the fields after it, and only the memo keeps its line breaks.
TEST(ClientRecordsCodec, SaveTextKeepsEveryValueInItsField)
{
    const struct
    {
        int field;
        QByteArray typed;
        QByteArray sent;
    } cases[] = {
        { F::Name, "Ann\tLee", "Ann Lee" },
        { F::Company, QByteArray("A\0B", 3), "A B" },
        { F::MailAddress, "1 Main St\r\nSuite 2", "1 Main St  Suite 2" },
        { F::Memo, "first\r\nsecond\twith tab", "first\r\nsecond with tab" },
        { F::Company, "Smith & Sons", "Smith & Sons" },
    };
    for (const auto &c : cases) {
        QList<QByteArray> v = values32();
        v[F::ValueIndex(c.field)] = c.typed;
        const QByteArray payload = EncodeClientSave(12, v);
        const std::optional<ClientSave> back = DecodeClientSave(payload);
        ASSERT_TRUE(back) << c.typed.toStdString();
        EXPECT_EQ(back->clientId, 12);
        QList<QByteArray> expected = values32();
        expected[F::ValueIndex(c.field)] = c.sent;
        EXPECT_EQ(back->values, expected) << c.typed.toStdString();
    }
}

TEST(ClientRecordsCodec, SaveTextLayout)
{
    QList<QByteArray> v(F::SaveValueCount);
    v[F::ValueIndex(F::FileAs)] = "Lee, Ann";
    v[F::ValueIndex(F::Private)] = "1";
    const QByteArray expected = "0\tLee, Ann\t" + QByteArray(24, '\t') + "1\t" + QByteArray(6, '\t');
    EXPECT_EQ(EncodeClientSave(0, v), text(expected));
}

// The editor's 32 values and the import's 30; any other count is refused.
TEST(ClientRecordsCodec, SaveOfAnotherFieldCountIsRefused)
{
    for (const int count : { 0, 29, 31, 33 }) {
        const QList<QByteArray> v(count, "x");
        EXPECT_EQ(DecodeClientSave(EncodeClientSave(5, v)), std::nullopt) << count;
    }
    for (const int count : { F::SaveValueCount, F::ImportValueCount }) {
        const QList<QByteArray> v(count, "x");
        EXPECT_EQ(DecodeClientSave(EncodeClientSave(5, v)), (ClientSave { 5, v })) << count;
    }
    EXPECT_EQ(DecodeClientSave(text(QByteArray("abc\t") + QByteArray(32, '\t'))), std::nullopt);
    EXPECT_EQ(DecodeClientSave(text(QByteArray("-1\t") + QByteArray(32, '\t'))), std::nullopt);
    EXPECT_EQ(DecodeClientSave(QByteArray()), std::nullopt);
}

// The stand-in writes the record, the client's reader reads it back field for field; a tab
// in a value would shift every later field and becomes a blank, a memo keeps its breaks.
TEST(ClientRecordsCodec, RecordRoundTrip)
{
    QList<QByteArray> values = values32();
    values[F::ValueIndex(F::Company)] = "A\tB";
    values[F::ValueIndex(F::Memo)] = "one\r\ntwo";
    const QByteArray bytes = EncodeClientRecord(41, "demo", values);
    EXPECT_EQ(bytes, text("41\t\tdemo\t" + values32().join('\t').replace("\tv6\t", "\tA B\t")
                          .replace("\tv27\t", "\tone\r\ntwo\t") + '\t'));
    const ClientRecord record(bytes);
    EXPECT_EQ(record.id(), 41);
    EXPECT_EQ(record.owner(), u"demo");
    values[F::ValueIndex(F::Company)] = "A B";
    EXPECT_EQ(record.values(), values);
}

TEST(ClientRecordsCodec, ListRequest)
{
    const ClientListRequest request { "Smi\tth", 1, false };
    EXPECT_EQ(EncodeClientListRequest(request), text("Smi th\t1\t0"));
    EXPECT_EQ(DecodeClientListRequest(text("Smi th\t1\t0")),
              (ClientListRequest { "Smi th", 1, false }));
    EXPECT_EQ(DecodeClientListRequest(text("\t0\t1")), (ClientListRequest { "", 0, true }));
    for (const char *bad : { "x\t0", "x\t0\t1\t", "x\ta\t1", "x\t0\t2" })
        EXPECT_EQ(DecodeClientListRequest(text(bad)), std::nullopt) << bad;
}

TEST(ClientRecordsCodec, ListReplyReadsOnlyWholeRows)
{
    const ClientListRow a { 1, "Lee, Ann", "Ann Lee", "Acme", "1 Main", "", "Boston", "MA",
                            "02101", "555-1", "", "", "", "ann@x.example" };
    ClientListRow b = a;
    b.clientId = 2;
    b.company = "Smith & Sons";
    const QByteArray reply = EncodeClientListReply({ a, b });
    EXPECT_EQ(DecodeClientListReply(reply), (QList<ClientListRow> { a, b }));

    const struct
    {
        QByteArray reply;
        qsizetype rows;
    } cases[] = {
        { reply, 2 },
        { reply.left(reply.indexOf("Smith")), 1 }, // the second row cut short
        { QByteArray("5\t") + reply.mid(2), 2 }, // a count above the rows there
        { QByteArray("1\t") + reply.mid(2), 1 }, // a count below them
        { text("-3\t"), 0 },
        { text("x"), 0 },
        { QByteArray(), 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeClientListReply(c.reply).size(), c.rows) << c.reply.left(20).toStdString();
}

} // namespace
