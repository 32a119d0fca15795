// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsupprate.h"

#include "client/catalog/supplierrecord.h"
#include "client/suppliers/ratingradiogroup.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the supplier rating dialog against a scripted peer that stands in for the server. A test
// that needs the wire first queues the expected requests and their replies, then calls
// connectToPeer, works the form, and ends with expectPeerDone. Grades travel as five indexes in a
// fixed group order, with -1 for a group that has nothing selected. Tests of fixed texts, comment
// editing and the link use the form without a connection. This record's tab-ended fields give the
// number 4711 and the name, which the form joins as "Acme & Co (4711)".
const SupplierRecord kSupplier("4711\tAcme & Co\t");

class SuppRateTest : public LoggedInPeerTest
{
protected:
    // The request carries only the supplier number as a 32-bit integer. The reply is the raw
    // tab-separated record, so a test can send malformed or short ones.
    void expectRating(const QByteArray &reply)
    {
        peer.expectRequest(Command::GetMyRating, Int32Bytes(4711))
            .sendReply(WireFrame::textPayload(reply));
    }
    // The peer compares the whole encoded payload, so a wrong number, grade, flag or comment fails
    // the test. The answer is a single byte: 1 for saved, 0 for refused.
    void expectSave(const RatingSave &save, bool saved)
    {
        peer.expectRequest(Command::SaveMyRating, EncodeRatingSave(save))
            .sendReply(QByteArray(1, saved ? '\x01' : '\x00'));
    }
    static void choose(TfrmSuppRate &form, const RatingGrades &grades)
    {
        // The order here must match the order of RatingGrades, because grades[i] goes to
        // groups[i]. With { 0, -1, 2, -1, 6 }, Delivery and DecorationQuality are left with
        // nothing selected.
        const RatingRadioGroup *groups[] = { form.ProdQuality, form.Delivery, form.CustServ,
                                             form.DecorationQuality, form.ProblemRes };
        for (size_t i = 0; i < grades.size(); ++i)
            const_cast<RatingRadioGroup *>(groups[i])->SetItemIndex(grades[i]);
    }
};

TEST_F(SuppRateTest, ShowsTheSupplierAndTheFixedTexts)
{
    TfrmSuppRate form(nullptr, kSupplier);
    EXPECT_EQ(form.windowTitle(), u"Supplier Rating"_s);
    EXPECT_EQ(form.SuppName->text(), u"Acme & Co (4711)"_s);
    EXPECT_EQ(form.ProdQuality->title(), u" Product Quality "_s);
    EXPECT_EQ(form.ProblemRes->title(), u" Problem Resolution "_s);
    EXPECT_EQ(form.ProdQuality->button(6)->text(), u"N/A"_s);
    EXPECT_EQ(form.SelectedGrades(), (RatingGrades { -1, -1, -1, -1, -1 }));
    EXPECT_FALSE(form.TellSuppYes->isChecked());
    EXPECT_FALSE(form.TellSuppNo->isChecked());
    EXPECT_TRUE(form.SuppComment->isReadOnly());
    EXPECT_TRUE(form.NeedsNewRatingMsg->isHidden());
    EXPECT_EQ(form.SaveBtn->text(), u"&Save"_s);
    EXPECT_EQ(form.CancelBtn->text(), u"&Cancel"_s);
}

// A grade the record does not hold as 0 to 6 selects nothing, never A+; field 5 decides
// between Yes, No and neither, and a missing one reads as No.
TEST_F(SuppRateTest, LoadingShowsTheRecordAsItIs)
{
    // Fields run: five grades, the Yes/No field, comment, last update, outdated flag. In the
    // second row the empty field, "x", -1 and 7 all load as -1, and only 6 is kept, giving { -1,
    // -1, -1, 6, -1 }. The last row stops after one grade, so the other four stay unselected.
    const struct
    {
        QByteArray reply;
        RatingGrades grades;
        bool yes, no;
        QString comment, last;
        bool outdated;
    } cases[] = {
        { "0\t1\t2\t3\t4\t1\tGreat service\t01/02/2026\t1\t",
          { 0, 1, 2, 3, 4 },
          true,
          false,
          u"Great service"_s,
          u"01/02/2026"_s,
          true },
        { "\tx\t-1\t6\t7\t0\t\t\t0\t", { -1, -1, -1, 6, -1 }, false, true, {}, {}, false },
        { "5\t5\t5\t5\t5\t2\told\t\t", { 5, 5, 5, 5, 5 }, false, false, u"old"_s, {}, false },
        { "5\t5\t5\t5\t5\t-1\t", { 5, 5, 5, 5, 5 }, false, false, {}, {}, false },
        { "1\t1\t1\t1\t1\t", { 1, 1, 1, 1, 1 }, false, true, {}, {}, false },
        { "1", { 1, -1, -1, -1, -1 }, false, true, {}, {}, false },
    };
    // Each form sends the same request for 4711, so only the order pairs a reply with its row.
    // Both loops must walk the table in the same direction.
    for (const auto &c : cases)
        expectRating(c.reply);
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        TfrmSuppRate form(nullptr, kSupplier);
        ASSERT_TRUE(form.LoadRating());
        EXPECT_EQ(form.SelectedGrades(), c.grades);
        EXPECT_EQ(form.TellSuppYes->isChecked(), c.yes);
        EXPECT_EQ(form.TellSuppNo->isChecked(), c.no);
        // The comment is editable and white only while Yes is chosen.
        EXPECT_EQ(form.SuppComment->isReadOnly(), !c.yes);
        // Comparing the colour test with c.yes checks both ways: white with Yes, and not white
        // otherwise.
        EXPECT_EQ(form.SuppComment->palette().color(QPalette::Base) == Qt::white, c.yes);
        EXPECT_EQ(form.SuppComment->toPlainText(), c.comment);
        EXPECT_EQ(form.LastUpdated->text(), c.last);
        EXPECT_EQ(form.NeedsNewRatingMsg->isHidden(), !c.outdated);
    }
    expectPeerDone();
}

TEST_F(SuppRateTest, AnEmptyReplyClosesTheDialogAtOnceWithoutAMessage)
{
    expectRating("");
    connectToPeer();
    TfrmSuppRate form(nullptr, kSupplier);
    // LoadRating is not called here; showing the form has to send the request by itself. The wait
    // runs the event loop and ends as soon as the form is hidden.
    form.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isHidden(); }, 5000));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectPeerDone();
}

TEST_F(SuppRateTest, ChoosingYesOrNoSwitchesTheComment)
{
    TfrmSuppRate form(nullptr, kSupplier);
    form.TellSuppYes->click();
    EXPECT_FALSE(form.SuppComment->isReadOnly());
    form.TellSuppNo->click();
    EXPECT_TRUE(form.SuppComment->isReadOnly());
    EXPECT_EQ(form.SuppComment->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));
}

TEST_F(SuppRateTest, TheCommentTakesNoLineBreaksAndAtMost500Characters)
{
    TfrmSuppRate form(nullptr, kSupplier);
    // Yes comes first because the comment is read-only until then and would ignore the typed keys.
    form.TellSuppYes->click();
    QTest::keyClicks(form.SuppComment, u"ab"_s);
    QTest::keyClick(form.SuppComment, Qt::Key_Return);
    QTest::keyClicks(form.SuppComment, u"c"_s);
    EXPECT_EQ(form.SuppComment->toPlainText(), u"abc"_s);
    // Setting the text in one go does not pass through key handling, so this shows the limit also
    // holds for text that was not typed: 600 characters are cut to 500.
    form.SuppComment->setPlainText(QString(600, u'x'));
    EXPECT_EQ(form.SuppComment->toPlainText().size(), 500);
}

// The comment to the supplier keeps to what the wire carries, however it arrives.
TEST_F(SuppRateTest, TheCommentKeepsToWhatTheWireCarries)
{
    TfrmSuppRate form(nullptr, kSupplier);
    form.TellSuppYes->click();
    ExpectWin1252Field(form.SuppComment);
}

// The all-F notice comes once per dialog; the second Save sends the grades unchanged.
TEST_F(SuppRateTest, AllFShowsTheNoticeOnceThenSaves)
{
    expectSave({ 4711, { 5, 5, 5, 5, 5 }, false, {} }, true);
    connectToPeer();
    TfrmSuppRate form(nullptr, kSupplier);
    // A dialog that is still open already reports Rejected as its result, so the signal count is
    // what tells "not closed yet" from "closed".
    QSignalSpy finished(&form, &QDialog::finished);
    choose(form, { 5, 5, 5, 5, 5 });
    form.TellSuppNo->click();
    form.SaveBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|Please confirm your rating"_s });
    EXPECT_EQ(finished.size(), 0);
    form.SaveBtnClick();
    expectPeerDone();
    // One request after two clicks shows that the first click stopped at the notice and sent
    // nothing.
    EXPECT_EQ(peer.received().size(), 1);
    EXPECT_EQ(boxes().size(), 1);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SuppRateTest, AllFWithoutYesOrNoAsksForTheNoticeThenTheChoice)
{
    peer.expectSilence(200);
    connectToPeer();
    TfrmSuppRate form(nullptr, kSupplier);
    QSignalSpy finished(&form, &QDialog::finished);
    choose(form, { 5, 5, 5, 5, 5 });
    // The first click stops at the all-F notice, the second and third at the missing Yes or No.
    // Unlike the notice, that question returns on each attempt.
    form.SaveBtnClick();
    form.SaveBtnClick();
    form.SaveBtnClick();
    EXPECT_EQ(boxes(),
              (QStringList { u"information|Please confirm your rating"_s,
                             u"information|Do you want to tell the supplier?"_s,
                             u"information|Do you want to tell the supplier?"_s }));
    expectPeerDone();
    EXPECT_EQ(finished.size(), 0);
}

// With No the comment is sent empty even when it holds an earlier one; with Yes as typed. A
// group with nothing selected sends -1.
TEST_F(SuppRateTest, TheSavePayloadFollowsTheChoices)
{
    // The empty fourth grade loads as -1 and goes back out as -1, so this record is saved as { 0,
    // -1, 2, -1, 6 }. The script order follows the two forms below: load, save with No, save with
    // Yes.
    expectRating("0\t-1\t2\t\t6\t1\tFrom last time\t01/02/2026\t0\t");
    expectSave({ 4711, { 0, -1, 2, -1, 6 }, false, {} }, true);
    expectSave({ 4711, { 0, -1, 2, -1, 6 }, true, "From last time, again" }, true);
    connectToPeer();
    {
        TfrmSuppRate form(nullptr, kSupplier);
        ASSERT_TRUE(form.LoadRating());
        form.TellSuppNo->click();
        form.SaveBtnClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // This form does not load, since the script holds only one rating reply; its grades and
    // comment are set by hand.
    TfrmSuppRate form(nullptr, kSupplier);
    choose(form, { 0, -1, 2, -1, 6 });
    form.TellSuppYes->click();
    form.SuppComment->setPlainText(u"From last time, again"_s);
    form.SaveBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SuppRateTest, ARefusedSaveWarnsAndKeepsTheChoices)
{
    expectSave({ 4711, { 1, 1, 1, 1, 1 }, false, {} }, false);
    connectToPeer();
    TfrmSuppRate form(nullptr, kSupplier);
    QSignalSpy finished(&form, &QDialog::finished);
    choose(form, { 1, 1, 1, 1, 1 });
    form.TellSuppNo->click();
    form.SaveBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Problem Saving Rating"_s });
    // value(0) yields an empty entry when no prompt was shown, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(prompts.shown.value(0).text,
              u"There was a problem saving your ratings.  Please try again."_s);
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(form.SelectedGrades(), (RatingGrades { 1, 1, 1, 1, 1 }));
}

TEST_F(SuppRateTest, WithoutAConnectionSaveSendsNothingAndStaysOpen)
{
    // A fatal failure inside the helper only leaves the helper, so this wrapper is needed to stop
    // the test itself.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    TfrmSuppRate form(nullptr, kSupplier);
    QSignalSpy finished(&form, &QDialog::finished);
    choose(form, { 1, 1, 1, 1, 1 });
    form.TellSuppNo->click();
    form.SaveBtnClick();
    EXPECT_EQ(finished.size(), 0);
    // Other messages may appear here; only the warning for a save the server refused must be
    // absent.
    EXPECT_FALSE(boxes().contains(u"warning|Problem Saving Rating"_s));
}

TEST_F(SuppRateTest, TheInformationLinkOpensTheMemberSiteArticleDirectly)
{
    TfrmSuppRate form(nullptr, kSupplier);
    // The fake shell has to exist before the click so that the opened address is recorded in
    // shell.urls.
    FakeDesktopShell shell;
    QTest::mouseClick(form.RatingInfoLink, Qt::LeftButton);
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls[0].toString(),
              u"https://members.tavozidede.com/kb/kb.dll/ViewArticle?ID=10218"_s);
}

} // namespace
