// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "localdirserver.h"

#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

class DirServerFault : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }
    // Takes only the four length bytes and leaves the body unread, so a test can look at a length
    // whose body never comes in full. Without a header it gives -1, which fails the callers'
    // greater-than checks.
    qint32 readLength()
    {
        const std::optional<QByteArray> header = client.readExactly(4);
        return header ? WireFrame::readInt32(header->constData()) : -1;
    }
    // Declared before client, whose initializer needs the port; the client is also destroyed
    // first.
    LocalDirServer server;
    RawClient client { server.port() };
};

} // namespace

TEST_F(DirServerFault, WrongSizeAndMalformedRepliesLeaveTheStreamInStep)
{
    ASSERT_EQ(server.control("next-reply 14 wrongsize"), "OK");
    // The explicit size 2 keeps the zero byte: without it the literal would end after '\1' and
    // equal the ordinary reply.
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray("\1\0", 2));

    ASSERT_EQ(server.control("next-reply 15 malformed"), "OK");
    const QByteArray garbage = client.request(Command::AccountInfo);
    EXPECT_FALSE(garbage.isEmpty());
    EXPECT_FALSE(garbage.contains('\t'));
    EXPECT_FALSE(garbage.contains('\0')) << "not even a text end";

    // Each fault is used once.
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
    EXPECT_EQ(client.requestText(Command::AccountInfo, {}).count('\t'), 9);
}

TEST_F(DirServerFault, ShortReplyAnnouncesMoreThanItSendsThenCloses)
{
    ASSERT_EQ(server.control("next-reply 14 short"), "OK");
    client.sendRequest(Command::StayAlive);
    // An ordinary StayAlive body is one byte, so any length above 1 promises more than usual.
    EXPECT_GT(readLength(), 1);
    EXPECT_EQ(client.waitForClose(), RawClient::Close::Graceful);
}

TEST_F(DirServerFault, HugeReplyAnnouncesALengthPastAnyCap)
{
    ASSERT_EQ(server.control("next-reply 14 huge"), "OK");
    client.sendRequest(Command::StayAlive);
    const qint32 length = readLength();
    EXPECT_GT(length, WireFrame::kMaxReplyBody);
}

TEST_F(DirServerFault, ResetInsteadOfAReply)
{
    ASSERT_EQ(server.control("next-reply 14 reset"), "OK");
    client.sendRequest(Command::StayAlive);
    EXPECT_EQ(client.waitForClose(), RawClient::Close::Reset);
}

// "reset" answers nothing after the request was served, so what it did stays done; "unserved"
// resets before serving it, as if it was lost on the way. Each is used once.
TEST_F(DirServerFault, AResetRequestWasServedAndAnUnservedOneWasNot)
{
    const struct
    {
        QByteArray fault;
        QByteArray fileAs;
        bool filed;
    } cases[] = {
        { "reset", "Reset, Ray", true },
        { "unserved", "Unserved, Una", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault.constData());
        QList<QByteArray> values(ClientField::SaveValueCount);
        values[ClientField::ValueIndex(ClientField::FileAs)] = c.fileAs;
        values[ClientField::ValueIndex(ClientField::Private)] = "0";
        const auto filedAs = [&](RawClient &reader) {
            return DecodeClientListReply(
                       WireFrame::replyText(reader.request(
                           Command::ClientList, EncodeClientListRequest({ c.fileAs, 0, false }))))
                .size();
        };
        // The reset ends this connection, so each case saves on its own and looks at the result
        // through a fresh login.
        RawClient saver(server.port());
        ASSERT_EQ(saver.login("demo", "demo123", true), "OK\t10001");
        ASSERT_EQ(server.control("next-reply 1036 " + c.fault), "OK");
        saver.sendRequest(Command::ClientSave, EncodeClientSave(0, values));
        EXPECT_EQ(saver.waitForClose(), RawClient::Close::Reset);

        RawClient reader(server.port());
        ASSERT_EQ(reader.login("demo", "demo123", true), "OK\t10001");
        EXPECT_EQ(filedAs(reader), c.filed ? 1 : 0);
        // Id 0 files a new client even under a name already there: after "reset" the count goes
        // from 1 to 2, after "unserved" from 0 to 1.
        EXPECT_EQ(reader.request(Command::ClientSave, EncodeClientSave(0, values)),
                  QByteArray(1, '\1'));
        EXPECT_EQ(filedAs(reader), c.filed ? 2 : 1);
    }
}

TEST_F(DirServerFault, ControlRefusesMalformedScripts)
{
    for (const char *line :
         { "next-reply", "next-reply x short", "next-reply 70000 short", "next-reply 14 sideways",
           "next-reply 14 delay", "next-reply 14 delay -5", "next-reply 14 short 5",
           "next-reply 14 unserved 5", "refuse-login demo", "drop", "frobnicate" }) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(server.control(line).startsWith("ERR "));
    }
    // Several refused lines name command 14, so an ordinary StayAlive reply shows that none of
    // them armed a fault.
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
}
