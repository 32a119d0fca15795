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

// The tax rate holds one point however it arrives. A stored rate of two points stays shown and
// goes to no server until mended; a sound one saves.
TEST_F(ClientEditorTest, TheTaxRateIsOneDecimalNumber)
{
    bool cancelled = true;
    TfrmClientEdit editor(cm, 0, &cancelled);
    QLineEdit *tax = editor.edit(ClientField::TaxRate);
    ASSERT_TRUE(tax);
    ExpectDecimalField(tax);

    editor.edit(ClientField::Name)->setText(QStringLiteral("Lee Park"));
    peer.expectAnyRequest().sendReply(QByteArray(1, char(ClientSaveResult::Saved)));
    connectToPeer();
    const struct
    {
        const char *rate;
        bool saves;
    } cases[] = { { "5.002.50", false }, { "1..2", false }, { ".", false }, { "7.25", true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        prompts.shown.clear();
        tax->setText(QString::fromLatin1(c.rate));
        EXPECT_EQ(editor.SaveRecord(), c.saves);
        // Shown within the field's length, as the field always showed a stored rate.
        EXPECT_EQ(tax->text(), QString::fromLatin1(c.rate).left(tax->maxLength()));
        EXPECT_EQ(boxes(),
                  c.saves ? QStringList() : QStringList { "information|Invalid tax rate" });
    }
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 1);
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
