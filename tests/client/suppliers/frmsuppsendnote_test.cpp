// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/frmsuppsendnote.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/testdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// These tests drive the supplier note dialog against a scripted peer. A test first queues the
// requests it expects, each with its reply, and then connects, builds the dialog and calls its
// handlers directly or clicks its buttons. Results are read from the widgets, from the finished
// signal and from the message boxes, which are recorded instead of shown. The sending tests fetch
// the supplier record before the note, because the note's payload repeats the name and e-mail
// address from that record.
QByteArray supplierRecord()
{
    // Fields that are not set below stay empty, so each set one keeps its position in the record.
    QByteArrayList f(SupplierField::Count);
    f[SupplierField::Number] = "4711";
    f[SupplierField::CompanyName] = "Acme & Co";
    f[SupplierField::Email] = "sales@acme.example";
    // The join puts tabs only between fields; the added one ends the last field too.
    return f.join('\t') + '\t';
}

class SuppSendNoteTest : public LoggedInPeerTest
{
protected:
    // An empty reply stands for a supplier the server does not know.
    void expectSupplier(const QByteArray &reply)
    {
        peer.expectRequest(Command::SupplierRecord, Int32Bytes(4711))
            .sendReply(WireFrame::textPayload(reply));
    }
    // The text is the whole payload, so a changed field order or a lost tab no longer matches.
    void expectNote(const QByteArray &text, const QByteArray &reply)
    {
        peer.expectRequest(Command::SendSupplierNote, WireFrame::textPayload(text))
            .sendReply(WireFrame::textPayload(reply));
    }
};

TEST_F(SuppSendNoteTest, TheHeadingNamesTheVariant)
{
    TfrmSuppSendNote plain(nullptr, 4711, {}, false);
    EXPECT_EQ(plain.windowTitle(), u"Send Supplier Note"_s);
    EXPECT_TRUE(plain.HeadTextLbl->text().startsWith(u"To send a note to a supplier"_s));
    EXPECT_EQ(plain.SendBtn->text(), u"&Send Message to Supplier"_s);
    EXPECT_EQ(plain.Subject->maxLength(), 200);
    // The last argument picks the variant for a supplier who is not on TAVOim, and the third fills
    // in the subject.
    TfrmSuppSendNote notOnIM(nullptr, 4711, u"Request for meeting at Expo"_s, true);
    EXPECT_EQ(notOnIM.HeadTextLbl->text(),
              u"This supplier is not currently available on TAVOim.  Please complete the form "
              "below to send your question via email directly to the supplier through TAVO "
              "Zidede."_s);
    EXPECT_EQ(notOnIM.Subject->text(), u"Request for meeting at Expo"_s);
}

// The subject and the message keep to what the wire carries, however they arrive.
TEST_F(SuppSendNoteTest, TextsKeepToWhatTheWireCarries)
{
    TfrmSuppSendNote note(nullptr, 4711, {}, false);
    ExpectWin1252Field(note.Subject);
    ExpectWin1252Field(note.Msg);
}

TEST_F(SuppSendNoteTest, ShowingFetchesTheSupplierOrClosesWhenItIsUnknown)
{
    expectSupplier(supplierRecord());
    // Replies go out in the order queued: the record answers the first dialog and the empty text
    // the second.
    expectSupplier("");
    connectToPeer();
    TfrmSuppSendNote found(nullptr, 4711, {}, false);
    ASSERT_TRUE(found.FormShow());
    EXPECT_EQ(found.To->text(), u"Acme & Co (TAVO #4711) <sales@acme.example>"_s);

    TfrmSuppSendNote unknown(nullptr, 4711, {}, false);
    unknown.show();
    // This dialog is really shown, so the wait runs the event loop until it has hidden itself, for
    // five seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return unknown.isHidden(); }, 5000));
    EXPECT_EQ(boxes(), QStringList { u"information|Supplier Not Found"_s });
    expectPeerDone();
}

// The payload carries the texts as typed (tabs dropped, line breaks as CR LF) and the variant.
TEST_F(SuppSendNoteTest, SendsTheNoteAndClosesQuietlyWhenAccepted)
{
    expectSupplier(supplierRecord());
    // The fields are number, name, e-mail, subject, message and variant. The tab in "Sizes\tand
    // colours" goes without a space in its place, giving "Sizesand colours", while the blanks
    // around the message stay.
    expectNote("4711\tAcme & Co\tsales@acme.example\tSizesand colours\t  Line 1\r\nLine2 \t1",
               "1\t\t");
    connectToPeer();
    TfrmSuppSendNote form(nullptr, 4711, u"Sizes\tand colours"_s, true);
    QSignalSpy finished(&form, &QDialog::finished);
    // The record has to be loaded before sending, as the name and address in the payload come from
    // it.
    ASSERT_TRUE(form.FormShow());
    form.Msg->setPlainText(u"  Line 1\nLine\t2 "_s);
    form.SendBtnClick();
    expectPeerDone();
    // The reply "1\t\t" accepts the note with an empty text, so no box appears.
    EXPECT_TRUE(prompts.shown.isEmpty());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SuppSendNoteTest, AnAcceptedNoteShowsTheServersText)
{
    expectSupplier(supplierRecord());
    // The subject is empty, hence the two tabs in a row; the closing 0 is the plain variant.
    expectNote("4711\tAcme & Co\tsales@acme.example\t\tHi\t0",
               "1\tThe supplier will reply soon.\t");
    connectToPeer();
    TfrmSuppSendNote form(nullptr, 4711, {}, false);
    ASSERT_TRUE(form.FormShow());
    form.Msg->setPlainText(u"Hi"_s);
    form.SendBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"information|Message sent"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"The supplier will reply soon."_s);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A refusal, or a request that brought no reply, keeps the dialog and the typed text.
TEST_F(SuppSendNoteTest, ANoteNotTakenKeepsTheDialogOpenAndSaysWhy)
{
    // Only a first field of "1" is seen to accept a note; "yes" counts as a refusal and its text
    // is still shown. Without a text, or without any reply, the general sentence appears.
    const struct
    {
        QByteArray reply;
        QString shown;
    } cases[] = {
        { "0\tThis supplier takes no notes.\t", u"This supplier takes no notes."_s },
        { "0\t\t", u"Your message could not be sent.  Please try again."_s },
        { "", u"Your message could not be sent.  Please try again."_s },
        { "yes\tok\t", u"ok"_s },
    };
    expectSupplier(supplierRecord());
    for (const auto &c : cases)
        expectNote("4711\tAcme & Co\tsales@acme.example\t\tHi\t0", c.reply);
    connectToPeer();
    TfrmSuppSendNote form(nullptr, 4711, {}, false);
    QSignalSpy finished(&form, &QDialog::finished);
    ASSERT_TRUE(form.FormShow());
    form.Msg->setPlainText(u"Hi"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // Boxes pile up over the rounds, so each round starts from an empty list.
        prompts.shown.clear();
        form.SendBtnClick();
        EXPECT_EQ(boxes(), QStringList { u"warning|Message not sent"_s });
        EXPECT_EQ(prompts.shown.value(0).text, c.shown);
        EXPECT_EQ(finished.size(), 0);
        EXPECT_EQ(form.Msg->toPlainText(), u"Hi"_s);
    }
    expectPeerDone();
}

TEST_F(SuppSendNoteTest, ABlankMessageIsNotSent)
{
    // No supplier request is queued either, which is why this test leaves out FormShow.
    peer.expectSilence(200);
    connectToPeer();
    TfrmSuppSendNote form(nullptr, 4711, {}, false);
    form.Msg->setPlainText(u"  \n \t "_s);
    form.SendBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|No Message Entered"_s });
    expectPeerDone();
}

TEST_F(SuppSendNoteTest, WithoutAConnectionTheMessageStays)
{
    // A fatal failure inside a helper ends only the helper; this macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    TfrmSuppSendNote form(nullptr, 4711, {}, false);
    QSignalSpy finished(&form, &QDialog::finished);
    form.Msg->setPlainText(u"Hi"_s);
    form.SendBtnClick();
    // Other boxes may appear along with this one, so the list is not compared as a whole.
    EXPECT_TRUE(boxes().contains(u"information|Message Not Sent"_s));
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(form.Msg->toPlainText(), u"Hi"_s);
}

// A blank message closes at once; a typed one asks first, No being the default.
TEST_F(SuppSendNoteTest, CancelAsksBeforeThrowingATypedMessageAway)
{
    TfrmSuppSendNote blank(nullptr, 4711, {}, false);
    QSignalSpy blankFinished(&blank, &QDialog::finished);
    blank.Msg->setPlainText(u"   "_s);
    blank.CancelBtn->click();
    EXPECT_EQ(blankFinished.size(), 1);
    EXPECT_TRUE(prompts.shown.isEmpty());

    TfrmSuppSendNote typed(nullptr, 4711, {}, false);
    QSignalSpy finished(&typed, &QDialog::finished);
    typed.Msg->setPlainText(u"Hi"_s);
    // The answers are used in order: No for the button's question, Yes for the one the Escape key
    // brings up.
    prompts.questionAnswers << false << true;
    typed.CancelBtn->click();
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(boxes(), QStringList { u"question|Are you sure?"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"Are you sure you want to cancel this message?"_s);
    EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
    // The Escape key asks the same.
    QTest::keyClick(&typed, Qt::Key_Escape);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(typed.result(), QDialog::Rejected);
}

} // namespace
