// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierpersonaltabs.h"

#include "client/base/featurepassword.h"
#include "client/dialogs/frmsetup.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/supplierinfohooks.h"
#include "common/passwordhash.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
namespace F = SupplierField;

namespace {

// A supplier with every value of My Supplier Info set and every right granted.
std::map<int, QByteArray> myInfoFields()
{
    // Keep these values in step with shownInfo(): the tests that save compare what is sent with
    // that struct, so a value changed here alone makes them fail. Flags and numbers are text as in
    // the record, and line breaks are CR LF.
    return {
        { F::Number, "4711" },
        { F::CompanyName, "Acme Promotions Inc." },
        { F::LineName, "Acme" },
        { F::Email, "sales@acme.com" },
        { F::CatalogYear, "2026" },
        { F::MyContact, "Pat Buyer" },
        { F::MyContactPhone, "555-0101" },
        { F::MyContactEmail, "pat@example.com" },
        { F::MyNote, "First line\r\nSecond line" },
        { F::MyPrefGroup, "3" },
        { F::MyCatalogOnHand, "2025" },
        { F::MyCustomerNumber, "C-77" },
        { F::MyExcluded, "1" },
        { F::CatalogPriceRule, "L" },
        { F::CatalogPricePercent, "10" },
        { F::NetPriceRule, "P" },
        { F::NetPricePercent, "5" },
        { F::OtherPricing, "1" },
        { F::PricingNote, "Ask for EQP" },
        { F::PricingNoteDetail, "Net plus 5%\r\non reorders" },
        { F::MayEditPersonal, "1" },
        { F::MayEditGroups, "1" },
        { F::MayEditCatalogPricing, "1" },
        { F::MayEditNetPricing, "1" },
    };
}

// What the supplier above sends when saved unchanged.
MySupplierInfo shownInfo()
{
    // The values are given by position, so their order must be that of the struct's members. Most
    // are byte strings, and two of them swapped would still compile. The rules sit apart: "L" with
    // "10" is the catalog rule, "P" with "5" the net rule.
    return { "4711",
             "Pat Buyer",
             "555-0101",
             "pat@example.com",
             "First line\r\nSecond line",
             3,
             "2025",
             "L",
             "10",
             "C-77",
             true,
             true,
             "P",
             "5",
             "Ask for EQP",
             "Net plus 5%\r\non reorders" };
}

// The status and the message each end with a tab, also when the message is empty: saveReply("OK")
// gives "OK", tab, tab.
QByteArray saveReply(const QByteArray &status, const QByteArray &message = {})
{
    return status + '\t' + message + '\t';
}

// Gives the tests a supplier window on session 1 and a scripted peer in place of the server. The
// usual course is show() to load a record, EditPersBtnClick() to open the edit, changes to the
// controls, expectSave() to script the exchange, connectToPeer(), and EditPersBtnClick() again to
// save. The same click handler opens or saves depending on whether an edit is running, so the
// number of calls matters.
class PersonalTabsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.PersonalIDPath.clear();
        Settings.RequestsAllowed = true;
        // The session is opened before the window is built for it; the 1 given to the window is
        // the index of Sessions[1], which show() fills.
        OpenSupplierInfoSession(&tabs);
        window = std::make_unique<TfrmSuppInf>(1);
        window->resize(1100, 720);
        // Borrowed from the window, so it must not be used once the window is reset.
        p = window->personalTabs();
    }
    void TearDown() override
    {
        // The window goes first, while the tab strip and the services it was built with are still
        // in place. Both are shared beyond one test: the strip is a member of this fixture and a
        // service may hold a lambda that refers to a test's local variables, so neither may
        // outlive the test. The base class is torn down last.
        window.reset();
        SetSessionTabStrip(nullptr);
        neighbourServices() = NeighbourServices {};
        LoggedInPeerTest::TearDown();
    }
    void show(const std::map<int, QByteArray> &fields)
    {
        // ShowSupplier() is given no record, so the text must be in the session before the call. A
        // test can call this again to show another record in the same window.
        Sessions[1].SupplierText = SupplierRecordText(fields);
        window->ShowSupplier(nullptr, 0, true, false);
    }
    // Save is followed by the record as the server now has it.
    void expectSave(const MySupplierInfo &info, const std::map<int, QByteArray> &after)
    {
        // The order is fixed: the save, then a request for the record, whose reply becomes the
        // session's text. The number 4711 is written in, so this fits only records with that
        // number. What comes back is the caller's choice and need not match what was saved.
        peer.expectRequest(Command::SaveMySupplierInfo, EncodeMySupplierInfo(info))
            .sendReply(saveReply("OK"))
            .expectRequest(Command::SupplierRecord, Int32Bytes(4711))
            .sendReply(SupplierRecordText(after));
    }
    bool editable(QWidget *w) const
    {
        // A line edit can be closed in two ways: the amount of a rule that is not chosen is
        // disabled, while the other fields are read-only outside an edit. It counts as open only
        // when neither holds.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return !edit->isReadOnly() && edit->isEnabled();
        // Memos are judged by their read-only state alone. Radio buttons, check boxes and combos
        // have no such state and fall through to isEnabled().
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return !memo->isReadOnly();
        return w->isEnabled();
    }

    // Declared before the window, so that it is also destroyed after it.
    FakeTabStrip tabs;
    std::unique_ptr<TfrmSuppInf> window;
    SupplierPersonalTabs *p = nullptr;
};

// Shows a full record and checks the controls of both pages, then shows a second record in the
// same window to prove that nothing of the first one is left in the amounts.
TEST_F(PersonalTabsTest, DisplayFillsBothPages)
{
    show(myInfoFields());
    EXPECT_EQ(p->PersContact->text(), u"Pat Buyer"_s);
    EXPECT_EQ(p->PersContactPhn->text(), u"555-0101"_s);
    EXPECT_EQ(p->PersContactEmail->text(), u"pat@example.com"_s);
    EXPECT_EQ(p->CustNum->text(), u"C-77"_s);
    // The record's CR LF is a single line feed in the memo; mySupplierInfo() turns it back into CR
    // LF.
    EXPECT_EQ(p->PersNote->toPlainText(), u"First line\nSecond line"_s);
    // The combo index is the group number itself, so the six entries are groups 0 to 5.
    EXPECT_EQ(p->PrefGroup->currentIndex(), 3);
    EXPECT_EQ(p->PrefGroup->count(), 6);
    EXPECT_EQ(p->CatOnHand->text(), u"2025"_s);
    EXPECT_TRUE(p->ExcludeSupp->isChecked());
    EXPECT_TRUE(p->SuppPrcL->isChecked());
    EXPECT_EQ(p->SuppPrcLAmt->text(), u"10"_s);
    EXPECT_TRUE(p->SuppNetP->isChecked());
    EXPECT_EQ(p->SuppNetPAmt->text(), u"5"_s);
    EXPECT_TRUE(p->OtherPricing->isChecked());
    EXPECT_EQ(p->SuppPrcNote->text(), u"Ask for EQP"_s);
    EXPECT_EQ(p->SuppPrcDtl->toPlainText(), u"Net plus 5%\non reorders"_s);
    // Only the checked rule's amount is open, and only once editing.
    EXPECT_TRUE(p->SuppPrcLAmt->isEnabled());
    // The record has rule "L", so the amount for "P" is disabled, while the one for "L" is enabled
    // and merely read-only until an edit starts.
    EXPECT_FALSE(p->SuppPrcPAmt->isEnabled());
    EXPECT_TRUE(p->SuppPrcLAmt->isReadOnly());
    EXPECT_TRUE(p->PersContact->isReadOnly());
    EXPECT_FALSE(p->PrefGroup->isEnabled());
    EXPECT_EQ(p->EditPersBtn->text(), u"Edi&t"_s);
    EXPECT_FALSE(p->CancelPersBtn->isEnabled());
    // isHidden() is asked because the window itself is not shown in these tests: isVisible() would
    // be false for all its children, whatever their own state.
    EXPECT_FALSE(window->tabs()->PrefGroupIcon->isHidden());

    // Another supplier with an unknown rule letter and no amounts: standard, amounts cleared.
    auto other = myInfoFields();
    // Only the two rules change; the record still carries the percentages 10 and 5. The standard
    // rule has no amount field, so these must not turn up in the fields of the rules shown before.
    other[F::CatalogPriceRule] = "Z";
    other[F::NetPriceRule] = "";
    show(other);
    EXPECT_TRUE(p->SuppPrcC->isChecked());
    EXPECT_TRUE(p->SuppNetC->isChecked());
    for (QLineEdit *amount : { p->SuppPrcLAmt, p->SuppNetPAmt }) {
        EXPECT_TRUE(amount->text().isEmpty());
        EXPECT_FALSE(amount->isEnabled());
    }
}

// Goes from no rights to one and then two by showing the record again, so the buttons and links
// must follow the record each time and not only when the window is built.
TEST_F(PersonalTabsTest, NoRightsNoEditing)
{
    auto fields = myInfoFields();
    for (int right :
         { F::MayEditPersonal, F::MayEditGroups, F::MayEditCatalogPricing, F::MayEditNetPricing })
        fields[right] = "0";
    show(fields);
    // The two pages have an Edit button each, and both must follow the same rights.
    for (QPushButton *b : { p->EditPersBtn, p->EditPersBtn2 })
        EXPECT_FALSE(b->isEnabled());
    for (QLabel *l : { p->EditInfoLbl, p->EditInfoLbl2, p->EditGroupNamesLbl })
        EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();

    // Any one right opens the buttons; the group names follow the group right alone.
    fields[F::MayEditNetPricing] = "1";
    show(fields);
    EXPECT_TRUE(p->EditPersBtn->isEnabled());
    EXPECT_TRUE(p->EditPersBtn2->isEnabled());
    EXPECT_FALSE(p->EditInfoLbl->isHidden());
    EXPECT_TRUE(p->EditGroupNamesLbl->isHidden());
    fields[F::MayEditGroups] = "1";
    show(fields);
    EXPECT_FALSE(p->EditGroupNamesLbl->isHidden());
}

// With only the catalog pricing right, only its controls open; the save still carries every
// field as shown.
TEST_F(PersonalTabsTest, OnlyCatalogPricingRightOpensOnlyItsControls)
{
    auto fields = myInfoFields();
    fields[F::MayEditPersonal] = "0";
    fields[F::MayEditGroups] = "0";
    fields[F::MayEditNetPricing] = "0";
    show(fields);
    // Counts the window's signal, to prove that one save announces itself once.
    QSignalSpy saved(window.get(), &TfrmSuppInf::personalInfoSaved);

    // The first call opens the edit; while one is running, the same handler saves.
    window->EditPersBtnClick();
    ASSERT_TRUE(window->tabs()->FEditing);
    EXPECT_EQ(p->EditPersBtn->text(), u"&Save"_s);
    EXPECT_EQ(p->EditPersBtn2->text(), u"&Save"_s);
    EXPECT_TRUE(p->CancelPersBtn->isEnabled());
    EXPECT_TRUE(p->CancelPersBtn2->isEnabled());
    // The window's other actions are closed for as long as the edit runs and open again after the
    // save, as checked for two of them below.
    for (QPushButton *b : { window->ProdsBtn, window->SrchBtn, window->SpecsBtn, window->RequestBtn,
                            window->SendNoteBtn, window->CorrectBtn })
        EXPECT_FALSE(b->isEnabled());

    // Net rule "P" is the one chosen, so its amount would be open if the net pricing right were
    // granted. Its place in this list shows that the right counts and not just the chosen rule.
    const QList<QWidget *> closed
        = { p->PersContact, p->PersContactPhn, p->PersContactEmail, p->CustNum,     p->PersNote,
            p->CatOnHand,   p->PrefGroup,      p->ExcludeSupp,      p->SuppNetC,    p->SuppNetP,
            p->SuppNetL,    p->SuppNetPAmt,    p->OtherPricing,     p->SuppPrcNote, p->SuppPrcDtl };
    for (QWidget *w : closed)
        EXPECT_FALSE(editable(w)) << w->objectName().toStdString();
    // The casts give the list one element type; without them the mix of radio buttons and line
    // edits could not be deduced.
    for (QWidget *w : { (QWidget *)p->SuppPrcC, (QWidget *)p->SuppPrcP, (QWidget *)p->SuppPrcL,
                        (QWidget *)p->SuppPrcX, (QWidget *)p->SuppPrcQ, (QWidget *)p->SuppPrcLAmt })
        EXPECT_TRUE(editable(w)) << w->objectName().toStdString();
    // Colour tells the user what can be changed: text is black in an open field and gray in one
    // that stays closed during the edit.
    EXPECT_EQ(p->SuppPrcLAmt->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(p->PersContact->palette().color(QPalette::Text), QColor(Qt::gray));

    // Choosing another rule closes the amount of the old one and opens its own: here from "L" to
    // "X".
    p->SuppPrcX->setChecked(true);
    EXPECT_FALSE(p->SuppPrcLAmt->isEnabled());
    ASSERT_TRUE(editable(p->SuppPrcXAmt));
    p->SuppPrcXAmt->setText(u"7"_s);

    // Starts from the full record, because a save sends the closed fields too. Only the catalog
    // rule and amount differ, from "L" and "10" to "X" and "7".
    MySupplierInfo expected = shownInfo();
    expected.catalogRule = "X";
    expected.catalogAmount = "7";
    auto after = fields;
    after[F::CatalogPriceRule] = "X";
    after[F::CatalogPricePercent] = "7";
    expectSave(expected, after);
    connectToPeer();
    // A real click on the second page's button shows that it is connected to the same save as the
    // first one.
    QTest::mouseClick(p->EditPersBtn2, Qt::LeftButton);
    expectPeerDone();

    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(p->EditPersBtn->text(), u"Edi&t"_s);
    EXPECT_FALSE(p->CancelPersBtn->isEnabled());
    EXPECT_FALSE(editable(p->SuppPrcC));
    EXPECT_TRUE(p->SuppPrcXAmt->isReadOnly());
    EXPECT_TRUE(window->CorrectBtn->isEnabled());
    EXPECT_TRUE(window->SendNoteBtn->isEnabled());
    // The session now holds the text the server returned after the save, so a later display starts
    // from the new values.
    EXPECT_EQ(Sessions[1].SupplierText, SupplierRecordText(after));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u',').toStdString();
}

// Stored values longer than their fields' typing limits (a contact of 60 characters, a percent
// of 4 digits) are shown whole and go back unchanged when another value is edited and saved.
TEST_F(PersonalTabsTest, StoredValuesLongerThanTheirFieldsAreSavedWhole)
{
    auto fields = myInfoFields();
    // Both are longer than typing allows: in PercentagesAreWholeNumbersAsTyped a typed "1234" ends
    // as "123". A stored value must not be cut that way, or saving a change to another field would
    // silently shorten it on the server.
    const QByteArray contact(60, 'c'), percent = "1234";
    fields[F::MyContact] = contact;
    fields[F::CatalogPricePercent] = percent;
    show(fields);
    EXPECT_EQ(p->PersContact->text(), QString::fromLatin1(contact));
    EXPECT_EQ(p->SuppPrcLAmt->text(), QString::fromLatin1(percent));

    window->EditPersBtnClick();
    // The one value that is changed. The contact and the percentage are left alone, and must go
    // out in full.
    p->SuppPrcNote->setText(u"Typed note"_s);
    MySupplierInfo expected = shownInfo();
    expected.contact = contact;
    expected.catalogAmount = percent;
    expected.pricingNote = "Typed note";
    auto after = fields;
    after[F::PricingNote] = "Typed note";
    expectSave(expected, after);
    connectToPeer();
    window->EditPersBtnClick();
    expectPeerDone();
    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u',').toStdString();
}

// Another supplier shown while editing ends the edit under the rights that opened it: no
// control stays open that the new record does not grant.
TEST_F(PersonalTabsTest, ShowingAnotherSupplierWhileEditingClosesEveryControl)
{
    show(myInfoFields());
    window->EditPersBtnClick();
    ASSERT_TRUE(window->tabs()->FEditing);
    ASSERT_TRUE(editable(p->PersContact));

    // The second record differs in its number and in all four rights. Its rule letters are the
    // same, so the amounts stay those of chosen rules and can be closed only by the end of the
    // edit.
    auto other = myInfoFields();
    other[F::Number] = "4712";
    for (int right :
         { F::MayEditPersonal, F::MayEditGroups, F::MayEditCatalogPricing, F::MayEditNetPricing })
        other[right] = "0";
    show(other);
    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_EQ(p->EditPersBtn->text(), u"Edi&t"_s);
    EXPECT_FALSE(p->CancelPersBtn->isEnabled());
    // Holds controls from all four rights, since the first record had opened them all. Closing
    // only what the new record grants would leave every one of them open.
    const QList<QWidget *> controls
        = { p->PersContact, p->PersContactPhn, p->PersContactEmail, p->CustNum,     p->PersNote,
            p->CatOnHand,   p->PrefGroup,      p->ExcludeSupp,      p->SuppPrcC,    p->SuppPrcL,
            p->SuppPrcLAmt, p->SuppNetC,       p->SuppNetP,         p->SuppNetPAmt, p->OtherPricing,
            p->SuppPrcNote, p->SuppPrcDtl };
    for (QWidget *w : controls)
        EXPECT_FALSE(editable(w)) << w->objectName().toStdString();
}

// A save the server refuses, or one without a reply, keeps the edit mode and what was typed.
TEST_F(PersonalTabsTest, RefusedSaveKeepsEditingAndTypedValues)
{
    // Saves three times in one window: refused, accepted with a message, and cut off without an
    // answer. The signal may come only for the second.
    show(myInfoFields());
    QSignalSpy saved(window.get(), &TfrmSuppInf::personalInfoSaved);
    window->EditPersBtnClick();
    p->PersContact->setText(u"Robin New"_s);
    p->SuppPrcNote->setText(u"Typed note"_s);
    MySupplierInfo typed = shownInfo();
    typed.contact = "Robin New";
    typed.pricingNote = "Typed note";

    // After a refusal the record is not requested, so only the save itself is scripted.
    peer.expectRequest(Command::SaveMySupplierInfo, EncodeMySupplierInfo(typed))
        .sendReply(saveReply("NO", "Customer number already in use."));
    connectToPeer();
    window->EditPersBtnClick();
    EXPECT_TRUE(peer.waitIdle());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Save My Supplier Info"_s);
    EXPECT_EQ(prompts.shown[0].text, u"Customer number already in use."_s);
    EXPECT_TRUE(window->tabs()->FEditing);
    EXPECT_EQ(p->EditPersBtn->text(), u"&Save"_s);
    EXPECT_EQ(p->PersContact->text(), u"Robin New"_s);
    EXPECT_FALSE(p->PersContact->isReadOnly());
    // The edit is still running, so the window's other actions stay closed.
    EXPECT_FALSE(window->CorrectBtn->isEnabled());

    // The server's message shows also when it saved.
    prompts.shown.clear();
    // The same bytes are expected again: the refusal changed nothing the user typed, and one click
    // is enough because the edit is still open.
    peer.expectRequest(Command::SaveMySupplierInfo, EncodeMySupplierInfo(typed))
        .sendReply(saveReply("OK", "Saved; your rep will be told."))
        .expectRequest(Command::SupplierRecord, Int32Bytes(4711))
        .sendReply(SupplierRecordText(myInfoFields()));
    window->EditPersBtnClick();
    expectPeerDone();
    // A message that comes with "OK" is shown in the same kind of box and under the same caption
    // as a refusal, but here the edit ends.
    EXPECT_EQ(boxes(), QStringList { u"information|Save My Supplier Info"_s });
    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_EQ(saved.count(), 1);

    // No reply at all.
    window->EditPersBtnClick();
    p->CustNum->setText(u"Z-9"_s);
    // The peer takes the request and closes the connection. The client cannot know whether the
    // save took place, so it must keep the edit and the typed "Z-9", and the signal count stays at
    // 1.
    peer.expectAnyRequest().close();
    window->EditPersBtnClick();
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_TRUE(window->tabs()->FEditing);
    EXPECT_EQ(p->CustNum->text(), u"Z-9"_s);
    EXPECT_FALSE(p->CustNum->isReadOnly());
    EXPECT_EQ(saved.count(), 1);
}

// A "plus" or "less" rule needs a percentage; the quantity rules and standard do not.
TEST_F(PersonalTabsTest, PercentageChecks)
{
    // One choice of rule and amount for either price. The letter and the sent amount matter only
    // when the save is not refused.
    struct Case
    {
        const char *name;
        bool net;
        int rule; // 0 standard, 1 P, 2 L, 3 X, 4 Q
        QString amount;
        bool refused;
        QByteArray letter, sent;
    };
    // For rules "P" and "L" an empty amount counts the same as zero, and so does "000". Rules "X"
    // and "Q" send the amount as it stands, be it empty or "0". The standard rule has an empty
    // letter and an empty amount.
    const Case cases[] = {
        { "catalog plus 0", false, 1, u"0"_s, true, {}, {} },
        { "catalog less empty", false, 2, u""_s, true, {}, {} },
        { "net plus empty", true, 1, u""_s, true, {}, {} },
        { "net less 000", true, 2, u"000"_s, true, {}, {} },
        { "catalog next quantity empty", false, 3, u""_s, false, "X", "" },
        { "catalog end quantity 0", false, 4, u"0"_s, false, "Q", "0" },
        { "net next quantity 0", true, 3, u"0"_s, false, "X", "0" },
        { "catalog plus 15", false, 1, u"15"_s, false, "P", "15" },
        { "net standard", true, 0, u""_s, false, "", "" },
    };
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the full record, whose rules "L" with 10 and "P" with 5 are both
        // valid, so only the rule chosen by the case can be the cause of a refusal.
        show(myInfoFields());
        prompts.shown.clear();
        window->EditPersBtnClick();
        ASSERT_TRUE(window->tabs()->FEditing);
        // Indexed first by price (false is 0, catalog; true is 1, net) and then by the rule number
        // of the case. "net less 000", for example, uses buttons[1][2], which is SuppNetL.
        QRadioButton *buttons[2][5] = {
            { p->SuppPrcC, p->SuppPrcP, p->SuppPrcL, p->SuppPrcX, p->SuppPrcQ },
            { p->SuppNetC, p->SuppNetP, p->SuppNetL, p->SuppNetX, p->SuppNetQ },
        };
        // The standard rule has no amount field; its null pointer makes the code below skip the
        // typing.
        QLineEdit *amounts[2][5] = {
            { nullptr, p->SuppPrcPAmt, p->SuppPrcLAmt, p->SuppPrcXAmt, p->SuppPrcQAmt },
            { nullptr, p->SuppNetPAmt, p->SuppNetLAmt, p->SuppNetXAmt, p->SuppNetQAmt },
        };
        buttons[c.net][c.rule]->setChecked(true);
        if (QLineEdit *amount = amounts[c.net][c.rule]) {
            // The field may already hold the record's amount, as the catalog "L" field holds 10,
            // and typed keys would be added to it.
            amount->clear();
            QTest::keyClicks(amount, c.amount);
        }
        // The peer keeps its connection and its list through all the cases, so only the difference
        // can show that a refused save sent nothing.
        const int before = peer.received().size();
        if (!c.refused) {
            // The price the case does not touch keeps its values: a catalog case still sends net
            // "P" with "5", a net case still sends catalog "L" with "10".
            MySupplierInfo expected = shownInfo();
            (c.net ? expected.netRule : expected.catalogRule) = c.letter;
            (c.net ? expected.netAmount : expected.catalogAmount) = c.sent;
            expectSave(expected, myInfoFields());
        }
        window->EditPersBtnClick();
        EXPECT_TRUE(peer.waitIdle());
        EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();
        if (c.refused) {
            // The check comes before anything is sent: one box, the edit still open and no new
            // request at the peer.
            ASSERT_EQ(prompts.shown.size(), 1);
            EXPECT_EQ(prompts.shown[0].caption, u"Missing percentage"_s);
            EXPECT_EQ(prompts.shown[0].text, u"Please enter a percentage for your pricing."_s);
            EXPECT_TRUE(window->tabs()->FEditing);
            EXPECT_EQ(peer.received().size(), before);
            // Ends the edit that the refusal left open, so the next case starts outside an edit.
            window->CancelPersBtnClick();
        } else {
            EXPECT_TRUE(prompts.shown.isEmpty());
            EXPECT_FALSE(window->tabs()->FEditing);
        }
    }
}

// A rule without a percentage that the user may not change does not block saving the rest.
TEST_F(PersonalTabsTest, PercentageOfARuleTheUserMayNotChangeIsNotChecked)
{
    // Rule "P" with no percentage is what PercentageChecks shows to be refused. Here it comes from
    // the record and the user lacks the right to correct it, so refusing the save would block the
    // other fields for good.
    auto fields = myInfoFields();
    fields[F::MayEditCatalogPricing] = "0";
    fields[F::CatalogPriceRule] = "P";
    fields[F::CatalogPricePercent] = "";
    show(fields);
    window->EditPersBtnClick();
    p->PersContact->setText(u"Robin"_s);
    // The incomplete rule goes back just as it was stored, "P" with an empty amount.
    MySupplierInfo expected = shownInfo();
    expected.contact = "Robin";
    expected.catalogRule = "P";
    expected.catalogAmount = "";
    expectSave(expected, fields);
    connectToPeer();
    window->EditPersBtnClick();
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u',').toStdString();
    EXPECT_FALSE(window->tabs()->FEditing);

    // The same rule with the right is refused.
    fields[F::MayEditCatalogPricing] = "1";
    // Nothing is typed this time: the first click opens the edit and the second tries to save. The
    // right alone makes the difference.
    show(fields);
    window->EditPersBtnClick();
    window->EditPersBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|Missing percentage"_s });
    EXPECT_TRUE(window->tabs()->FEditing);
}

// A percentage is a whole number, typed key by key: no key is dropped so that the digits after
// it make another number ("12.5" is never 125). A text that is no whole number is refused when
// the field is left (it holds what it held, with the notice) and stops the save with a box;
// what is sent is the number as shown. The length limit counts the whole digits.
TEST_F(PersonalTabsTest, PercentagesAreWholeNumbersAsTyped)
{
    // Follows one typed text through the field, through leaving it and through Save, with what
    // must be seen at each stage.
    struct Case
    {
        const char *name;
        bool endQuantity; // catalog "End quantity pricing less", else net "plus" (holds "5")
        QString typed;
        bool leave; // the field is left before Save, else Save is clicked straight away
        QString shown; // once typed and left, as Save finds it
        bool notice;
        QByteArray sent; // null: nothing is sent, the box tells why
    };
    // "015" shows the two ways to the same result: leaving the field rewrites it as "15", saving
    // straight away leaves "015" on display, and both send "15". With "12.5", leaving puts the old
    // "5" back, while saving straight away leaves the text standing; neither sends anything.
    const Case cases[] = {
        { "a point, left", false, u"12.5"_s, true, u"5"_s, true, {} },
        { "a point, saved", false, u"12.5"_s, false, u"12.5"_s, false, {} },
        { "a decimal comma, left", false, u"12,5"_s, true, u"5"_s, true, {} },
        { "a point in a quantity rule", true, u"2.5"_s, false, u"2.5"_s, false, {} },
        { "a whole number", false, u"15"_s, false, u"15"_s, false, "15" },
        { "a whole number, left", false, u"015"_s, true, u"15"_s, false, "15" },
        { "a leading zero, saved", false, u"015"_s, false, u"015"_s, false, "15" },
        { "a fourth whole digit", false, u"1234"_s, false, u"123"_s, false, "123" },
    };
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(myInfoFields());
        prompts.shown.clear();
        window->EditPersBtnClick();
        ASSERT_TRUE(window->tabs()->FEditing);
        // The record's catalog rule is "L", so "Q" must be chosen before its amount takes keys.
        // The net "P" amount is open already.
        if (c.endQuantity)
            p->SuppPrcQ->setChecked(true);
        QLineEdit *amount = c.endQuantity ? p->SuppPrcQAmt : p->SuppNetPAmt;
        // What a refused text falls back to: the record's "5" in the net field.
        const QString held = amount->text();
        // Emptied with keys, as a user would do it, so that the field sees an edit by hand from
        // the start.
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Delete);
        QTest::keyClicks(amount, c.typed);
        // Before the field is left it shows the keys as typed. The exception is a digit beyond the
        // limit: "1234" stands as "123" at once, which is why the cases that are not left compare
        // with the shown text.
        EXPECT_EQ(amount->text(), c.leave ? c.typed : c.shown);
        if (c.leave) {
            LeaveNumberField(amount);
            EXPECT_EQ(amount->text(), c.shown);
        }
        if (c.notice) {
            EXPECT_EQ(amount->text(), held);
            // The notice is built from the refused text and not from the value put back, so the
            // user can see what was not accepted.
            EXPECT_EQ(AwaitFieldNotice(amount),
                      DecimalValidator::refusedNotice(c.typed, DecimalValidator::Kind::Count));
        }

        const int before = peer.received().size();
        // A null byte array marks the refused cases, so isNull() is the test here and not
        // isEmpty().
        if (!c.sent.isNull()) {
            MySupplierInfo expected = shownInfo();
            // The cases that are sent all type into the net field; the one in the quantity rule is
            // refused.
            expected.netAmount = c.sent;
            expectSave(expected, myInfoFields());
        }
        window->EditPersBtnClick();
        EXPECT_TRUE(peer.waitIdle());
        EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();
        if (c.sent.isNull()) {
            // This also holds where the field was left and shows a valid "5" again: Save still
            // stops, so the user does not unknowingly save the old percentage in place of the one
            // typed.
            EXPECT_EQ(boxes(), QStringList { u"information|Invalid percentage"_s });
            // The box names what was typed, refused on leaving or not.
            if (!prompts.shown.isEmpty()) {
                EXPECT_TRUE(prompts.shown[0].text.contains(u'"' + c.typed + u'"'))
                    << prompts.shown[0].text.toStdString();
            }
            EXPECT_EQ(peer.received().size(), before);
            EXPECT_TRUE(window->tabs()->FEditing);
            EXPECT_EQ(amount->text(), c.shown);
            window->CancelPersBtnClick();
        } else {
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u',').toStdString();
            EXPECT_FALSE(window->tabs()->FEditing);
        }
    }
}

// The catalog year takes digits only, up to its length.
TEST_F(PersonalTabsTest, CatalogYearTakesDigitsOnly)
{
    show(myInfoFields());
    window->EditPersBtnClick();
    p->CatOnHand->clear();
    // Traced key by key: "20", then "x" is dropped, then "26" makes "2026", and the last "5" finds
    // the four places full.
    QTest::keyClicks(p->CatOnHand, u"20x265"_s);
    EXPECT_EQ(p->CatOnHand->text(), u"2026"_s);
}

// The detailed note holds the 1000 characters the server takes, counted as they are sent: a
// line break goes out as CR LF and counts two.
TEST_F(PersonalTabsTest, TheDetailedNoteHoldsWhatTheServerTakes)
{
    show(myInfoFields());
    window->EditPersBtnClick();
    // Text set by the program is cut as well, not only typed text. Without line breaks the shown
    // and the sent length are the same.
    p->SuppPrcDtl->setPlainText(QString(1005, u'x'));
    EXPECT_EQ(p->SuppPrcDtl->toPlainText().size(), 1000);
    EXPECT_EQ(p->mySupplierInfo().pricingDetail.size(), 1000);

    // 999 characters with nine line breaks: 1008 as sent, so the last eight do not fit.
    const QString lines = QString(QString(99, u'x') + u'\n').repeated(10).chopped(1);
    // The text is inserted at the cursor next, so the memo must be empty first. Inserting also
    // checks another way for text to arrive than setPlainText() above.
    p->SuppPrcDtl->clear();
    p->SuppPrcDtl->insertPlainText(lines);
    // 990 letters and 9 breaks make 999 characters, and 1008 as sent. Eight letters come off the
    // last line, which leaves 991 characters on display and 991 + 9 = 1000 as sent.
    EXPECT_EQ(p->SuppPrcDtl->toPlainText(), lines.chopped(8));
    EXPECT_EQ(p->mySupplierInfo().pricingDetail.size(), 1000);
}

// The texts of both pages keep to what the wire carries, however they arrive, and go as
// they show.
TEST_F(PersonalTabsTest, TextsKeepToWhatTheWireCarries)
{
    show(myInfoFields());
    window->EditPersBtnClick();
    for (QLineEdit *field : { p->PersContact, p->PersContactPhn, p->PersContactEmail, p->CustNum,
                              p->SuppPrcNote })
        ExpectWin1252Field(field);
    for (QPlainTextEdit *field : { p->PersNote, p->SuppPrcDtl })
        ExpectWin1252Field(field);

    // The pasted text mixes what Windows-1252 has with what it lacks: the e with diaeresis becomes
    // byte EB and the euro sign byte 80, the snowman is dropped and its preceding space stays, and
    // the line break goes out as CR LF.
    QGuiApplication::clipboard()->setText(u"Zo\u00eb \u2603\n\u20ac"_s);
    p->PersNote->paste();
    // The one-half sign is byte BD in Windows-1252; the Chinese character has no byte there and is
    // dropped, leaving the sign and the space.
    TypeText(p->SuppPrcNote, u"\u00bd \u4e2d"_s);
    EXPECT_EQ(p->mySupplierInfo().note, "Zo\xeb \r\n\x80");
    EXPECT_EQ(p->mySupplierInfo().pricingNote, "\xbd ");
}

// Tabs typed into a text are dropped; a memo's line breaks go out as CR LF.
TEST_F(PersonalTabsTest, TabsAreDroppedLineBreaksKept)
{
    show(myInfoFields());
    window->EditPersBtnClick();
    // Set by the program and not typed, so the filter must work on this path too. A tab goes
    // without a space in its place: "Call", tab, "Monday" becomes "CallMonday".
    p->PersNote->setPlainText(u"Call\tMonday\nAsk for\tJo"_s);
    p->PersContact->setText(u"Pat\tBuyer"_s);
    p->SuppPrcDtl->setPlainText(u"Line\t1\nLine 2"_s);
    MySupplierInfo expected = shownInfo();
    expected.note = "CallMonday\r\nAsk forJo";
    expected.contact = "PatBuyer";
    expected.pricingDetail = "Line1\r\nLine 2";
    // Compared first as a struct, so that a wrong field shows here and not only as different bytes
    // at the peer.
    EXPECT_EQ(p->mySupplierInfo(), expected);
    expectSave(expected, myInfoFields());
    connectToPeer();
    window->EditPersBtnClick();
    expectPeerDone();
    EXPECT_FALSE(window->tabs()->FEditing);
}

// Changes the controls of both pages, cancels, and expects the record's values back with no
// question asked and nothing sent.
TEST_F(PersonalTabsTest, CancelRestoresEveryFieldWithoutAsking)
{
    show(myInfoFields());
    // Connected on purpose: without a connection, an empty list of received requests at the end
    // would prove nothing.
    connectToPeer();
    window->EditPersBtnClick();
    p->PersContact->setText(u"x"_s);
    p->PersContactPhn->setText(u"x"_s);
    p->PersContactEmail->setText(u"x@y.z"_s);
    p->CustNum->setText(u"x"_s);
    p->PersNote->setPlainText(u"x"_s);
    p->PrefGroup->setCurrentIndex(0);
    p->CatOnHand->setText(u"1999"_s);
    p->ExcludeSupp->setChecked(false);
    // The restore has to move the rule back from "Q" to "L" and also clear the 9 typed for "Q".
    p->SuppPrcQ->setChecked(true);
    p->SuppPrcQAmt->setText(u"9"_s);
    p->SuppNetC->setChecked(true);
    p->OtherPricing->setChecked(false);
    p->SuppPrcNote->setText(u"x"_s);
    p->SuppPrcDtl->setPlainText(u"x"_s);

    QTest::mouseClick(p->CancelPersBtn2, Qt::LeftButton);
    EXPECT_FALSE(window->tabs()->FEditing);
    // One comparison of the whole struct covers the values that a save would send.
    EXPECT_EQ(p->mySupplierInfo(), shownInfo());
    // With rule "L" restored the "Q" amount is no part of the struct compared above, so a leftover
    // 9 would be seen only here.
    EXPECT_TRUE(p->SuppPrcQAmt->text().isEmpty());
    EXPECT_FALSE(p->SuppPrcQAmt->isEnabled());
    EXPECT_TRUE(p->PersContact->isReadOnly());
    EXPECT_FALSE(p->ExcludeSupp->isEnabled());
    EXPECT_EQ(p->EditPersBtn->text(), u"Edi&t"_s);
    EXPECT_FALSE(p->CancelPersBtn->isEnabled());
    EXPECT_TRUE(window->CorrectBtn->isEnabled());
    // Gives a late request time to arrive before the peer's list is checked.
    peer.expectSilence(100);
    expectPeerDone();
    EXPECT_TRUE(peer.received().isEmpty());
}

// While editing, the order pages and the other main tabs are refused; showing a supplier
// ends the edit.
TEST_F(PersonalTabsTest, EditingHoldsThePersonalPages)
{
    show(myInfoFields());
    window->PageControl1->setCurrentWidget(window->tabs()->PersTab);
    window->EditPersBtnClick();
    // Pricing is the second of the two pages being edited, so moving to it is allowed and brings
    // no box.
    window->tabs()->PageControl2->setCurrentWidget(window->tabs()->PricingTab);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(window->tabs()->PageControl2->currentWidget(), window->tabs()->PricingTab);
    for (QWidget *page : { window->tabs()->OrderTrackTab, window->tabs()->RequestHistTab }) {
        prompts.shown.clear();
        window->tabs()->PageControl2->setCurrentWidget(page);
        // A refused change lands on the personal info page, even though the pricing page was the
        // one open before the first attempt.
        EXPECT_EQ(window->tabs()->PageControl2->currentWidget(), window->tabs()->PersInfoTab);
        EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });
    }

    // The same supplier shown again is enough to end the edit, with no box and no save.
    show(myInfoFields());
    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_TRUE(p->PersContact->isReadOnly());
    EXPECT_EQ(p->EditPersBtn->text(), u"Edi&t"_s);
    prompts.shown.clear();
    window->tabs()->PageControl2->setCurrentWidget(window->tabs()->OrderTrackTab);
    EXPECT_EQ(window->tabs()->PageControl2->currentWidget(), window->tabs()->OrderTrackTab);
    // The page loads (here without a server); it is not refused.
    EXPECT_FALSE(boxes().contains(u"information|Edit in Progress"_s));
}

TEST_F(PersonalTabsTest, EditNeedsThePasswordWhenProtected)
{
    // The feature's bit is added to the other bits of the setting; this is what makes Edit ask for
    // the password.
    Settings.PasswordFor = 17825792 | FeatureBit::EditSupplierPersonalInfo;
    // The setting holds the hash, while the prompt below is answered with the plain password.
    Settings.PasswordHash = QString::fromLatin1(PasswordHash::hash(u"Secret"_s));
    show(myInfoFields());
    window->EditPersBtnClick(); // the prompt is cancelled
    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_TRUE(p->PersContact->isReadOnly());
    EXPECT_TRUE(window->CorrectBtn->isEnabled());
    // An answer queued for the next prompt. The first click had none waiting, which is why its
    // prompt counted as cancelled.
    prompts.passwords << u"Secret"_s;
    window->EditPersBtnClick();
    EXPECT_TRUE(window->tabs()->FEditing);
}

// Covers both links and three outcomes: the question denied, the change accepted by the server,
// and the change refused by it.
TEST_F(PersonalTabsTest, SetAllProductsPreferred)
{
    QList<QWidget *> callers;
    // The lambda refers to a local list, so the service must be cleared before another test runs;
    // TearDown() does that.
    neighbourServices().productPreferenceChanged = [&](QWidget *caller) { callers << caller; };
    QWidget detail;
    Sessions[1].SupplierText = SupplierRecordText(myInfoFields());
    // Called directly and not through show(), because this test needs a calling widget to be told
    // about the change.
    window->ShowSupplier(&detail, 0, true, false);

    // No: nothing is asked of the server.
    prompts.questionAnswers << false;
    // The argument says whether the preference is to be taken away: false asks to set the products
    // as preferred.
    p->SetProdPrefLinkClick(false);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Are you sure?"_s);
    EXPECT_EQ(prompts.shown[0].text,
              u"Are you sure you want to set all of this supplier's products as preferred?"_s);
    EXPECT_TRUE(callers.isEmpty());

    // The digit after the tab is 1 for "not preferred" and 0 for "preferred". The lengths are
    // given because the texts contain a zero byte, at which a plain C string would end: four
    // digits, a tab, the flag and the zero make 7. The first reply, 1, means success; the second,
    // 0, leads to the warning.
    peer.expectRequest(Command::SetSupplierProductsPreferred, QByteArray("4711\t1\0", 7))
        .sendReply(QByteArray("\x01", 1))
        .expectRequest(Command::SetSupplierProductsPreferred, QByteArray("4711\t0\0", 7))
        .sendReply(QByteArray("\x00", 1));
    connectToPeer();
    prompts.shown.clear();
    // Two answers, one for the question behind each link.
    prompts.questionAnswers << true << true;
    Q_EMIT p->Label85->linkActivated(u"#"_s);
    // The first change succeeded without a box, so the question is still the last prompt at this
    // point.
    EXPECT_EQ(prompts.shown.last().text,
              u"Are you sure you want to set all of this supplier's products as not preferred?"_s);
    Q_EMIT p->SetProdPrefLink->linkActivated(u"#"_s);
    expectPeerDone();
    EXPECT_EQ(boxes(),
              (QStringList { u"question|Are you sure?"_s, u"question|Are you sure?"_s,
                             u"warning|Error saving"_s }));
    EXPECT_EQ(prompts.shown.last().text,
              u"Could not save product preference change.  Please try again later."_s);
    // The caller shows its product again, whatever the server answered.
    EXPECT_EQ(callers, (QList<QWidget *> { &detail, &detail }));
}

// The options dialog renames the groups; the combo shows the new names and keeps a group
// being chosen.
TEST_F(PersonalTabsTest, EditGroupNamesRefillsTheCombo)
{
    show(myInfoFields());
    window->EditPersBtnClick();
    // A choice that differs from the saved group 3 and is not saved, so that the refill has
    // something to lose.
    p->PrefGroup->setCurrentIndex(5);
    bool opened = false;
    // The link opens a dialog that runs its own event loop, so the code after the emit waits until
    // it closes. The timer is set beforehand and fires inside that loop, where it renames a group
    // and closes the dialog.
    QTimer::singleShot(0, [&opened] {
        if (!frmSetup)
            return;
        opened = true;
        // The labels count from 0 and the groups from 1, so label 2 is the name of group 3, shown
        // as "3 - Top".
        Settings.PrefGroupLabel[2] = u"Top"_s;
        // The dialog is left by rejecting it, and the combo must be refilled all the same.
        frmSetup->reject();
    });
    Q_EMIT p->EditGroupNamesLbl->linkActivated(u"#"_s);
    // Without this check the test could go on after a timer that found no dialog.
    EXPECT_TRUE(opened);
    EXPECT_EQ(p->PrefGroup->itemText(3), u"3 - Top"_s);
    EXPECT_EQ(p->PrefGroup->currentIndex(), 5);
    // The window's picture still shows the saved group.
    EXPECT_EQ(window->tabs()->PrefGroupIcon->toolTip(), u"Top"_s);
}

TEST_F(PersonalTabsTest, SendEmailLinkOpensTheTypedAddress)
{
    // Takes the place of the desktop and records the addresses, so no mail program is started.
    FakeDesktopShell shell;
    auto fields = myInfoFields();
    // An address of nothing but spaces counts as empty, and nothing is opened.
    fields[F::MyContactEmail] = "  ";
    show(fields);
    p->SendEmailLinkClick();
    EXPECT_TRUE(shell.urls.isEmpty());
    // The spaces around the address must be gone from the link, or the mail program would be given
    // an address that is not valid.
    fields[F::MyContactEmail] = " pat@example.com ";
    show(fields);
    p->SendEmailLinkClick();
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls[0].scheme(), u"mailto"_s);
    EXPECT_EQ(shell.urls[0].path(), u"pat@example.com"_s);
}

// A saved record the user has not rated currently is followed by the offer to rate it; No
// leaves it there.
TEST_F(PersonalTabsTest, SavingOffersToRateAnOutdatedRating)
{
    // Adds the two rating values to the full record; the other tests leave them out and see no
    // offer to rate after a save.
    auto fields = myInfoFields();
    fields[F::CanBeRated] = "1";
    fields[F::OwnRating] = "2";
    show(fields);
    window->EditPersBtnClick();
    // The rating values are not part of what is sent, so a save without changes still sends
    // shownInfo().
    expectSave(shownInfo(), fields);
    // Queued before the save, because the offer comes up while the click is still being handled.
    prompts.hideableAnswers.enqueue({ false, false });
    connectToPeer();
    window->EditPersBtnClick();
    expectPeerDone();
    EXPECT_FALSE(window->tabs()->FEditing);
    EXPECT_EQ(boxes(), QStringList { u"hideable|Rate this supplier?"_s });
}

} // namespace

namespace {

// A look at both pages while editing: set TAVO_PERSINFO_SHOT to a PNG path.
TEST_F(PersonalTabsTest, Screenshot)
{
    const QByteArray path = qgetenv("TAVO_PERSINFO_SHOT");
    // An ordinary run has no path set and skips the test, so no file is written by accident.
    if (path.isEmpty())
        GTEST_SKIP() << "TAVO_PERSINFO_SHOT not set";
    auto fields = myInfoFields();
    // Without the group right one picture shows open and closed controls side by side.
    fields[F::MayEditGroups] = "0";
    show(fields);
    window->show();
    window->PageControl1->setCurrentWidget(window->tabs()->PersTab);
    window->EditPersBtnClick();
    // Lets the event loop run, so that layout and painting are done before the picture is taken.
    QTest::qWait(50);
    window->grab().save(QString::fromLocal8Bit(path));
    window->tabs()->PageControl2->setCurrentWidget(window->tabs()->PricingTab);
    QTest::qWait(50);
    // The second name comes from the first: "a.png" gives "a-pricing.png". The path must contain
    // ".png" in lower case, or both pictures go to the same file.
    window->grab().save(QString::fromLocal8Bit(path).replace(u".png"_s, u"-pricing.png"_s));
}

} // namespace
