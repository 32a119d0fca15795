// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// What the Options dialog sends: the preference-group labels (1054), the currency list (1066)
// and a new currency (1063); both changes reach the account's next session start.
class DirServerOptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isReady()) << qPrintable(server.failure()); }

    // A logged-in client of loginId; it takes the account over from an earlier one.
    std::unique_ptr<RawClient> login(const char *loginId)
    {
        auto client = std::make_unique<RawClient>(server.port());
        EXPECT_TRUE(client->login(loginId, "demo123", true).startsWith("OK\t"));
        return client;
    }
    // The reply text of a request whose payload is made already.
    static QByteArray ask(RawClient &client, quint16 code, const QByteArray &payload)
    {
        return WireFrame::replyText(client.request(code, payload));
    }
    // The fields of a new session start of loginId that asks for no currency of its own.
    QByteArrayList sessionStart(const char *loginId)
    {
        return login(loginId)->requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
    }

    LocalDirServer server;
};

TEST_F(DirServerOptionsDialog, CurrencyListNamesEachCurrencyWithItsCodeFirstAndItsFactor)
{
    const auto demo = login("demo");
    const QByteArray reply = demo->request(Command::CurrencyList);
    EXPECT_TRUE(reply.endsWith(QByteArray("\t\0", 2)));
    const QList<QByteArray> expected = {
        "AUD Australian Dollars (1.5240)", "GBP British Pounds (0.7890)",
        "CAD Canadian Dollars (1.3650)",   "EUR Euros (0.9210)",
        "USD U.S. Dollars (1.0000)",       "MXN Mexican Pesos (17.1500)",
    };
    EXPECT_EQ(DecodeCurrencyListReply(WireFrame::replyText(reply)), expected);
}

TEST_F(DirServerOptionsDialog, SetCurrencyAnswersTheSymbolAndFactorOrRefusesWithAReason)
{
    const auto demo = login("demo");
    const struct
    {
        QByteArray payload;
        SetCurrencyReply reply;
    } cases[] = {
        { EncodeSetCurrencyRequest("CAD"), { { true, {} }, "C$", 1.365 } },
        { EncodeSetCurrencyRequest("mxn"), { { true, {} }, "MX$", 17.15 } },
        { EncodeSetCurrencyRequest("EUR"), { { true, {} }, "\x80", 0.921 } },
        { EncodeSetCurrencyRequest("XYZ"), { { false, "Unknown currency code XYZ." }, {}, 0 } },
        { EncodeSetCurrencyRequest("xyz"), { { false, "Unknown currency code XYZ." }, {}, 0 } },
        { EncodeSetCurrencyRequest("EU"),
          { { false, "The currency code could not be read." }, {}, 0 } },
        { EncodeSetCurrencyRequest("EUR1"),
          { { false, "The currency code could not be read." }, {}, 0 } },
        { {}, { { false, "The currency code could not be read." }, {}, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload.constData());
        const QByteArray reply = ask(*demo, Command::SetCurrency, c.payload);
        EXPECT_EQ(DecodeSetCurrencyReply(reply), c.reply) << reply.constData();
        if (c.reply.status.ok) {
            EXPECT_EQ(reply.split('\t').value(0), "1");
        }
    }

    // The last currency accepted is the account's: a session start that asks for none gets it,
    // the refusals after it changed nothing.
    const QByteArrayList f = sessionStart("demo");
    ASSERT_EQ(f.size(), 91);
    EXPECT_EQ(f[88], "\x80");
    EXPECT_EQ(f[89], "0.9210");
    // Other accounts keep their own.
    EXPECT_EQ(sessionStart("demo9").value(88), "C$");
    EXPECT_EQ(sessionStart("demo2").value(88), "$");
}

TEST_F(DirServerOptionsDialog, LabelsAreStoredWholeOrRefusedWithAReason)
{
    const auto demo = login("demo");
    const QByteArray fifty(50, 'x');
    const struct
    {
        QByteArray payload;
        StatusReply reply;
    } cases[] = {
        { EncodePrefGroupLabelsRequest({ "Preferred", "", "Gold & Silver", fifty, "Slow" }),
          { true, {} } },
        { WireFrame::textPayload("A~B~C~D"),
          { false,
            "The preference group labels could not be read: five labels separated by \"~\" "
            "are expected." } },
        { WireFrame::textPayload("A~B~C~D~E~F"),
          { false,
            "The preference group labels could not be read: five labels separated by \"~\" "
            "are expected." } },
        { {},
          { false,
            "The preference group labels could not be read: five labels separated by \"~\" "
            "are expected." } },
        { EncodePrefGroupLabelsRequest({ "A", "B", "C", "D", fifty + 'y' }),
          { false, "Preference group label 5 is longer than 50 characters." } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload.constData());
        EXPECT_EQ(DecodeStatusReply(ask(*demo, Command::SavePrefGroupLabels, c.payload)), c.reply);
    }

    // The labels accepted, untouched by the refusals after them.
    const QByteArray labels = "Preferred~~Gold & Silver~" + fifty + "~Slow";
    EXPECT_EQ(sessionStart("demo").value(87), labels);
    // demoalert shows demo's labels and cannot change them; its own try leaves them as they are.
    EXPECT_EQ(sessionStart("demoalert").value(87), labels);
    const StatusReply shared = DecodeStatusReply(ask(
        *login("demoalert"), Command::SavePrefGroupLabels, EncodePrefGroupLabelsRequest({ "X" })));
    EXPECT_EQ(shared,
              (StatusReply { false,
                             "These preference group labels are shared from account 10001 "
                             "and can only be changed there." }));
    EXPECT_EQ(sessionStart("demo").value(87), labels);
    EXPECT_NE(sessionStart("demo2").value(87), labels);
}

TEST_F(DirServerOptionsDialog, WithoutALoginEachCommandGetsTheEmptyText)
{
    RawClient anonymous(server.port());
    anonymous.readGreeting();
    const struct
    {
        quint16 code;
        QByteArray payload;
    } cases[] = {
        { Command::SavePrefGroupLabels, EncodePrefGroupLabelsRequest({ "A", "B", "C", "D", "E" }) },
        { Command::CurrencyList, {} },
        { Command::SetCurrency, EncodeSetCurrencyRequest("EUR") },
        { Command::Publications, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(anonymous.request(c.code, c.payload), QByteArray(1, '\0'));
    }
    EXPECT_TRUE(anonymous.isConnected());
}

} // namespace
