// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/optionscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

// Checks the payloads of the options dialogue with the server: status replies, preference group
// labels, the currency list and the change of currency. The helper builds both expected and
// incoming payloads through WireFrame, so the cases spell out only the fields. Round trips prove
// that encoder and decoder agree, and literal texts pin the format itself. Malformed requests must
// give nullopt, whereas a malformed reply becomes a refusal, so the code that receives it has one
// path for failure.
QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

TEST(OptionsCodec, StatusRepliesAreSuccessOnlyOnAOne)
{
    // An unknown flag such as "2" or "yes" must not pass for success. Its text is still kept as
    // the error, as in "2\tstrange".
    const struct
    {
        const char *reply;
        StatusReply expected;
    } cases[] = {
        { "1\t", { true, {} } },
        { "1", { true, {} } },
        { "0\tLabels are shared by another account", { false, "Labels are shared by another account" } },
        { "0\t", { false, {} } },
        { "", { false, {} } },
        { "2\tstrange", { false, "strange" } },
        { "yes\t", { false, {} } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeStatusReply(text(c.reply)), c.expected) << c.reply;
    // The tab in the message is dropped and leaves no blank behind, hence "Noway".
    EXPECT_EQ(DecodeStatusReply(EncodeStatusReply({ false, "No\tway" })),
              (StatusReply { false, "Noway" }));
    EXPECT_EQ(DecodeStatusReply(EncodeStatusReply({ true, {} })), (StatusReply { true, {} }));
}

TEST(OptionsCodec, PrefGroupLabelsKeepTheirPlaces)
{
    // A label's position is its meaning, so the empty second one still takes a field and gives two
    // tildes in a row.
    const PrefGroupLabels labels { "Preferred", "", "Good", "Avoid", "Slow" };
    EXPECT_EQ(EncodePrefGroupLabelsRequest(labels), text("Preferred~~Good~Avoid~Slow"));
    EXPECT_EQ(DecodePrefGroupLabelsRequest(EncodePrefGroupLabelsRequest(labels)), labels);
    // A tilde inside a label would move every later label up by one.
    EXPECT_EQ(EncodePrefGroupLabelsRequest({ "A~B", "C", "", "", "" }), text("AB~C~~~"));
    // Four tildes part five empty labels, which is valid. The texts below hold one, four and six
    // fields and are refused.
    EXPECT_EQ(DecodePrefGroupLabelsRequest(text("~~~~")), (PrefGroupLabels {}));
    for (const char *malformed : { "", "a~b~c~d", "a~b~c~d~e~f" })
        EXPECT_EQ(DecodePrefGroupLabelsRequest(text(malformed)), std::nullopt) << malformed;
}

TEST(OptionsCodec, CurrencyListEndsAtTheFirstEmptyField)
{
    const QList<QByteArray> list { "CAD Canadian Dollars (1.3650)", "USD U.S. Dollars (1.0000)" };
    EXPECT_EQ(EncodeCurrencyListReply(list),
              text("CAD Canadian Dollars (1.3650)\tUSD U.S. Dollars (1.0000)\t"));
    EXPECT_EQ(DecodeCurrencyListReply(EncodeCurrencyListReply(list)), list);
    // The empty field between the two tabs ends the list, so the pounds are not read.
    EXPECT_EQ(DecodeCurrencyListReply(text("EUR Euros\t\tGBP Pounds\t")),
              QList<QByteArray> { "EUR Euros" });
    EXPECT_EQ(DecodeCurrencyListReply(text("")), QList<QByteArray>());
    EXPECT_EQ(DecodeCurrencyListReply(QByteArray("MXN Pesos")), QList<QByteArray> { "MXN Pesos" });

    // The code is the first three characters; a shorter text comes back whole.
    EXPECT_EQ(CurrencyCodeOf("CAD Canadian Dollars"), "CAD");
    EXPECT_EQ(CurrencyCodeOf("EU"), "EU");
}

TEST(OptionsCodec, SetCurrencyRequestIsThreeLetters)
{
    EXPECT_EQ(EncodeSetCurrencyRequest("CAD"), text("CAD"));
    EXPECT_EQ(DecodeSetCurrencyRequest(text("CAD")), QByteArray("CAD"));
    // "C1D" and "C D" have the right length and fail because each character must be a letter.
    for (const char *malformed : { "", "CA", "CADX", "C1D", "C D" })
        EXPECT_EQ(DecodeSetCurrencyRequest(text(malformed)), std::nullopt) << malformed;
}

TEST(OptionsCodec, SetCurrencyReplies)
{
    const SetCurrencyReply ok { { true, {} }, "C$", 1.365 };
    // The empty error keeps its field, which is why two tabs follow the flag.
    EXPECT_EQ(EncodeSetCurrencyReply(ok), text("1\t\tC$\t1.365"));
    EXPECT_EQ(DecodeSetCurrencyReply(EncodeSetCurrencyReply(ok)), ok);

    const SetCurrencyReply refused { { false, "Unknown currency" }, {}, 0 };
    EXPECT_EQ(DecodeSetCurrencyReply(EncodeSetCurrencyReply(refused)), refused);

    // A success without a usable factor would multiply every price by nothing.
    for (const char *reply : { "1\t\t$\t", "1\t\t$\t0", "1\t\t$\t-2", "1\t\t$\tabc", "1" }) {
        const SetCurrencyReply decoded = DecodeSetCurrencyReply(text(reply));
        EXPECT_FALSE(decoded.status.ok) << reply;
        // These replies say "1" and carry no error text, so the decoder has to supply one of its
        // own for the user to see something.
        EXPECT_FALSE(decoded.status.error.isEmpty()) << reply;
    }
}

} // namespace
