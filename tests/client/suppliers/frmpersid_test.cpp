// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmpersid.h"

#include "client/base/settings.h"
#include "client/services/persidutils.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierlistscodec.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The directory as the server lists it by line name.
const QList<SupplierNameLine> kLines {
    { 11, "Acme Pens - Acme Inc." },   { 12, "Bags Galore - Bags Co." },
    { 13, "caps & hats - Caps Ltd." }, { 14, "Caps Plus - Caps Plus Inc." },
    { 15, "Drinkware - Mugs Inc." },   { 16, "Eco Totes - Green Co." },
    { 17, "Flags - Flag Ltd." },       { 18, "Golf - Tee Co." },
};

// Gives each test a scripted supplier directory and a personal ID file of its own. That file does
// not exist until a record is written, so a test starts with no IDs.
class PersIdTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.PersonalIDPath = dir.filePath(u"personal.dat"_s);
    }

    // Must come before the action that loads the list, since the peer answers from its script. The
    // number matches the position of the button in SrchByItems. Unless told otherwise the reply is
    // all eight suppliers in the same order, whatever the search.
    void expectList(int searchBy, const QList<SupplierNameLine> &lines = kLines)
    {
        peer.expectRequest(Command::SupplierNameList, EncodeSupplierNameListRequest(searchBy))
            .sendReply(EncodeSupplierNameListReply(lines));
    }
    // A window whose first activation loaded the list by line name.
    std::unique_ptr<TfrmPersID> openWindow()
    {
        expectList(0);
        connectToPeer();
        auto form = std::make_unique<TfrmPersID>(nullptr);
        // The activation sends the request, so the script and the connection have to be ready by
        // now.
        form->FormActivate();
        EXPECT_EQ(form->List->count(), kLines.size());
        return form;
    }
    // Reads the hidden IDs list, which runs parallel to List: row n in one is the supplier in row
    // n of the other.
    QStringList listed(const TfrmPersID &form) const
    {
        QStringList ids;
        for (int n = 0; n < form.IDs->count(); ++n)
            ids << form.IDs->item(n)->text();
        return ids;
    }
    // Changing the row is enough to save the supplier left and load the one arrived at, as when
    // the user picks a line.
    void select(TfrmPersID &form, int row) { form.List->setCurrentRow(row); }

    QTemporaryDir dir;
};

TEST_F(PersIdTest, ControlsAndTexts)
{
    TfrmPersID form(nullptr);
    EXPECT_EQ(form.windowTitle(), u"Personal IDs"_s);
    EXPECT_TRUE(form.Label1->text().startsWith(u"Personal IDs are exclusive numbers"_s));
    EXPECT_EQ(form.SrchBy->title(), u" Search By "_s);
    QStringList captions;
    for (const QRadioButton *item : form.SrchByItems)
        captions << item->text();
    EXPECT_EQ(captions,
              (QStringList { u"&Line Name"_s, u"C&ompany"_s, u"&TAVO #"_s, u"&UPIC"_s, u"&PPAI #"_s,
                             u"PP&AC #"_s }));
    // Line name is preselected, which is why the first load asks with 0.
    EXPECT_TRUE(form.SrchByItems[0]->isChecked());
    EXPECT_EQ(form.GroupBox1->title(), u" Filter "_s);
    EXPECT_EQ(form.ShowWithBtn->text(), u"Show Suppliers with Personal IDs"_s);
    EXPECT_EQ(form.ShowWithoutBtn->text(), u"Show Suppliers without Personal IDs"_s);
    EXPECT_EQ(form.Label28->text(), u"Personal ID:"_s);
    EXPECT_EQ(form.PersID->maxLength(), 30);
    EXPECT_TRUE(form.IDs->isHidden());
    EXPECT_EQ(form.SaveBtn->text(), u"&Close"_s);
    EXPECT_EQ(form.ClearBtn->text(), u"Clea&r All"_s);
    EXPECT_EQ(form.HelpBtn->text(), u"&Help"_s);
    // The interval is in milliseconds; the timer is idle until a first load fails.
    EXPECT_EQ(form.TimedClose->interval(), 10);
    EXPECT_FALSE(form.TimedClose->isActive());

    // Set before the second window is made. The search group is then hidden, and a choice made in
    // it is ignored: button 3 is checked, yet the search stays 0.
    Settings.Subtype = 7;
    TfrmPersID subtype7(nullptr);
    subtype7.SrchByItems[3]->setChecked(true);
    EXPECT_TRUE(subtype7.SrchBy->isHidden());
    EXPECT_EQ(subtype7.ChosenSearchBy(), 0);
}

// The personal ID keeps to what its file carries, however it arrives.
TEST_F(PersIdTest, TheIdKeepsToWhatItsFileCarries)
{
    const auto form = openWindow();
    ExpectWin1252Field(form->PersID);
}

TEST_F(PersIdTest, FirstActivationShowsTheFirstSuppliersId)
{
    // Written before the window opens, so that the first activation finds it.
    ASSERT_EQ(WritePersonalIdRecord(u"11"_s, u"acme-1"_s), 38);
    const auto form = openWindow();
    EXPECT_EQ(listed(*form).first(), u"11"_s);
    EXPECT_EQ(form->List->item(2)->text(), u"caps & hats - Caps Ltd."_s);
    EXPECT_EQ(form->List->currentRow(), 0);
    EXPECT_EQ(form->CurrentSupplier(), u"11"_s);
    // The ID went in as lower case and appears in capitals.
    EXPECT_EQ(form->PersID->text(), u"ACME-1"_s);
    // Activated again (the user comes back to the window): no second request.
    form->FormActivate();
    // One list request was scripted, so the second activation must not have sent another.
    expectPeerDone();
}

TEST_F(PersIdTest, EveryChangeOfLineSavesTheSupplierLeft)
{
    const auto form = openWindow();
    form->PersID->setText(u"  first  "_s);
    // Leaving row 0 stores its ID without the outer spaces and in capitals.
    select(*form, 1);
    EXPECT_EQ(PersonalIdForSupplier(u"11"_s), u"FIRST"_s);
    EXPECT_EQ(form->CurrentSupplier(), u"12"_s);
    // Supplier 12 has no ID, so the box is emptied; text left over from 11 would be saved for 12
    // on the next move.
    EXPECT_EQ(form->PersID->text(), QString());

    // Enter in the ID box stores it and moves to the next line; Up goes back.
    form->PersID->setText(u"second"_s);
    QTest::keyClick(form->PersID, Qt::Key_Return);
    EXPECT_EQ(PersonalIdForSupplier(u"12"_s), u"SECOND"_s);
    EXPECT_EQ(form->List->currentRow(), 2);
    QTest::keyClick(form->PersID, Qt::Key_Up);
    EXPECT_EQ(form->List->currentRow(), 1);
    // The box is filled from the stored record again, hence the capitals.
    EXPECT_EQ(form->PersID->text(), u"SECOND"_s);
    // Past the last line the selection stays on it.
    select(*form, 7);
    QTest::keyClick(form->PersID, Qt::Key_Down);
    EXPECT_EQ(form->List->currentRow(), 7);

    // "&Close" saves the supplier shown, then closes.
    form->PersID->setText(u"last"_s);
    // No row change happens here, so closing has to save the ID itself.
    form->SaveBtnClick();
    EXPECT_EQ(PersonalIdForSupplier(u"18"_s), u"LAST"_s);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    expectPeerDone();
}

TEST_F(PersIdTest, TypingJumpsToTheFirstLineThatStartsWithIt)
{
    ASSERT_EQ(WritePersonalIdRecord(u"13"_s, u"C13"_s), 38);
    const auto form = openWindow();
    // Case does not matter, and the first match wins: "CA" finds row 2, while "caps p" goes on to
    // row 3. Without a match the selection, the supplier and the ID box are all cleared, and empty
    // text returns to the first row.
    const struct
    {
        const char *typed;
        int row;
        const char *supplier;
        const char *shownId;
    } cases[] = {
        { "b", 1, "12", "" }, { "CA", 2, "13", "C13" }, { "caps p", 3, "14", "" },
        { "zz", -1, "", "" }, { "", 0, "11", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        form->Typer->setText(QString::fromLatin1(c.typed));
        form->TyperChange();
        EXPECT_EQ(form->List->currentRow(), c.row);
        EXPECT_EQ(form->CurrentSupplier(), QString::fromLatin1(c.supplier));
        EXPECT_EQ(form->PersID->text(), QString::fromLatin1(c.shownId));
    }
    // The jumps work on the list already loaded and ask the peer nothing.
    expectPeerDone();
}

TEST_F(PersIdTest, TheWheelMovesFiveLinesAndStopsAtTheEnds)
{
    const auto form = openWindow();
    select(*form, 1);
    // From row 1 this reaches 6; the next step would be 11 and stops at 7. Going up, 7 becomes 2,
    // and then -3 stops at 0.
    form->FormMouseWheelDown();
    EXPECT_EQ(form->List->currentRow(), 6);
    form->FormMouseWheelDown();
    EXPECT_EQ(form->List->currentRow(), 7);
    form->FormMouseWheelUp();
    EXPECT_EQ(form->List->currentRow(), 2);
    form->FormMouseWheelUp();
    EXPECT_EQ(form->List->currentRow(), 0);
    EXPECT_EQ(form->CurrentSupplier(), u"11"_s);
    expectPeerDone();
}

TEST_F(PersIdTest, FiltersKeepTheSuppliersWithOrWithoutAnId)
{
    const auto form = openWindow();
    // No file yet: nobody has an ID.
    expectList(0);
    // A filter button loads the list anew, so each click needs its own scripted reply.
    form->ShowWithBtnClick();
    EXPECT_EQ(form->List->count(), 0);
    EXPECT_EQ(form->CurrentSupplier(), QString());

    ASSERT_EQ(WritePersonalIdRecord(u"13"_s, u"C13"_s), 38);
    ASSERT_EQ(WritePersonalIdRecord(u"16"_s, u"E16"_s), 38);
    ASSERT_EQ(WritePersonalIdRecord(u"17"_s, QString()), 38); // an empty ID is no ID
    // Choosing another search sends nothing by itself; the next load uses it.
    form->SrchByItems[2]->setChecked(true);
    expectList(2);
    form->ShowWithBtnClick();
    // The reply held all eight suppliers, so the window does the filtering, using the personal ID
    // file.
    EXPECT_EQ(listed(*form), (QStringList { u"13"_s, u"16"_s }));
    EXPECT_EQ(form->PersID->text(), u"C13"_s);
    EXPECT_EQ(form->List->count(), form->IDs->count());

    expectList(2);
    form->ShowWithoutBtnClick();
    // The other six, including 17, whose record holds an empty ID.
    EXPECT_EQ(listed(*form),
              (QStringList { u"11"_s, u"12"_s, u"14"_s, u"15"_s, u"17"_s, u"18"_s }));

    // A failed load keeps the list shown.
    peer.expectRequest(Command::SupplierNameList, EncodeSupplierNameListRequest(2))
        .sendReply(QByteArray());
    // An empty reply counts as a failed load, so the six lines stay.
    form->ShowAllBtnClick();
    EXPECT_EQ(form->List->count(), 6);
    expectPeerDone();
}

// Keeping a colliding ID with its supplier leaves the user on the supplier being edited, with
// that supplier's own ID back in the box: leaving it then must not clear that ID.
TEST_F(PersIdTest, ARefusedMoveKeepsBothSuppliersIds)
{
    ASSERT_EQ(WritePersonalIdRecord(u"11"_s, u"X1"_s), 38);
    ASSERT_EQ(WritePersonalIdRecord(u"12"_s, u"OWN12"_s), 38);
    const auto form = openWindow();
    select(*form, 1);
    // Becomes X1 when saved, which already belongs to supplier 11.
    form->PersID->setText(u"x1"_s);
    prompts.questionAnswers << false;
    // Closing tries to save, meets the collision and asks; with the answer no, the window stays
    // open.
    form->SaveBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"question|Personal ID Collision - Move ID?"_s });
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->CurrentSupplier(), u"12"_s);
    EXPECT_EQ(form->List->currentRow(), 1);
    EXPECT_EQ(form->PersID->text(), u"OWN12"_s);

    // Leaving the row saves whatever the box holds. It holds OWN12 again, so neither record
    // changes.
    select(*form, 0);
    EXPECT_EQ(PersonalIdForSupplier(u"11"_s), u"X1"_s);
    EXPECT_EQ(PersonalIdForSupplier(u"12"_s), u"OWN12"_s);
    expectPeerDone();
}

TEST_F(PersIdTest, ClearAllAsksWithNoPreselectedThenReloadsByLineName)
{
    ASSERT_EQ(WritePersonalIdRecord(u"11"_s, u"A1"_s), 38);
    const auto form = openWindow();
    // Company search is chosen here, yet the reload after clearing is expected with 0.
    form->SrchByItems[1]->setChecked(true);

    // With no as the answer the file stays and no list is requested.
    prompts.questionAnswers << false;
    form->ClearBtnClick();
    EXPECT_TRUE(QFile::exists(Settings.PersonalIDPath));
    ASSERT_EQ(prompts.questionDefaults.size(), 1);
    EXPECT_EQ(prompts.questionDefaults[0], Prompts::Answer::No);
    EXPECT_EQ(prompts.shown.last().caption, u"Are you sure?"_s);
    EXPECT_EQ(prompts.shown.last().text,
              u"Clicking YES will erase all of your personal IDs for good.  Are you absolutely "
              "sure you want to do this?"_s);

    // The ID still in the box is not written back into the new, empty file.
    prompts.questionAnswers << true;
    // Queued just before the confirmed clear, which reloads the list as part of the click.
    expectList(0);
    form->ClearBtnClick();
    // The reload selects a row again. Had that stored the old A1 from the box, the file would be
    // back.
    EXPECT_FALSE(QFile::exists(Settings.PersonalIDPath));
    EXPECT_EQ(form->PersID->text(), QString());
    EXPECT_EQ(form->CurrentSupplier(), u"11"_s);
    expectPeerDone();
}

TEST_F(PersIdTest, ClearAllNeedsTheFeaturePassword)
{
    const auto form = openWindow();
    Settings.PasswordFor = 256;
    Settings.UnlockedFeatures = 0;
    // No typed password can match this text, so the feature stays locked.
    Settings.PasswordHash = u"not the hash of anything typed"_s;
    form->ClearBtnClick();
    // The password check comes before the warning, so the question is never asked.
    EXPECT_TRUE(prompts.questionDefaults.isEmpty());
    expectPeerDone();
}

TEST_F(PersIdTest, AFailedFirstLoadClosesTheWindowSoonAfter)
{
    peer.expectRequest(Command::SupplierNameList, EncodeSupplierNameListRequest(0))
        .sendReply(QByteArray());
    connectToPeer();
    TfrmPersID form(nullptr);
    // Shown for real, so that the closing can be seen in isVisible().
    form.show();
    form.FormActivate();
    EXPECT_TRUE(form.TimedClose->isActive());
    // The timer closes the window, not FormActivate() itself, so events have to run while the test
    // waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
    // The timer must not go on firing after it has closed the window.
    EXPECT_FALSE(form.TimedClose->isActive());
    expectPeerDone();
}

TEST_F(PersIdTest, AWindowClosedWhileItsRequestWaitsIsNotTouched)
{
    peer.expectRequest(Command::SupplierNameList, EncodeSupplierNameListRequest(0))
        .wait(300)
        .sendReply(EncodeSupplierNameListReply(kLines));
    connectToPeer();
    // Held by QPointer and not by an owning pointer, because the timer below deletes the window; a
    // second owner would delete it twice.
    QPointer<TfrmPersID> form = new TfrmPersID(nullptr);
    // Fires after 50 ms, well within the peer's 300 ms delay, so the window goes while
    // LoadSupplierList() waits for the reply.
    QTimer::singleShot(50, [&] { delete form.data(); });
    // When the wait ends the object no longer exists, so the method has to return false without
    // using its members.
    EXPECT_FALSE(form->LoadSupplierList(0));
    EXPECT_TRUE(form.isNull());
    expectPeerDone();
}

} // namespace
