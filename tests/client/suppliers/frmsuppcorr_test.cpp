// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsuppcorr.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Tests the dialog that sends a correction for a supplier, from its labels to the message on the
// wire. expectCorrection scripts one request and its one-byte answer, 1 for accepted and 0 for
// refused. Each sending test queues its expectations, connects, fills Msg and calls SendBtnClick,
// then looks at the dialog result and the boxes shown.
class SuppCorrTest : public LoggedInPeerTest
{
protected:
    void expectCorrection(const QByteArray &text, bool accepted)
    {
        peer.expectRequest(Command::SupplierCorrection, WireFrame::textPayload(text))
            .sendReply(QByteArray(1, accepted ? '\x01' : '\x00'));
    }
};

TEST_F(SuppCorrTest, LabelsShowTheNameAndTheSubjectAsTheyAre)
{
    TfrmSuppCorr form(nullptr, u"Acme & Co"_s, 4711, u"Item #5 Pens & Pencils (TPC#9)"_s);
    EXPECT_EQ(form.windowTitle(), u"Supplier Information Update"_s);
    EXPECT_EQ(form.SuppNameLbl->text(), u"Acme & Co (TAVO #4711)"_s);
    // A plain label without a buddy marks no shortcut: the ampersand shows.
    EXPECT_EQ(form.SuppNameLbl->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.SuppNameLbl->buddy(), nullptr);
    EXPECT_EQ(form.Subject->text(), u"Item #5 Pens & Pencils (TPC#9)"_s);
    EXPECT_EQ(form.SendBtn->text(), u"&Send Message to TAVO"_s);
}

// The message keeps to what the wire carries, however it arrives.
TEST_F(SuppCorrTest, TheMessageKeepsToWhatTheWireCarries)
{
    TfrmSuppCorr form(nullptr, u"Acme & Co"_s, 4711, {});
    ExpectWin1252Field(form.Msg);
}

// The subject goes first as a "Re: " line only when there is one.
TEST_F(SuppCorrTest, SendsTheMessageWithOrWithoutTheSubject)
{
    // The payload is the number, a tab and the text. A subject adds its "Re: " line and an empty
    // line, and each line feed typed in the message is sent as CR LF.
    expectCorrection("4711\tRe: Supplier Information Update\r\n\r\nPhone is now\r\n555-0100", true);
    expectCorrection("4711\tNew address", true);
    connectToPeer();
    {
        // The block destroys the first dialog before the second one is created.
        TfrmSuppCorr form(nullptr, u"Acme"_s, 4711, u"Supplier Information Update"_s);
        form.Msg->setPlainText(u"Phone is now\n555-0100"_s);
        form.SendBtnClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    TfrmSuppCorr form(nullptr, u"Acme"_s, 4711, {});
    form.Msg->setPlainText(u"New address"_s);
    form.SendBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SuppCorrTest, ARefusedCorrectionWarnsAndStaysOpen)
{
    // Tabs are dropped from the text as sent.
    expectCorrection("4711\tNewaddress", false);
    connectToPeer();
    TfrmSuppCorr form(nullptr, u"Acme"_s, 4711, {});
    // Must be connected before the click; no finished signal then proves that the dialog was
    // neither accepted nor rejected.
    QSignalSpy finished(&form, &QDialog::finished);
    form.Msg->setPlainText(u"New\taddress"_s);
    form.SendBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Message not sent"_s });
    EXPECT_EQ(finished.size(), 0);
    // The tab is still in the editor: only the sent copy is stripped, so the user can retry with
    // the text as typed.
    EXPECT_EQ(form.Msg->toPlainText(), u"New\taddress"_s);
}

TEST_F(SuppCorrTest, ABlankMessageIsNotSent)
{
    peer.expectSilence(200);
    connectToPeer();
    TfrmSuppCorr form(nullptr, u"Acme"_s, 4711, u"Supplier Information Update"_s);
    // Blanks and line breaks alone count as no message, even with a subject that could have been
    // sent.
    form.Msg->setPlainText(u" \n "_s);
    form.SendBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|No Message Entered"_s });
    expectPeerDone();
}

} // namespace
