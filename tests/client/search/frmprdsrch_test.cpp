// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/frmprdsrch.h"

#include "client/base/folders.h"
#include "client/base/memotext.h"
#include "client/search/criteria/criterialine.h"
#include "client/search/criteria/defaultsearch.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/search/form/productsearchtab.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/form/searchformrequests.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/searchhistorylist.h"
#include "client/services/picturecache.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/searchlistscodec.h"
#include "common/protocol/wordlistcodec.h"
#include "common/wireframe.h"
#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Encodes the request a fresh fill of the pick list sends: the kind of list, a category number,
// the prefix, then the fixed values 0 and 20. Requests that page through a list carry other values
// in those last two places, so the paging test encodes them itself.
QByteArray fill(int kind, const char *prefix, int category = 0)
{
    return EncodeWordListRequest({ kind, category, prefix, 0, 20 });
}

// The reply that pairs with fill(). The words go out in the order given, and several tests rely on
// that order because the form selects or pages by position.
QByteArray words(const QList<QByteArray> &list)
{
    return EncodeWordListReply(list);
}

// Blank entries are kept, so a box that begins with an empty choice compares as a list whose first
// item is "".
QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Sends one key press per character straight to the field, so neither focus nor a visible window
// is needed. sendEvent delivers synchronously: the field's key filter has already judged every
// character when this returns. The key code is 0, so a handler sees the character through the
// event's text alone.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

// For keys that act rather than type. Return carries the text "\r", as a real keyboard event does;
// other keys carry no text, so a filter that looks at the text does not take them for typing.
void pressKey(QWidget *field, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QCoreApplication::sendEvent(field, &press);
}

// The keyword box holds text, typed earlier, with the caret at its end, and the pick list
// offers one word, selected.
void keywordsTyped(TfrmPrdSrch &form, const QString &text, const QString &listed)
{
    // The text is written with tracking off so that it does not count as typing and ask for a word
    // list, which would reach the peer ahead of the scripted requests.
    form.TrackChanges = 0;
    form.EntKey->setPlainText(text);
    form.TrackChanges = 1;
    // textCursor() hands out a copy, so moving it changes nothing in the box until setTextCursor()
    // puts it back.
    QTextCursor cursor = form.EntKey->textCursor();
    cursor.movePosition(QTextCursor::End);
    form.EntKey->setTextCursor(cursor);
    // Kind 1 is the list the keyword box is filled from, so a pick now belongs to EntKey.
    form.CurrentKind = 1;
    form.KeyList->addItem(listed);
    form.KeyList->setCurrentRow(0);
}

// Lets the form's timers run for ms.
void runEvents(int ms)
{
    // Polls the event loop until the time has passed, in slices of at most 20 ms. A plain sleep
    // would not do, because timers and queued events would stay undelivered.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Drives a product search form built directly, without a session tab, against the scripted peer.
// The lists from the server are shared between forms and outlive them, so they are forgotten
// before and after each test; otherwise a test that scripts a SearchLists request could wait for
// one that does not come.
class ProductSearchForm : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ForgetSearchLists();
    }
    void TearDown() override
    {
        ForgetSearchLists();
        LoggedInPeerTest::TearDown();
    }
    // The requests of one code the peer read, as their payloads.
    QList<QByteArray> payloadsOf(quint16 code) const
    {
        // Collects matching frames in the order they were received. The size is checked before the
        // code is read from the front of the frame, so a frame shorter than a request header is
        // skipped instead of being read past its end.
        QList<QByteArray> payloads;
        for (const QByteArray &frame : peer.received())
            if (frame.size() >= WireFrame::kRequestHeaderSize
                && WireFrame::readUInt16(frame.constData()) == code)
                payloads << frame.mid(WireFrame::kRequestHeaderSize);
        return payloads;
    }
};

// Four key presses must end in one request, for "RED": upper case and without the star. Of the
// four words in the reply three begin with RED and become selected; ROSE shows that the selection
// goes by the prefix and does not take the whole reply.
TEST_F(ProductSearchForm, TypingAWildcardAsksOnceForTheTypedPrefix)
{
    peer.expectRequest(Command::WordList, fill(1, ""))
        .sendReply(words({ "APPLE", "BAG" }))
        .expectRequest(Command::WordList, fill(1, "RED"))
        .sendReply(words({ "RED", "RED WHITE", "REDWOOD", "ROSE" }))
        .expectSilence(900);
    connectToPeer();
    TfrmPrdSrch form(0);
    // Shortened so that the 400 ms of events below comfortably cover the pause after the last key.
    form.ChangeTimer->setInterval(100);
    ASSERT_TRUE(form.FillPickList(1, QString()));

    typeText(form.EntKey, QStringLiteral("red*"));
    EXPECT_EQ(form.EntKey->toPlainText(), QStringLiteral("red*"));
    runEvents(400);
    expectPeerDone();

    QList<QByteArray> red;
    // The opening fill with an empty prefix is a WordList request too, so the count takes just the
    // payloads that mention RED. A request sent too early for "R" or "RE" is caught by the peer's
    // script instead.
    for (const QByteArray &payload : payloadsOf(Command::WordList))
        if (payload.contains("RED"))
            red << payload;
    EXPECT_EQ(red, QList<QByteArray> { fill(1, "RED") });
    EXPECT_TRUE(form.WildcardPick);
    EXPECT_EQ(form.KeyList->selectionMode(), QAbstractItemView::MultiSelection);
    QStringList selected;
    for (const QListWidgetItem *item : form.KeyList->selectedItems())
        selected << item->text();
    // selectedItems() promises no particular order, so the texts are sorted before they are
    // compared.
    selected.sort();
    EXPECT_EQ(selected, (QStringList { "RED", "RED WHITE", "REDWOOD" }));
}

// A form closed while its pick list words are asked for (its tab closed meanwhile) is not
// touched when the answer comes: not by the list fill, nor by the timer's or the shown
// form's steps after it.
TEST_F(ProductSearchForm, AFormClosedWhileItsWordsAreAskedForIsNotTouched)
{
    // Both passes use one connection and one peer. The number of requests to wait for is therefore
    // taken relative to those already received: 1 in the first pass, 2 in the second.
    connectToPeer();
    for (const bool byTimer : { false, true }) {
        SCOPED_TRACE(byTimer ? "by the timer" : "by the list fill");
        // The answer is sent only once the form is gone, which happens once the peer has
        // the request: while the client waits for its reply.
        const qsizetype asked = peer.received().size() + 1;
        // No reply is queued here. The client keeps waiting until the watch timer below has
        // deleted the form and sends the answer itself.
        peer.expectRequest(Command::WordList, fill(0, ""));
        // Created on the heap because the timer deletes it in mid-call. The QPointer turns null at
        // that moment, which the check after the call relies on.
        QPointer<TfrmPrdSrch> form = new TfrmPrdSrch(0);
        QTimer watch;
        watch.setInterval(5);
        // This runs inside the client's wait for the reply, so the delete happens while a method
        // of the form is still on the call stack. That is the situation under test.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (peer.received().size() < asked)
                return;
            // Stopped before the delete so that the handler acts once. A stopped timer is also the
            // later proof that the deletion took place during the wait and not by some other
            // route.
            watch.stop();
            delete form.data();
            peer.sendReply(words({ "MUGS", "PENS" }));
        });
        watch.start();
        // Two ways into the same request: the shown form's timer step, and a direct fill, which
        // has to report failure because its form is gone.
        if (byTimer)
            form->ShowFormDoTimer();
        else
            EXPECT_FALSE(form->FillPickList(0, QString()));
        EXPECT_TRUE(form.isNull());
        EXPECT_FALSE(watch.isActive()) << "the form was not deleted while its request waited";
        expectPeerDone();
    }
}

// The counterpart of the keyword wildcard test. For kind 0 the star is still cut off and "PEN" is
// asked for, but although both words in the reply match, just the first is selected and the list
// stays in single selection.
TEST_F(ProductSearchForm, CategoryWildcardIsNoMultiSelection)
{
    peer.expectRequest(Command::WordList, fill(0, "PEN")).sendReply(words({ "PENCILS", "PENS" }));
    connectToPeer();
    TfrmPrdSrch form(0);
    ASSERT_TRUE(form.FillPickList(0, QStringLiteral("pen*")));
    expectPeerDone();
    EXPECT_FALSE(form.WildcardPick);
    EXPECT_EQ(form.KeyList->selectionMode(), QAbstractItemView::SingleSelection);
    ASSERT_EQ(form.KeyList->selectedItems().size(), 1);
    EXPECT_EQ(form.KeyList->selectedItems().first()->text(), QStringLiteral("PENCILS"));
    // Operator buttons serve only expressions.
    EXPECT_FALSE(form.AndBtn->isEnabled());
    EXPECT_FALSE(form.NotBtn->isEnabled());
}

// The second form must be filled from the lists the first one fetched. The script holds one
// SearchLists request followed by silence, so a second request would fail the test.
TEST_F(ProductSearchForm, SearchListsAreAskedOnceAndSharedByEveryForm)
{
    SearchLists lists;
    lists.origins = { "CN-China", "MX-Mexico" };
    lists.tradeshows = { { "ASI Orlando", 31 } };
    lists.compliance = { "CPSIA" };
    peer.expectRequest(Command::SearchLists)
        .sendReply(EncodeSearchListsReply(lists))
        .expectSilence(300);
    connectToPeer();

    TfrmPrdSrch first(0);
    ASSERT_TRUE(first.LoadSearchLists());
    TfrmPrdSrch second(0);
    ASSERT_TRUE(second.LoadSearchLists());
    expectPeerDone();
    EXPECT_EQ(payloadsOf(Command::SearchLists).size(), 1);

    // The reply names two countries, yet the box holds three entries: the form puts "US-United
    // States" in front itself. The other two boxes start with a blank choice, so the trade show
    // from the reply sits at index 1, with its number 31 as item data.
    for (const TfrmPrdSrch *form : { &first, &second }) {
        EXPECT_EQ(comboItems(form->EntMadeInCountry),
                  (QStringList { "US-United States", "CN-China", "MX-Mexico" }));
        EXPECT_EQ(comboItems(form->EntTradeshow), (QStringList { "", "ASI Orlando" }));
        EXPECT_EQ(form->EntTradeshow->itemData(1).toInt(), 31);
        EXPECT_EQ(comboItems(form->EntCompliance), (QStringList { "", "CPSIA" }));
    }
}

TEST_F(ProductSearchForm, EmptySearchListsReplyIsAskedAgainByTheNextForm)
{
    // A single zero byte is a valid reply without any entries. Loading succeeds and the boxes keep
    // their fixed first entries, but the result is not kept for sharing, so the script expects the
    // next form to ask again.
    peer.expectRequest(Command::SearchLists)
        .sendReply(QByteArray(1, '\0'))
        .expectRequest(Command::SearchLists)
        .sendReply(QByteArray(1, '\0'));
    connectToPeer();
    TfrmPrdSrch first(0);
    EXPECT_TRUE(first.LoadSearchLists());
    EXPECT_EQ(comboItems(first.EntMadeInCountry), QStringList { "US-United States" });
    EXPECT_EQ(comboItems(first.EntTradeshow), QStringList { "" });
    TfrmPrdSrch second(0);
    EXPECT_TRUE(second.LoadSearchLists());
    expectPeerDone();
}

// Differs from an empty reply: without a connection both calls report failure, and the country box
// stays completely empty, without even its fixed first entry.
TEST_F(ProductSearchForm, NoConnectionLoadsNoListsAndFillsNothing)
{
    refuseConnect();
    TfrmPrdSrch form(0);
    EXPECT_FALSE(form.LoadSearchLists());
    EXPECT_FALSE(form.FillPickList(0, QString()));
    EXPECT_EQ(form.EntMadeInCountry->count(), 0);
}

// Each option follows the field it refines: rush the production time, own ratings the rating,
// assorted colors the color text. Each is checked in both directions, since enabling alone would
// not show that emptying the field switches the option off again. IncludeRush is checked even
// while it is disabled.
TEST_F(ProductSearchForm, EnablingRulesFollowTheirFields)
{
    TfrmPrdSrch form(0);
    EXPECT_FALSE(form.IncludeRush->isEnabled());
    EXPECT_TRUE(form.IncludeRush->isChecked());
    EXPECT_FALSE(form.UseMyRatingsOnly->isEnabled());
    EXPECT_FALSE(form.AssortedColors->isEnabled());

    form.EntPrdTm->setText(QStringLiteral("5"));
    EXPECT_TRUE(form.IncludeRush->isEnabled());
    form.EntPrdTm->clear();
    EXPECT_FALSE(form.IncludeRush->isEnabled());

    form.EntRating->setCurrentIndex(2);
    EXPECT_TRUE(form.UseMyRatingsOnly->isEnabled());
    form.EntRating->setCurrentIndex(0);
    EXPECT_FALSE(form.UseMyRatingsOnly->isEnabled());

    form.TrackChanges = 0; // no list request for the program's own write
    form.EntClr->setPlainText(QStringLiteral("red"));
    EXPECT_TRUE(form.AssortedColors->isEnabled());
    form.EntClr->clear();
    EXPECT_FALSE(form.AssortedColors->isEnabled());
}

// The state is filled with values a cleared form does not have, across texts, numbers, check boxes
// and radio buttons, so that a field forgotten by ClearCriteria shows up as a difference.
TEST_F(ProductSearchForm, ClearCriteriaGivesTheClearedForm)
{
    TfrmPrdSrch form(0);
    SearchFormState filled;
    filled.CategoryNumber = 12;
    filled.EntCat = QStringLiteral("Pens");
    filled.EntKey = QStringLiteral("red AND mug");
    filled.EntThm = QStringLiteral("flag");
    filled.EntClr = QStringLiteral("red");
    filled.AssortedColors = true;
    filled.EntLowP = QStringLiteral("1.00");
    filled.EntQty = QStringLiteral("250");
    filled.PriceTypeCat = false;
    filled.PriceTypeNet = true;
    filled.EntPriceCode = QStringLiteral("C");
    filled.EntDecorationMethod = QStringLiteral("Embroidery");
    filled.EntPrdTm = QStringLiteral("5");
    filled.IncludeRush = false;
    filled.EntRating = 3;
    filled.UseMyRatingsOnly = true;
    filled.EntRegion = QStringLiteral("Midwest");
    filled.GroupAll = false;
    filled.GroupSel = true;
    filled.PrefGroupSelection = QStringLiteral("E,1");
    filled.AddSuppFld = QStringLiteral("Acme");
    filled.SuppListFld = { QStringLiteral("60123") };
    filled.SupplierLookupType = 3;
    filled.OtherOptions[0] = filled.OtherOptions[18] = true;
    form.TrackChanges = 0;
    form.writeState(filled);
    form.TrackChanges = 1;
    // Proves that the values really arrived in the fields. Without this check a writeState that
    // skipped a field would make the clearing below look right.
    EXPECT_EQ(form.readState(), filled);

    form.ClearCriteria();
    // A default-constructed SearchFormState is the definition of a cleared form. A new field in
    // the state needs a default that matches what its cleared control reads back.
    EXPECT_EQ(form.readState(), SearchFormState {});
    EXPECT_EQ(form.CategoryNumber, 0);
    EXPECT_TRUE(form.PrefGroupSelection.isEmpty());
    EXPECT_FALSE(form.AssortedColors->isEnabled());
    EXPECT_TRUE(form.KeyNormalMode->isChecked());
    // Clearing must leave tracking switched on; left at 0, the user's next typing would no longer
    // refresh the pick list.
    EXPECT_EQ(form.TrackChanges, 1);
}

// Each mode has its own keyword fields, and just those of the chosen mode are shown. Leaving a
// mode has to empty its fields, because text left in a hidden field would be a criterion the user
// cannot see.
TEST_F(ProductSearchForm, SwitchingTheKeywordModeDropsTheKeywordsOfTheModeLeft)
{
    TfrmPrdSrch form(0);
    form.TrackChanges = 0;
    form.EntKey->setPlainText(QStringLiteral("mug"));
    form.KeyBasicMode->click();
    EXPECT_TRUE(form.EntKey->toPlainText().isEmpty());
    // The form is not shown in this test, so isVisible() would be false for every field.
    // isHidden() tells whether the field itself was hidden.
    EXPECT_TRUE(form.EntKey->isHidden());
    EXPECT_FALSE(form.EntKeyAll->isHidden());

    form.EntKeyAll->setText(QStringLiteral("red mug"));
    form.KeyNormalMode->click();
    EXPECT_TRUE(form.EntKeyAll->text().isEmpty());
    EXPECT_FALSE(form.EntKey->isHidden());
    EXPECT_TRUE(form.EntKeyAll->isHidden());
}

TEST_F(ProductSearchForm, KeyFiltersOfThePlainFields)
{
    TfrmPrdSrch form(0);
    // The number fields take every key: one dropped would make the digits after it another
    // number. Their rule judges them when they are left (below).
    typeText(form.EntLowP, QStringLiteral("12,50"));
    EXPECT_EQ(form.EntLowP->text(), QStringLiteral("12,50"));
    typeText(form.EntQty, QStringLiteral("2.5"));
    EXPECT_EQ(form.EntQty->text(), QStringLiteral("2.5"));
    // This field does filter its keys: the digit is dropped and the letter is raised to upper
    // case, so "1c" leaves "C".
    typeText(form.EntPriceCode->lineEdit(), QStringLiteral("1c"));
    EXPECT_EQ(form.EntPriceCode->currentText(), QStringLiteral("C"));

    // Enter with the whole text selected moves on and keeps the text.
    form.EntItemNum->setText(QStringLiteral("AC-1001"));
    form.EntItemNum->selectAll();
    // A line edit with everything selected loses its text to the next character typed, and Return
    // brings the character "\r" with it. The form has to treat it as a move to the next field
    // instead.
    pressKey(form.EntItemNum, Qt::Key_Return);
    EXPECT_EQ(form.EntItemNum->text(), QStringLiteral("AC-1001"));
    // Any other key over the whole text replaces it.
    form.EntQty->selectAll();
    typeText(form.EntQty, QStringLiteral("7"));
    EXPECT_EQ(form.EntQty->text(), QStringLiteral("7"));
}

// The price range, the quantity, the production time and the radius are read whole when left;
// a stored range that is no number is refused when the search starts (criteriachecks_test).
TEST_F(ProductSearchForm, NumberFieldsAreReadWhole)
{
    TfrmPrdSrch form(0);
    // Prices are judged as amounts, while quantity, production time and radius are judged as
    // counts. The shared helper runs the same field cases on each of them.
    for (QLineEdit *price : { form.EntLowP, form.EntHiP })
        ExpectNumberField(price, DecimalValidator::Kind::Amount);
    for (QLineEdit *count : { form.EntQty, form.EntPrdTm, form.EntZipRadius })
        ExpectNumberField(count, DecimalValidator::Kind::Count);
}

// A stored price range (a saved or shared search) is loaded whole, past the fields' typing
// limit, and read back as the number it shows, or as stored when it is none, so the search's
// check judges it (criteriachecks_test).
TEST_F(ProductSearchForm, StoredPricesAreShownAndReadWhole)
{
    // One form serves all the cases, so each case also shows that a loaded price replaces the one
    // before it completely.
    TfrmPrdSrch form(0);
    for (const StoredDecimalCase &c : kStoredDecimalCases) {
        SCOPED_TRACE(c.name);
        // Starts from what the form holds, so that nothing but the two prices changes from case to
        // case.
        SearchFormState state = form.values();
        state.EntLowP = c.stored;
        state.EntHiP = c.stored;
        form.setValues(state);
        EXPECT_EQ(form.EntLowP->text(), c.stored);
        EXPECT_EQ(form.EntHiP->text(), c.stored);
        const SearchFormState read = form.values();
        // A null saved text in the case table means that the stored text must come back unchanged;
        // otherwise saved is the text expected from reading the field.
        const QString expected = c.saved.isNull() ? c.stored : c.saved;
        EXPECT_EQ(read.EntLowP, expected);
        EXPECT_EQ(read.EntHiP, expected);
    }
}

// A quick search has a word but no category number. The server answers 0 for "pen", meaning no
// such category, so the form tries the plural "pens", gets 12, and puts the spelling that worked
// into the field. The search itself is just marked as pending here.
TEST_F(ProductSearchForm, QuickSearchPresetAsksForTheSearch)
{
    peer.expectRequest(Command::CategoryNumber, WireFrame::textPayload("pen"))
        .sendReply(Int32Bytes(0))
        .expectRequest(Command::CategoryNumber, WireFrame::textPayload("pens"))
        .sendReply(Int32Bytes(12));
    connectToPeer();
    TfrmPrdSrch form(0);
    form.PresetCriteria(23, QStringLiteral("pen"), 0);
    expectPeerDone();
    EXPECT_EQ(form.EntCat->text(), QStringLiteral("pens"));
    EXPECT_EQ(form.CategoryNumber, 12);
    EXPECT_EQ(form.AutoSearchPending, 1);
    EXPECT_EQ(form.TrackChanges, 1);

    // A blank word must not leave a search pending, and tracking has to be back on even when the
    // preset ends early.
    TfrmPrdSrch empty(0);
    empty.PresetCriteria(23, QStringLiteral(" "), 0);
    EXPECT_EQ(empty.AutoSearchPending, 0);
    EXPECT_EQ(empty.TrackChanges, 1);
}

TEST_F(ProductSearchForm, UnknownCategoryOnExitWarnsAndEmptiesTheField)
{
    peer.expectRequest(Command::CategoryNumber, WireFrame::textPayload("Zzz"))
        .sendReply(Int32Bytes(0));
    connectToPeer();
    TfrmPrdSrch form(0);
    form.TrackChanges = 0;
    // The blanks around the word are deliberate: the request in the script has "Zzz" without them,
    // so the text must be trimmed before it is asked for.
    form.EntCat->setText(QStringLiteral(" Zzz "));
    form.TrackChanges = 1;
    form.CurrentKind = 0;
    form.EntCatExit();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { "warning|Category does not exist" });
    EXPECT_TRUE(form.EntCat->text().isEmpty());
    EXPECT_EQ(form.CategoryNumber, 0);

    // An empty category is accepted without asking.
    prompts.shown.clear();
    // The script held a single request and has been used up. The field is empty after the refusal,
    // so leaving it again must bring neither a lookup nor a warning.
    form.EntCatExit();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Leaving the category by clicking a button must not ask the server inside the press: the
// release would reach the button before its press and the click would be lost. The exit waits
// for the click, and Start Search settles it before anything else: a refused category stops
// the search.
TEST_F(ProductSearchForm, ACategoryLeftByAClickIsCheckedAfterTheClickBeforeTheSearch)
{
    // One CategoryNumber request is scripted for the whole test. Both the delayed exit and the
    // Start Search click want the category settled, and whichever comes second must find it done.
    peer.expectRequest(Command::CategoryNumber, WireFrame::textPayload("Zzz"))
        .sendReply(Int32Bytes(0));
    connectToPeer();
    // The hook stands in for the search, so the counter shows whether the click got as far as
    // starting one.
    int searches = 0;
    searchFormHooks().runSearch = [&searches](TfrmPrdSrch &) { ++searches; };
    TfrmPrdSrch form(0);
    form.show();
    form.activateWindow();
    // Focus moves between the fields of an active window, so without this wait the setFocus calls
    // below might not cause a focus change.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.Resizing; })); // the first layout settles
    form.TrackChanges = 0; // entering the field quietly: no pick list
    form.EntCat->setText(QStringLiteral("Zzz"));
    form.CurrentKind = 0;
    form.EntCat->setFocus();
    ASSERT_TRUE(form.EntCat->hasFocus());
    form.TrackChanges = 1;

    // The mouse reason makes this the focus change that pressing the button would cause. Focus
    // left for the mouse is what puts the category check off.
    form.SrchBtn->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(prompts.shown.isEmpty()) << "nothing asked while the button is pressed";
    EXPECT_EQ(form.EntCat->text(), QStringLiteral("Zzz"));

    form.SrchBtnClick();
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { "warning|Category does not exist" });
    EXPECT_EQ(searches, 0);
    // Settled once: the put-off exit does not ask again.
    QTest::qWait(30);
    EXPECT_EQ(boxes().size(), 1);
    // The hook refers to a counter on this test's stack, so it has to be removed before the
    // counter goes.
    searchFormHooks().runSearch = nullptr;
}

// Filling the list for "pe" selects its first match, PENCILS. On exit that selected word replaces
// the typed part, and the number is asked for PENCILS, not for "pe". In the unknown category test
// the list is empty, so there the typed text itself is looked up.
TEST_F(ProductSearchForm, LeavingTheCategoryTakesTheSelectedWord)
{
    peer.expectRequest(Command::WordList, fill(0, "PE"))
        .sendReply(words({ "PENCILS", "PENS" }))
        .expectRequest(Command::CategoryNumber, WireFrame::textPayload("PENCILS"))
        .sendReply(Int32Bytes(5));
    connectToPeer();
    TfrmPrdSrch form(0);
    form.TrackChanges = 0;
    form.EntCat->setText(QStringLiteral("pe"));
    form.TrackChanges = 1;
    ASSERT_TRUE(form.FillPickList(0, form.EntCat->text()));
    form.EntCatExit();
    expectPeerDone();
    EXPECT_EQ(form.EntCat->text(), QStringLiteral("PENCILS"));
    EXPECT_EQ(form.CategoryNumber, 5);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ProductSearchForm, PickThatWouldPassTheKeywordLimitLeavesTheBox)
{
    peer.expectSilence(200);
    connectToPeer();
    TfrmPrdSrch form(0);
    // Five characters a hundred times make 500. Where the text ends in a word, a pick first asks
    // the server whether that word is known; ending in an operator avoids that, so the silent peer
    // shows that the refusal is the form's own decision.
    const QString full = QStringLiteral("a OR ").repeated(100); // the limit, no term at the end
    form.TrackChanges = 0;
    form.EntKey->setPlainText(full);
    form.TrackChanges = 1;
    QTextCursor cursor = form.EntKey->textCursor();
    cursor.movePosition(QTextCursor::End);
    form.EntKey->setTextCursor(cursor);
    form.CurrentKind = 1;
    form.KeyList->addItem(QStringLiteral("MUGS"));
    form.KeyList->setCurrentRow(0);

    form.TakePickListWord(true);
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { "warning|Maximum length reached" });
    EXPECT_EQ(form.EntKey->toPlainText(), full);
}

// The server confirms "mug" as a known word, so Enter leaves it alone although MUGS is selected in
// the list. Taking the pick explicitly after the same word adds it instead; see the test that
// expects "mug OR CUP".
TEST_F(ProductSearchForm, EnterOnACompleteKeywordJustMovesOn)
{
    peer.expectRequest(Command::KnownWord, EncodeKnownWordRequest({ 1, 0, "mug" }))
        .sendReply(QByteArray(1, '\1'))
        .expectSilence(200);
    connectToPeer();
    TfrmPrdSrch form(0);
    keywordsTyped(form, QStringLiteral("mug"), QStringLiteral("MUGS"));

    pressKey(form.EntKey, Qt::Key_Return);
    expectPeerDone();
    EXPECT_EQ(form.EntKey->toPlainText(), QStringLiteral("mug"));
}

// The check asks for one word, starting at the typed text in upper case, and compares the answer
// with that text. "MID" gets Midwest, which begins with it, so the field takes the server's
// spelling. "NORTH POLE" gets Northeast, which does not, so the entry is refused.
TEST_F(ProductSearchForm, RegionCheckTakesTheServersSpellingOrSaysItIsNotValid)
{
    peer.expectRequest(Command::WordList, EncodeWordListRequest({ 14, 0, "MID", 0, 1 }))
        .sendReply(words({ "Midwest" }))
        .expectRequest(Command::WordList, EncodeWordListRequest({ 14, 0, "NORTH POLE", 0, 1 }))
        .sendReply(words({ "Northeast" }));
    connectToPeer();
    TfrmPrdSrch form(0);
    const QString name = QStringLiteral("geographic region");
    form.TrackChanges = 0; // typed earlier: no list refresh pending
    form.EntRegion->setText(QStringLiteral("mid"));
    EXPECT_TRUE(form.ValidatePickWord(14, form.EntRegion, name));
    EXPECT_EQ(form.EntRegion->text(), QStringLiteral("Midwest"));
    EXPECT_TRUE(prompts.shown.isEmpty());

    form.TrackChanges = 0;
    form.EntRegion->setText(QStringLiteral("North Pole"));
    EXPECT_FALSE(form.ValidatePickWord(14, form.EntRegion, name));
    // Unlike an unknown category, a refused region stays in its field so that the user can correct
    // it.
    EXPECT_EQ(form.EntRegion->text(), QStringLiteral("North Pole"));
    expectPeerDone();
    ASSERT_EQ(boxes(), QStringList { "information|Oops" });
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("The geographic region you entered is not valid.  Please choose a "
                             "geographic region from the list or empty the field."));
}

TEST_F(ProductSearchForm, DownOnTheLastOfTwentyWordsFetchesOneMore)
{
    QList<QByteArray> twenty;
    // Builds W10 to W29. The numbers have two digits throughout, so alphabetical and numerical
    // order agree, and row 19 holds W29.
    for (int i = 0; i < 20; ++i)
        twenty << QByteArray("W") + QByteArray::number(10 + i);
    peer.expectRequest(Command::WordList, fill(0, ""))
        .sendReply(words(twenty))
        .expectRequest(Command::WordList, EncodeWordListRequest({ 0, 0, "W29", 1, 1 }))
        .sendReply(words({ "W30" }))
        .expectRequest(Command::WordList, EncodeWordListRequest({ 0, 0, "W11", -1, 19 }))
        .sendReply(words({ "W10" }));
    connectToPeer();
    TfrmPrdSrch form(0);
    ASSERT_TRUE(form.FillPickList(0, QString()));
    form.show();
    form.TrackChanges = 0; // the focus the shown window gets asks for no list

    form.KeyList->setCurrentRow(18);
    pressKey(form.KeyList, Qt::Key_Down); // an ordinary move inside the list
    EXPECT_EQ(form.KeyList->currentRow(), 19);
    // The current row is already the last one, so this press goes to the server: one word after
    // W29. W30 is added at the end and W11 becomes the first, which keeps the list at twenty.
    pressKey(form.KeyList, Qt::Key_Down);
    EXPECT_EQ(form.pickWords().first(), QStringLiteral("W11"));
    EXPECT_EQ(form.pickWords().last(), QStringLiteral("W30"));
    EXPECT_EQ(form.pickWords().size(), 20);

    // Paging up asks for 19 words before W11, one fewer than the list holds. The reply has just
    // W10, so the list moves by the one word it got and ends at W29 again.
    form.LgUpBtn->click();
    expectPeerDone();
    EXPECT_EQ(form.pickWords().first(), QStringLiteral("W10"));
    EXPECT_EQ(form.pickWords().last(), QStringLiteral("W29"));
}

TEST_F(ProductSearchForm, PersonalIdListNeverMovesThroughTheServer)
{
    peer.expectSilence(300);
    connectToPeer();
    TfrmPrdSrch form(0);
    // The form has to be on screen for the next checks to mean anything, because a button of a
    // hidden form is reported as not visible whatever its own setting.
    form.show();
    form.TrackChanges = 0;
    EXPECT_TRUE(form.FillPickList(17, QString()));
    EXPECT_FALSE(form.LgUpBtn->isVisible());
    EXPECT_FALSE(form.DnBtn->isVisible());
    form.KeyList->addItems({ QStringLiteral("A1"), QStringLiteral("B2") });
    // Row 1 is the last of the two. In a list filled from the server, Down at this place would ask
    // for more words; here the peer must hear nothing.
    form.KeyList->setCurrentRow(1);
    pressKey(form.KeyList, Qt::Key_Down);
    pressKey(form.KeyList, Qt::Key_PageDown);
    expectPeerDone();
}

TEST_F(ProductSearchForm, WordChangeSendsTheChangeAndShowsTheRefusal)
{
    // The script starts with the first change that may be sent. Were one of the two changes
    // refused beforehand to reach the server, it would arrive in place of this request and fail
    // the test.
    peer.expectRequest(Command::WordChange, EncodeWordChangeRequest({ 'K', 0, "MUG", "MUGS" }))
        .sendReply(EncodeWordChangeReply({ true, {} }))
        .expectRequest(Command::WordChange, EncodeWordChangeRequest({ 'C', 0, "RED", "*" }))
        .sendReply(EncodeWordChangeReply({ false, "Your account may not change word lists." }));
    connectToPeer();
    TfrmPrdSrch form(0);
    // Refused by the client's own checks, without asking.
    EXPECT_FALSE(form.ChangePickWord('K', 0, QStringLiteral("MUG"), QStringLiteral("mug")));
    // An empty new word is refused just like "mug" for MUG above, which changes nothing but the
    // case.
    EXPECT_FALSE(form.ChangePickWord('K', 0, QStringLiteral("MUG"), QString()));
    EXPECT_EQ(boxes(), QStringList(2, QStringLiteral("warning|Change not saved")));

    EXPECT_TRUE(form.ChangePickWord('K', 0, QStringLiteral("MUG"), QStringLiteral("MUGS")));
    EXPECT_FALSE(form.ChangePickWord('C', 0, QStringLiteral("RED"), QStringLiteral("*")));
    expectPeerDone();
    // Two boxes come from the form's own checks and the third from the server's refusal. The
    // accepted change adds none.
    ASSERT_EQ(prompts.shown.size(), 3);
    EXPECT_EQ(prompts.shown[2].text, QStringLiteral("Your account may not change word lists."));
}

TEST_F(ProductSearchForm, KeywordChangeIsOfferedOnlyToEntitledAccounts)
{
    // A single request is expected: the second answer, "*". The first answer, "xmas", must be
    // stopped by the form because it differs from XMAS in case alone.
    peer.expectRequest(Command::WordChange, EncodeWordChangeRequest({ 'T', 0, "XMAS", "*" }))
        .sendReply(EncodeWordChangeReply({ true, {} }));
    connectToPeer();
    QStringList asked;
    QList<std::optional<QString>> answers { QStringLiteral("xmas"), QStringLiteral("*") };
    searchFormHooks().inputText
        = [&](QWidget *, const QString &caption, const QString &, const QString &text) {
              // Records the text the box opens with, not the answer, so the second entry shows
              // that the refused "xmas" was offered for correction.
              asked << caption + u'|' + text;
              // Once the prepared answers are used up the box counts as cancelled, which keeps a
              // form that goes on asking from looping forever.
              return answers.isEmpty() ? std::nullopt : answers.takeFirst();
          };
    TfrmPrdSrch form(0);
    form.CurrentKind = 5;
    form.KeyList->addItem(QStringLiteral("XMAS"));
    form.KeyList->setCurrentRow(0);

    // With this subtype the change key does nothing, not even open the box. Subtype 9 below is the
    // one that may change words.
    Settings.Subtype = 7;
    form.KeywordChangeKey();
    EXPECT_TRUE(asked.isEmpty());

    // The category list is never changed, whoever asks.
    Settings.Subtype = 9;
    form.CurrentKind = 0;
    form.KeywordChangeKey();
    EXPECT_TRUE(asked.isEmpty());

    // The box comes back after a refused answer with that answer, until the change is saved.
    form.CurrentKind = 5;
    form.KeywordChangeKey();
    expectPeerDone();
    EXPECT_EQ(asked, (QStringList { "Keyword Change|XMAS", "Keyword Change|xmas" }));
    EXPECT_EQ(boxes(), QStringList { "warning|Change not saved" });
    searchFormHooks().inputText = nullptr;
}

// The tab is removed, not turned into a blank: "RED\tMUG" is asked for as REDMUG and "mid\twest"
// as MIDWEST. Both routes by which typed text becomes a request are covered, the known word check
// and the list fill.
TEST_F(ProductSearchForm, TabsInTypedWordsNeverReachThePayload)
{
    peer.expectRequest(Command::KnownWord, EncodeKnownWordRequest({ 1, 0, "REDMUG" }))
        .sendReply(QByteArray(1, '\1'))
        .expectRequest(Command::WordList, fill(14, "MIDWEST"))
        .sendReply(words({ "MIDWEST" }));
    connectToPeer();
    TfrmPrdSrch form(0);
    EXPECT_TRUE(form.IsKnownPickWord(1, QStringLiteral("RED\tMUG")));
    EXPECT_TRUE(form.FillPickList(14, QStringLiteral("mid\twest")));
    expectPeerDone();
}

// The pick first asks whether the word at the caret is complete. As "mug" is known, CUP is joined
// to it with OR instead of replacing it. The list is then filled again for the new last word,
// hence the second request in the script.
TEST_F(ProductSearchForm, PickedKeywordAfterACompleteWordIsAddedWithOr)
{
    peer.expectRequest(Command::KnownWord, EncodeKnownWordRequest({ 1, 0, "mug" }))
        .sendReply(QByteArray(1, '\1'))
        .expectRequest(Command::WordList, fill(1, "CUP"))
        .sendReply(words({ "CUP" }));
    connectToPeer();
    TfrmPrdSrch form(0);
    keywordsTyped(form, QStringLiteral("mug"), QStringLiteral("CUP"));

    form.TakePickListWord(true);
    expectPeerDone();
    EXPECT_EQ(form.EntKey->toPlainText(), QStringLiteral("mug OR CUP"));
}

// Every criteria text goes to the server and into the search history: the word fields take
// the shared table, and the number fields leave out what they cannot carry as well.
TEST_F(ProductSearchForm, CriteriaFieldsKeepToWhatTheHistoryCarries)
{
    TfrmPrdSrch form(0);
    for (QLineEdit *field :
         { form.EntCat, form.EntKeyAll, form.EntKeyAny, form.EntKeyPhrase, form.EntKeyExclude,
           form.EntItemNum, form.EntItemName, form.EntTPC, form.EntDecorationMethod->lineEdit(),
           form.EntMadeInCountry->lineEdit(), form.EntCompliance->lineEdit(), form.EntZipCode,
           form.EntRegion, form.AddSuppFld })
        ExpectWin1252Field(field);
    for (QPlainTextEdit *memo : { form.EntKey, form.EntThm, form.EntClr })
        ExpectWin1252Field(memo);
    for (QLineEdit *field :
         { form.EntLowP, form.EntHiP, form.EntQty, form.EntPrdTm, form.EntZipRadius }) {
        SCOPED_TRACE(field->objectName().toStdString());
        // The snowman has no place in Windows-1252, while the digit before it is fine. The paste
        // must keep the 5, drop the snowman, and name the dropped character in the notice.
        QGuiApplication::clipboard()->setText(QStringLiteral("5\u2603"));
        field->paste();
        EXPECT_EQ(field->text(), QStringLiteral("5"));
        EXPECT_TRUE(ShownUncarriedNotice(field).contains(u'\u2603'));
    }
}

// A tab strip that activates the slot of every new current tab, as the main window's does.
class SearchTabStrip : public SessionTabStrip
{
public:
    // The new tab goes to the end, and its index is returned so that the caller can make it
    // current.
    int addSessionTab(const QString &, int, int slot) override
    {
        slots << slot;
        return slots.size() - 1;
    }
    void removeSessionTab(int index) override { slots.removeAt(index); }
    int sessionTabCount() const override { return slots.size(); }
    // An index outside the tabs yields -1 instead of failing, so callers may ask before a tab
    // exists. setCurrentSessionTab, in contrast, needs a valid index.
    int sessionTabSlot(int index) const override { return slots.value(index, -1); }
    int currentSessionTab() const override { return current; }
    void setCurrentSessionTab(int index) override
    {
        // Set before the session is activated, so that code run by the activation already sees the
        // new tab as the current one.
        current = index;
        ActivateSession(slots[index]);
    }
    void setSessionTabCaption(int, const QString &caption) override { captions << caption; }
    void setSessionTabImage(int, int) override { }
    void ShowMdiChild(QWidget *form) override
    {
        active = form;
        // The bindings of the window shown before are dropped first, so afterwards the commands
        // belong to the new window, or to none when the widget is no SessionWindow. The counter
        // lets a test tell a form that was shown from one that was merely created.
        commands.reset();
        if (auto *window = dynamic_cast<SessionWindow *>(form)) {
            window->BindMainActions(commands);
            ++binds;
        }
    }
    QWidget *activeSessionWindow() const override { return active; }
    QWidget *homePage() override { return &home; }

    // Starts with one tab for slot 0, which stands for the home page, so the first search tab gets
    // index 1.
    QList<int> slots { 0 };
    int current = 0;
    QStringList captions;
    // Turns null by itself when the window is deleted, so it cannot point at a form whose tab has
    // been closed.
    QPointer<QWidget> active;
    QWidget home;
    FakeCommandBinder commands;
    int binds = 0;
};

// Runs the form the way the program does: opened by OpenSessionTab into a session slot and shown
// through the tab strip. The hooks for loading the default search and for running a search are
// replaced by counters, so a test sees that they were reached without their effects. A test of the
// real search sets runSearch back to null first.
class ProductSearchTab : public ProductSearchForm
{
protected:
    void SetUp() override
    {
        ProductSearchForm::SetUp();
        SetSessionTabStrip(&strip);
        RegisterHomeSession();
        RegisterProductSearchTab();
        searchFormHooks().loadDefaultSearch = [this](TfrmPrdSrch &) { ++defaultLoads; };
        searchFormHooks().runSearch = [this](TfrmPrdSrch &) { ++searches; };
    }
    void TearDown() override
    {
        // The tabs are closed while the strip, the hooks and the tab's registration are still in
        // place, because closing may use them. The short run of events then lets through what the
        // closing queued, before all of that is taken away.
        CloseAllSessions();
        runEvents(10);
        UnregisterProductSearchTab();
        searchFormHooks() = SearchFormHooks {};
        SetSessionTabStrip(nullptr);
        ProductSearchForm::TearDown();
    }
    TfrmPrdSrch *openedForm()
    {
        // Gives null both when the slot has no form and when it holds a form of another class, so
        // callers check the result before using it.
        return qobject_cast<TfrmPrdSrch *>(Sessions[CurSession].SearchForm.data());
    }
    // A tab opened on a server that answers its lists and then one search, with hits.
    TfrmPrdSrch *openAnsweringOneSearch(const QList<SearchReplyEntry> &hits)
    {
        // The search request is accepted whatever its payload, because its encoding is not the
        // subject here. The reply to it carries the hits. Null is returned when the tab could not
        // be opened.
        peer.expectRequest(Command::SearchLists)
            .sendReply(EncodeSearchListsReply({}))
            .expectAnyRequest()
            .sendReply(EncodeProductSearchReply(1, {}, "mug", hits));
        connectToPeer();
        return OpenSessionTab(stProductSearch, {}) ? openedForm() : nullptr;
    }

    SearchTabStrip strip;
    int defaultLoads = 0;
    int searches = 0;
};

TEST_F(ProductSearchTab, OpeningATabBuildsAndShowsTheFormWithItsLine)
{
    SearchFormState mugs;
    mugs.EntCat = QStringLiteral("Mugs");
    mugs.CategoryNumber = 7;
    const QByteArray line = BuildCriteriaLine(mugs, QStringLiteral("Mugs"));
    // The script fixes the order of the work: shared lists while the tab opens, then, at the first
    // activation, the category list and the advertisement. The fill carries 7, the category number
    // from the criteria line. The advertisement id 0 still leads to a request for its picture,
    // which gets an empty reply.
    peer.expectRequest(Command::SearchLists)
        .sendReply(EncodeSearchListsReply({}))
        .expectRequest(Command::WordList, fill(0, "MUGS", 7))
        .sendReply(words({ "MUGS" }))
        .expectRequest(Command::AdPictureId, Int32Bytes(0))
        .sendReply(Int32Bytes(0))
        .expectRequest(Command::PictureFile, Int32Bytes(0))
        .sendReply({});
    connectToPeer();

    ASSERT_TRUE(OpenSessionTab(stProductSearch, line));
    TfrmPrdSrch *form = openedForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(strip.active, form);
    EXPECT_EQ(strip.binds, 1);
    EXPECT_EQ(strip.commands.boundTo(MainCommand::PageHelp), form);
    // The default search is loaded even though the tab was opened with a line of its own. The
    // category check below shows that the line has the last word.
    EXPECT_EQ(defaultLoads, 1);
    EXPECT_TRUE(strip.captions.contains(QStringLiteral("New Product Search")));
    EXPECT_EQ(form->EntCat->text(), QStringLiteral("Mugs"));
    EXPECT_EQ(form->Preparing, 1);

    // The first activation shows the category list once the window is on screen.
    form->FormActivate();
    runEvents(100);
    expectPeerDone();
    EXPECT_EQ(form->Preparing, 0);
    EXPECT_EQ(form->pickWords(), QStringList { "MUGS" });
    // Criteria that come with the tab are just shown. It takes a preset, as in the next test, for
    // the search to start by itself.
    EXPECT_EQ(searches, 0);
}

TEST_F(ProductSearchTab, PresetStartsTheSearchAtTheFirstActivation)
{
    peer.expectRequest(Command::SearchLists)
        .sendReply(EncodeSearchListsReply({}))
        .expectSilence(200);
    connectToPeer();
    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    TfrmPrdSrch *form = openedForm();
    ASSERT_NE(form, nullptr);
    // The category number is given along with the name, so no lookup is needed. The silence in the
    // script also shows that the activation starts the search instead of filling the category
    // list.
    form->PresetCriteria(0, QStringLiteral("Pens"), 12);
    EXPECT_EQ(form->EntCat->text(), QStringLiteral("Pens"));

    form->FormActivate();
    runEvents(100);
    expectPeerDone();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(form->AutoSearchPending, 0);
    EXPECT_EQ(form->Preparing, 0);
}

// The first activation shows the advertisement of position 0 beside the buttons; a click
// asks for what it leads to.
TEST_F(ProductSearchTab, FirstActivationShowsTheAdvertisement)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    SetDataLocationOverride(data.filePath(QStringLiteral("share")));
    // The guard puts the data location back even when one of the ASSERT lines ends the test early.
    // It is declared after the temporary folder and so runs before that folder is deleted.
    const auto restore = qScopeGuard([] { SetDataLocationOverride(std::nullopt); });
    ASSERT_TRUE(QDir().mkpath(PictureCacheFolder()));
    // The number 31 runs through the script: the server names it for position 0, the picture is
    // fetched under it, and the click asks for its details. The empty reply to that last request
    // is what brings up the box checked at the end.
    peer.expectRequest(Command::SearchLists)
        .sendReply(EncodeSearchListsReply({}))
        .expectRequest(Command::WordList, fill(0, ""))
        .sendReply(words({ "BAGS" }))
        .expectRequest(Command::AdPictureId, Int32Bytes(0))
        .sendReply(Int32Bytes(31))
        .expectRequest(Command::PictureFile, Int32Bytes(31))
        .sendReply(FileReplyBytes(JpegBytes(240, 120)))
        .expectRequest(Command::AdDetails, Int32Bytes(31))
        .sendReply({});
    connectToPeer();
    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    TfrmPrdSrch *form = openedForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->AdPic->isHidden());

    form->FormActivate();
    // Preparing returns to 0 once the work of the first activation is done, advertisement
    // included, so the picture can be checked from here on.
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->Preparing == 0; }, 3000));
    EXPECT_FALSE(form->AdPic->isHidden());
    EXPECT_EQ(form->AdPic->bitmap().size(), QSize(240, 120));
    EXPECT_EQ(form->AdPictureId, 31);
    EXPECT_EQ(form->AdPending, 0);

    QTest::mouseClick(form->AdPic, Qt::LeftButton);
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { "information|Ad Information Not Available" });
}

// The home page shows the new tab's form, then presets it; the category lookups of a quick
// search wait for the server while the form's first activation is due, and the search still
// starts by itself once the preset is written.
TEST_F(ProductSearchTab, QuickSearchStartsTheSearchOnceThePresetIsWritten)
{
    // Each lookup is held back for 30 ms, so the activation requested just before the preset comes
    // due while the category is still unknown. Started then, the search would run without its
    // category. The silence at the end shows that no word list is asked for on the way either.
    peer.expectRequest(Command::SearchLists)
        .sendReply(EncodeSearchListsReply({}))
        .expectRequest(Command::CategoryNumber, WireFrame::textPayload("mug"))
        .wait(30)
        .sendReply(Int32Bytes(0))
        .expectRequest(Command::CategoryNumber, WireFrame::textPayload("mugs"))
        .wait(30)
        .sendReply(Int32Bytes(7))
        .expectSilence(200);
    connectToPeer();
    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    TfrmPrdSrch *form = openedForm();
    ASSERT_NE(form, nullptr);
    form->FormActivate();
    form->PresetCriteria(23, QStringLiteral("mug"), 0);
    EXPECT_EQ(form->EntCat->text(), QStringLiteral("mugs"));
    EXPECT_EQ(form->CategoryNumber, 7);

    runEvents(100);
    expectPeerDone();
    // Exactly one search: neither lost because the activation came too early nor started a second
    // time when the preset was finished.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(form->AutoSearchPending, 0);
}

TEST_F(ProductSearchTab, StartSearchRunsTheSearchAndHandsTheHitsOn)
{
    // SetUp put a counter in this place. Removing it lets the form's own search run, so the
    // request really goes to the peer.
    searchFormHooks().runSearch = nullptr;
    QList<int> listed;
    SetMatchListHook([&listed](int slot) {
        listed.append(slot);
        return true;
    });
    QList<SearchReplyEntry> hits(2);
    hits[0].ProductId = 500001;
    hits[1].ProductId = 500002;
    TfrmPrdSrch *form = openAnsweringOneSearch(hits);
    ASSERT_NE(form, nullptr);
    form->EntKey->setPlainText(QStringLiteral("mug"));

    form->SrchBtn->click();
    expectPeerDone();
    // The hook refers to the local list, so it is removed as soon as the click has been dealt
    // with.
    SetMatchListHook(nullptr);
    const SessionRec &tab = Sessions[CurSession];
    EXPECT_EQ(tab.ResultCount, 2);
    // Results count from 1: the first hit of the reply, hits[0], is found at index 1.
    EXPECT_EQ(tab.Results.value(1).ProductId, 500001);
    EXPECT_EQ(QByteArray(tab.Criteria.Keywords), QByteArray("mug"));
    EXPECT_EQ(listed, QList<int> { CurSession });
    // The script took any request as the search, so this is the check that it really was one.
    EXPECT_EQ(payloadsOf(Command::ProductSearch).size(), 1);
    // Back from the list, the form repeats its first-activation work.
    EXPECT_EQ(form->FirstActivation, 1);
    EXPECT_EQ(form->Preparing, 1);
}

// What a search keeps (the history line, the tab's line that a saved search stores, the
// default search) is what the fields showed: typed and pasted characters Windows-1252 cannot
// carry were refused with the notice, and the kept line read back shows the same texts.
TEST_F(ProductSearchTab, ASearchIsKeptAsItsFieldsShowedIt)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    SetDataLocationOverride(data.filePath(QStringLiteral("share")));
    const auto restore = qScopeGuard([] { SetDataLocationOverride(std::nullopt); });
    // The data folder is new and empty, so the directory for the history file has to be created
    // before the search writes to it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SearchHistoryFileName()).path()));
    searchFormHooks().runSearch = nullptr;
    SetMatchListHook([](int) { return true; });
    const auto noList = qScopeGuard([] { SetMatchListHook(nullptr); });
    QList<SearchReplyEntry> hits(1);
    hits[0].ProductId = 500001;
    TfrmPrdSrch *form = openAnsweringOneSearch(hits);
    ASSERT_NE(form, nullptr);

    form->TrackChanges = 0; // no word lists are asked for meanwhile
    // The snowman is dropped as it is typed, but the blanks on both sides of it stay, so the text
    // expected below has two blanks in a row.
    TypeText(form->EntKey, QStringLiteral("Zo\u00eb \u2603 mug"));
    EXPECT_TRUE(ShownUncarriedNotice(form->EntKey).contains(u'\u2603'));
    // The ř and the two Chinese characters are dropped from the paste while á is kept, which
    // leaves "Dvoák Classic".
    QGuiApplication::clipboard()->setText(QStringLiteral("Dvo\u0159\u00e1k \u4e2d\u6587Classic"));
    form->EntItemName->paste();
    EXPECT_TRUE(ShownUncarriedNotice(form->EntItemName).contains(u'\u6587'));
    form->TrackChanges = 1;
    const QString keywords = MemoText(form->EntKey);
    const QString itemName = form->EntItemName->text();
    EXPECT_EQ(keywords, QStringLiteral("Zo\u00eb  mug"));
    EXPECT_EQ(itemName, QStringLiteral("Dvo\u00e1k Classic"));

    form->SrchBtn->click();
    expectPeerDone();
    const QList<QByteArray> history = ReadSearchHistoryLines(SearchHistoryFileName());
    ASSERT_EQ(history.size(), 1);
    // The history and the tab must hold the same bytes, and the default search is compared with
    // them below. One line feeds all three, so they cannot drift apart.
    EXPECT_EQ(history[0], Sessions[CurSession].CriteriaLine);
    ASSERT_TRUE(form->SaveDefaultSearch());
    EXPECT_EQ(ReadDefaultSearchLine(DefaultSearchFileName()), history[0]);

    // Chosen from the recent searches, the line shows the texts the fields showed.
    TfrmPrdSrch again(0);
    // A second form reads the history from the file, so the texts compared below have made the
    // whole trip through the stored line. The single search kept is entry 1 of the list.
    again.FillHistoryList();
    again.SrchHistListChange(1);
    EXPECT_EQ(MemoText(again.EntKey), keywords);
    EXPECT_EQ(again.EntItemName->text(), itemName);
}

// Opening still reports success and the slot is taken, but the form is not handed to the strip:
// there is no active window and nothing was bound.
TEST_F(ProductSearchTab, WithoutAServerTheFormStaysHidden)
{
    refuseConnect();
    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    EXPECT_EQ(strip.active, nullptr);
    EXPECT_EQ(strip.binds, 0);
}

TEST_F(ProductSearchTab, NewSearchLoadsTheDefaultClearSearchDoesNot)
{
    peer.expectRequest(Command::WordList, fill(0, ""))
        .sendReply(words({ "BAGS" }))
        .expectRequest(Command::WordList, fill(0, ""))
        .sendReply(words({ "BAGS" }));
    connectToPeer();
    TfrmPrdSrch form(0);
    form.EntKey->setPlainText(QStringLiteral("mug"));
    // Both buttons share this handler, and the argument decides. Either way the fields are emptied
    // and the category list is asked for again, which explains the two equal requests in the
    // script; just New Search goes on to load the default.
    form.ClearBtnClick(form.ClearBtn);
    EXPECT_EQ(defaultLoads, 0);
    EXPECT_TRUE(form.EntKey->toPlainText().isEmpty());
    form.ClearBtnClick(form.NewSrchBtn);
    EXPECT_EQ(defaultLoads, 1);
    expectPeerDone();
}

TEST_F(ProductSearchTab, GroupDialogChoiceChecksSelectedGroups)
{
    std::optional<QString> answer = QStringLiteral("E,1,3");
    // The dialog is replaced by a hook that returns the local answer by reference, so the test can
    // change it between the two clicks. An empty optional means that the dialog was cancelled.
    searchFormHooks().selectGroups = [&answer](QWidget *, const QString &) { return answer; };
    TfrmPrdSrch form(0);
    form.PrefGroupSelectClick();
    EXPECT_EQ(form.PrefGroupSelection, QStringLiteral("E,1,3"));
    EXPECT_TRUE(form.GroupSel->isChecked());

    // Cancelled: the choice stays, and the radio is checked all the same.
    answer.reset();
    // Moves the choice away first. Otherwise GroupSel would still be checked from the first click,
    // and the last check would show nothing.
    form.GroupAll->setChecked(true);
    form.PrefGroupSelectClick();
    EXPECT_EQ(form.PrefGroupSelection, QStringLiteral("E,1,3"));
    EXPECT_TRUE(form.GroupSel->isChecked());
}

} // namespace
