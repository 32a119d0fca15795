// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmclientedit.h"

#include "common/protocol/clientrecordfields.h"
#include "common/protocol/clientrecordscodec.h"
#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using ClientEditorTest = LoggedInPeerTest;
namespace F = ClientField;

// The tax rate keeps every key typed and is read whole when left or saved: "8,25" is no rate
// (never 825), and a Save that left the field with it says so and sends nothing.
TEST_F(ClientEditorTest, TheTaxRateIsTheNumberItShows)
{
    bool cancelled = true;
    TfrmClientEdit editor(cm, 0, &cancelled);
    QLineEdit *tax = editor.edit(ClientField::TaxRate);
    ASSERT_TRUE(tax);
    ExpectNumberField(tax, DecimalValidator::Kind::Amount);

    editor.edit(F::Name)->setText(QStringLiteral("Lee Park"));
    QTest::keyClicks(tax, QStringLiteral("8,25"));
    EXPECT_EQ(tax->text(), QStringLiteral("8,25"));
    LeaveNumberField(tax);
    EXPECT_EQ(tax->text(), QString());
    EXPECT_FALSE(editor.SaveRecord());
    EXPECT_EQ(boxes(), QStringList { "information|Invalid tax rate" });
    EXPECT_TRUE(peer.received().isEmpty());
}

// A stored rate is loaded whole, past the field's typing limit. The user changes another field
// and saves: a number goes back as the number it shows, anything else is refused and goes to no
// server.
TEST_F(ClientEditorTest, AStoredTaxRateIsShownAndSavedWhole)
{
    namespace F = ClientField;
    connectToPeer();
    qsizetype requests = 0;
    for (const StoredDecimalCase &c : kStoredDecimalCases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        QList<QByteArray> values(F::SaveValueCount);
        values[F::ValueIndex(F::Name)] = "Lee Park";
        values[F::ValueIndex(F::FileAs)] = "Park, Lee";
        values[F::ValueIndex(F::TaxRate)] = c.stored.toLatin1();
        peer.expectAnyRequest().sendReply(EncodeClientRecord(7, "demo", values));
        const bool savable = !c.saved.isNull();
        if (savable)
            peer.expectAnyRequest().sendReply(QByteArray(1, char(ClientSaveResult::Saved)));
        requests += savable ? 2 : 1;

        bool cancelled = true;
        TfrmClientEdit editor(cm, 7, &cancelled);
        editor.show();
        QLineEdit *tax = editor.edit(F::TaxRate);
        EXPECT_EQ(tax->text(), c.stored);
        EXPECT_TRUE(editor.isUnchanged());
        editor.edit(F::Title)->setText(QStringLiteral("Buyer"));
        EXPECT_EQ(editor.SaveRecord(), savable);
        EXPECT_EQ(tax->text(), c.stored);
        EXPECT_EQ(boxes(),
                  savable ? QStringList() : QStringList { "information|Invalid tax rate" });
        ASSERT_TRUE(peer.waitIdle());
        ASSERT_EQ(peer.received().size(), requests);
        if (savable) {
            const std::optional<ClientSave> save = DecodeClientSave(peer.received().last().mid(6));
            ASSERT_TRUE(save);
            EXPECT_EQ(save->clientId, 7);
            EXPECT_EQ(save->values.value(F::ValueIndex(F::TaxRate)), c.saved.toLatin1());
            EXPECT_EQ(save->values.value(F::ValueIndex(F::Title)), "Buyer");
        }
    }
    expectPeerDone();
}

// Every text of the record keeps to what the wire carries, however it arrives.
TEST_F(ClientEditorTest, TextsKeepToWhatTheWireCarries)
{
    TfrmClientEdit editor(cm, 0, nullptr);
    for (const int field :
         { F::Name, F::Title, F::Company, F::AccountNumber, F::Email, F::Web, F::Im, F::BizPhone,
           F::BizFax, F::Mobile, F::Home, F::MailAddress, F::MailAddress2, F::MailCity,
           F::MailState, F::MailZip, F::MailCountry, F::ShipAddress, F::ShipAddress2,
           F::ShipCity, F::ShipState, F::ShipZip, F::ShipCountry })
        ExpectWin1252Field(editor.edit(field));
    ExpectWin1252Field(editor.FileAs->lineEdit());
    ExpectWin1252Field(editor.Memo);
}

} // namespace
