// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitempage.h"

#include "client/base/decimalvalidator.h"
#include "client/base/win1252validator.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presutils.h"
#include "client/presentations/publisher/pricing/prespricingtab.h"
#include "client/presentations/publisher/pricing/pricefieldguard.h"
#include "common/win1252codec.h"
#include "tests/client/support/shownboxes.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Drives a publisher item page through its named child controls and checks three things together:
// what the controls show, which bytes the bound item holds and which signals leave the page. A
// test fills the fixture's item, binds it with setItem and then types, clicks or pastes as a user
// would. Edits go straight into the bound item, so the tests read results back from it rather than
// asking the page to save. Charge edits also travel on to the pricing tab's grid, whose first
// total is the usual witness. Questions go to the scripted prompts, which answer No when a test
// has queued nothing.
class PresItemPageTest : public ::testing::Test
{
protected:
    // Looks the control up by object name and by type, at any depth below the page, so a renamed
    // control or one of another class gives null. EXPECT is used because the fatal ASSERT macros
    // cannot stand in a function that returns a value; the name is printed so that the failure
    // tells which control is gone.
    template<typename T> T *control(const QString &name)
    {
        T *found = page.findChild<T *>(name);
        EXPECT_TRUE(found) << qPrintable(name);
        return found;
    }
    QLineEdit *edit(const QString &name) { return control<QLineEdit>(name); }
    // Replaces the edit's text as a user does, key by key.
    void type(const QString &name, const QString &text)
    {
        // Selecting everything and pressing Delete empties the field through its own key handling,
        // so an old text is removed by an edit and not by setText, and the new text then meets the
        // validators one character at a time.
        QLineEdit *field = edit(name);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (const QChar ch : text) {
            // The keyClick overload used here takes a plain char, which fits ASCII. A letter such
            // as é goes through sendKeyEvent instead, which carries the text itself beside an
            // unknown key code.
            if (ch.unicode() < 0x80)
                QTest::keyClick(field, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        }
    }

    // Members are built in this order: the guard comes first and so is destroyed last, the prompts
    // must exist before the context takes their address, and the context before the page is made
    // from it.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    PublisherContext context { &prompts };
    PresItemPage page { context };
    PresentationItem item;
};

using Field = std::function<QByteArray &(PresentationItem &)>;
// Turns a pointer to member into a plain function, so that at<&PresentationItem::ItemNum> can be
// kept as a Field in a table. It returns a reference, so a row can write the field as well as read
// it. One element of an array has no pointer to member of its own, which is why AddClrRunChg[0]
// needs a lambda further down.
template<auto member> QByteArray &at(PresentationItem &item)
{
    return item.*member;
}

TEST_F(PresItemPageTest, ShowsTheItemWithoutWritingOrSignalling)
{
    // The item holds Windows-1252 bytes, so é is the single byte E9, while the edit must show it
    // as a Unicode letter. The description likewise holds CR LF where the memo shows a lone line
    // feed.
    item.ItemNameFld = "Caf\xE9 Mug";
    item.Desc = "Line one\r\nLine two";
    item.TAVOID = "50001";
    // Quantities are texts, not numbers: the sixth keeps its grouping comma and must reach RunQty6
    // as "1,000", unformatted and unparsed.
    item.Qty = { "100", "250", "", "", "", "1,000" };
    item.IncludeInPres = true;
    // A copy taken before the page sees the item; comparing the whole item with it at the end
    // catches a write to any compared field, not just to those the test looks at.
    const PresentationItem stored = item;
    // Both spies are attached before setItem, so a signal raised by filling the controls would be
    // counted too.
    QSignalSpy changed(&page, &PresItemPage::changed);
    QSignalSpy named(&page, &PresItemPage::nameChanged);

    page.setItem(&item);
    page.refresh();

    EXPECT_EQ(edit(u"ItemNameFld"_s)->text(), u"Café Mug"_s);
    EXPECT_EQ(control<QPlainTextEdit>(u"Desc"_s)->toPlainText(), u"Line one\nLine two"_s);
    EXPECT_EQ(edit(u"TAVOID"_s)->text(), u"50001"_s);
    EXPECT_EQ(edit(u"RunQty6"_s)->text(), u"1,000"_s);
    EXPECT_TRUE(edit(u"RunQty1"_s)->isReadOnly());
    EXPECT_TRUE(control<QCheckBox>(u"IncludeInPres"_s)->isChecked());
    EXPECT_EQ(control<QLabel>(u"ItemNameLbl"_s)->text(), u"   Café Mug"_s);
    EXPECT_EQ(item, stored);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(named.count(), 0);
}

TEST_F(PresItemPageTest, EditsWriteTheItemAsWindows1252AndSayChanged)
{
    page.setItem(&item);
    QSignalSpy changed(&page, &PresItemPage::changed);
    // Pairs each edit's object name with the item field it must write, so an edit wired to the
    // wrong field fails under its own name.
    const QList<std::pair<QString, Field>> fields = {
        { u"ItemNum"_s, at<&PresentationItem::ItemNum> },
        { u"PriceIncludes"_s, at<&PresentationItem::PriceIncludes> },
        { u"CustomChg1Name"_s, at<&PresentationItem::CustomChg1Name> },
        { u"ActualItemNum"_s, at<&PresentationItem::ActualItemNum> },
        { u"CatExpires"_s, at<&PresentationItem::CatExpires> },
        { u"CoName"_s, at<&PresentationItem::CoName> },
        { u"SuppRatings"_s, at<&PresentationItem::SuppRatings> },
    };
    for (const auto &[name, field] : fields) {
        // Each field starts empty, so the Delete in type() alters nothing and only the two letters
        // count as edits: 7 fields with 2 letters each give the 14 signals expected after the
        // loop.
        type(name, u"Né"_s);
        EXPECT_EQ(field(item), "N\xE9") << qPrintable(name);
    }
    EXPECT_EQ(changed.count(), 2 * fields.size()); // one per letter

    auto *notes = control<QPlainTextEdit>(u"Notes"_s);
    notes->setFocus();
    QTest::keyClicks(notes, u"a"_s);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, u"b"_s);
    // Return makes one line break in the memo, but the item must get CR LF, the reverse of the
    // conversion made when a description is shown.
    EXPECT_EQ(item.Notes, "a\r\nb");

    QTest::mouseClick(control<QCheckBox>(u"ItemPageBreak"_s), Qt::LeftButton);
    EXPECT_TRUE(item.ItemPageBreak);
}

// The item's texts keep to what the presentation file carries, however they arrive, and the
// item gets what the field shows.
TEST_F(PresItemPageTest, TextsKeepToWhatTheFileCarries)
{
    page.setItem(&item);
    for (const QString &name : { u"ItemNameFld"_s, u"ItemNum"_s, u"PriceIncludes"_s,
                                 u"CustomChg1Name"_s, u"CoName"_s })
        ExpectWin1252Field(edit(name));
    // The memos take the same checks as the single-line edits above, through their own widget
    // type.
    for (const QString &name : { u"Desc"_s, u"ExtraCharges"_s, u"Notes"_s })
        ExpectWin1252Field(control<QPlainTextEdit>(name));
    type(u"PriceIncludes"_s, u"Zo\u00eb \u2603 \u4e2d"_s);
    EXPECT_EQ(item.PriceIncludes, "Zo\xeb  ");
    QGuiApplication::clipboard()->setText(u"\u2603 \u20ac"_s);
    // Pasting reaches the memo without key events, so the character limit has to hold on this path
    // too. The snowman goes, the space stays, and the euro sign becomes byte 80.
    control<QPlainTextEdit>(u"Notes"_s)->paste();
    EXPECT_EQ(item.Notes, " \x80");
}

// A run-away memo text (a megabyte without a break) would take the memo a minute to lay out
// whenever the item shows, as the spell check's walk over the items does: the memo shows as
// much as the printout lays out, and the item keeps the rest, also across an edit.
TEST_F(PresItemPageTest, RunAwayMemoTextIsShownCutAndKeptWhole)
{
    // One MiB of the same letter, with no space or line end where the layout could break it.
    const QByteArray word(1024 * 1024, 'w');
    item.Desc = word;
    item.Notes = "Short\r\nnote";
    page.setItem(&item);
    page.refresh();

    auto *desc = control<QPlainTextEdit>(u"Desc"_s);
    // The memo holds just the first kMaxLaidOutChars characters; the tooltip checked next is
    // present only while a text is shown cut. The item still has to equal the full megabyte, since
    // showing must not write the cut text back.
    EXPECT_EQ(desc->toPlainText().size(), kMaxLaidOutChars);
    EXPECT_FALSE(desc->toolTip().isEmpty());
    EXPECT_EQ(item.Desc, word);
    EXPECT_EQ(control<QPlainTextEdit>(u"Notes"_s)->toPlainText(), u"Short\nnote"_s);

    // Typed at the start: the part not shown follows the edit.
    desc->setFocus();
    desc->moveCursor(QTextCursor::Start);
    // Two characters go in before the shown part. The item must become those two plus the whole
    // megabyte, so the edit has to join the memo's text to the tail it does not show; writing the
    // memo's text alone would lose that tail.
    QTest::keyClicks(desc, u"A "_s);
    EXPECT_EQ(item.Desc, "A " + word);

    // Emptied, the memo empties the whole text.
    const PresentationItem kept = item;
    // Select all covers just the shown part, yet deleting it must leave nothing in the item: an
    // emptied memo does not let the hidden tail come back as its new text. The tooltip goes too,
    // as nothing is cut any longer.
    desc->selectAll();
    QTest::keyClick(desc, Qt::Key_Delete);
    EXPECT_TRUE(item.Desc.isEmpty());
    EXPECT_TRUE(desc->toolTip().isEmpty());
    // The item is overwritten behind the page's back, so it has to be bound and refreshed again
    // before the memo matches it.
    item = kept;
    page.setItem(&item);
    page.refresh();

    // A short text shows whole and its edits keep nothing of the earlier one.
    PresentationItem other;
    other.Desc = "Mug";
    page.setItem(&other);
    page.refresh();
    EXPECT_TRUE(desc->toolTip().isEmpty());
    desc->moveCursor(QTextCursor::End);
    QTest::keyClicks(desc, u"s"_s);
    // If the tail remembered for the long text survived the change of item, it would be appended
    // to "Mug" here. The check of the first item afterwards makes sure the edit did not reach back
    // to it either.
    EXPECT_EQ(other.Desc, "Mugs");
    EXPECT_EQ(item.Desc, "A " + word);
}

TEST_F(PresItemPageTest, LimitsAndUpperCaseCodes)
{
    page.setItem(&item);
    // Each row gives the keys typed and what must remain. Twelve letters are cut to ten and raised
    // to capitals; "50a0012" loses its letter and then stops at five digits, giving "50001"; the
    // custom charge name stops at twenty characters, spaces included, and keeps its case.
    const QList<std::tuple<QString, QString, QByteArray>> cases = {
        { u"SetupChgCode"_s, u"kq9"_s, "KQ" },
        { u"AddClrRunChgCode"_s, u"abcdefghijkl"_s, "ABCDEFGHIJ" },
        { u"AdditionalColorCnt"_s, u"1234"_s, "123" },
        { u"TAVOID"_s, u"50a0012"_s, "50001" },
        { u"SetupChg"_s, u"12345678901"_s, "1234567890" },
        { u"CustomChg2Name"_s, u"A name longer than twenty"_s, "A name longer than t" },
    };
    for (const auto &[name, typed, stored] : cases) {
        type(name, typed);
        EXPECT_EQ(edit(name)->text().toLatin1(), stored) << qPrintable(name);
    }
    // The loop looks at the field's text alone; these lines confirm that the item received the
    // corrected value, capitals and cut included, and not the raw keys.
    EXPECT_EQ(item.SetupChgCode, "KQ");
    EXPECT_EQ(item.AddClrRunChgCode, "ABCDEFGHIJ");
    EXPECT_EQ(item.AdditionalColorCnt, "123");
}

TEST_F(PresItemPageTest, NameEditsNameTheNodeAndTheLabel)
{
    page.setItem(&item);
    QSignalSpy named(&page, &PresItemPage::nameChanged);
    type(u"ItemNameFld"_s, u"Pen"_s);
    // Fatal on purpose: last() on an empty spy is not allowed, so the test must stop here if no
    // signal came.
    ASSERT_FALSE(named.isEmpty());
    // The name is signalled while it is being typed, so the last emission is the one that carries
    // the full "Pen".
    EXPECT_EQ(named.last().at(0).toString(), u"Pen"_s);
    EXPECT_EQ(control<QLabel>(u"ItemNameLbl"_s)->text(), u"   Pen"_s);
    EXPECT_EQ(item.ItemNameFld, "Pen");

    type(u"ItemNameFld"_s, QString());
    // The placeholder is for display only. It goes out in the signal and into the label, while the
    // item keeps an empty name, so "(no name)" can never be stored as if it had been typed.
    EXPECT_EQ(named.last().at(0).toString(), u"(no name)"_s);
    EXPECT_EQ(control<QLabel>(u"ItemNameLbl"_s)->text(), u"   (no name)"_s);
    EXPECT_EQ(item.ItemNameFld, "");
}

TEST_F(PresItemPageTest, IncludeFlagSaysIncludeChanged)
{
    item.IncludeInPres = true;
    page.setItem(&item);
    QSignalSpy included(&page, &PresItemPage::includeChanged);
    QSignalSpy changed(&page, &PresItemPage::changed);
    auto *box = control<QCheckBox>(u"IncludeInPres"_s);
    // Two clicks take the flag from true to false and back. Each must send includeChanged with the
    // new state and also the general changed signal, so both spies end at two.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(included.count(), 2);
    EXPECT_FALSE(included.at(0).at(0).toBool());
    EXPECT_TRUE(included.at(1).at(0).toBool());
    EXPECT_TRUE(item.IncludeInPres);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PresItemPageTest, ChargesRecalculateTheGrid)
{
    item.Qty[0] = "100";
    item.Prc[0] = "1.00";
    page.setItem(&item);
    // Stops the test before the lambda below dereferences the grid.
    ASSERT_TRUE(page.pricingTab()->grid());
    // Reads the first column's total afresh at each call, so every check sees the grid as the
    // latest edit left it.
    const auto total = [&] { return page.pricingTab()->grid()->rows().Total[0]; };
    type(u"SetupChg"_s, u"50"_s);
    EXPECT_EQ(total(), u"100.00"_s) << "charges stay out of the total until included";
    QTest::mouseClick(control<QCheckBox>(u"IncludeChargesInTotal"_s), Qt::LeftButton);
    // 100 pieces at 1.00 make 100.00, and the setup charge of 50 is added once the box is ticked.
    EXPECT_EQ(total(), u"150.00"_s);
    type(u"AdditionalColorCnt"_s, u"2"_s);
    type(u"AddClrChg"_s, u"20"_s);
    type(u"AddClrRunChg1"_s, u"0.10"_s);
    // The additional colours count twice over: 2 colours at 20 add 40, and 2 colours at 0.10 on
    // 100 pieces add 20, so 150 grows to 210.
    EXPECT_EQ(total(), u"210.00"_s);
    type(u"ShipChg"_s, u"10%"_s); // of everything before it
    // The percentage is taken of the 210 reached so far, charges included, and not of the 100 for
    // the goods: 10% is 21, giving 231.
    EXPECT_EQ(total(), u"231.00"_s);
}

// The number of additional colours is a whole number as its field shows it: typed "2.5" is
// refused as the field is left, with the notice, and never counts 25 colours in the total.
TEST_F(PresItemPageTest, TheColourCountIsTheWholeNumberItShows)
{
    item.Qty[0] = "100";
    item.Prc[0] = "1.00";
    item.IncludeChargesInTotal = true;
    item.AdditionalColorCnt = "2";
    item.AddClrRunChg[0] = "0.10";
    page.setItem(&item);
    const auto total = [&] { return page.pricingTab()->grid()->rows().Total[0]; };
    // 100 for the goods plus 0.10 for each of 100 pieces in 2 colours, which is 20. Read as 25
    // colours the total would be 350.
    EXPECT_EQ(total(), u"120.00"_s);
    QLineEdit *colours = edit(u"AdditionalColorCnt"_s);
    type(u"AdditionalColorCnt"_s, u"2.5"_s);
    // The text stays while the field is being edited; refusal waits until the field is left, so
    // that a half-typed value is not taken away.
    EXPECT_EQ(colours->text(), u"2.5"_s);
    // Sent straight to the edit, so the leaving is handled at once and does not depend on the test
    // having a window with keyboard focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(colours, &out);
    // Leaving brings back the last good value in the field, the item and the total alike; had just
    // the text gone back, the item would disagree with what is shown.
    EXPECT_EQ(colours->text(), u"2"_s);
    EXPECT_EQ(item.AdditionalColorCnt, "2");
    EXPECT_EQ(total(), u"120.00"_s);
    // The notice may appear some time after the focus event, so it is polled for up to ten
    // seconds. Running out of time needs no failure of its own: the comparison that follows then
    // meets an empty text.
    QDeadlineTimer limit(10000);
    while (ShownUncarriedNotice(colours).isEmpty() && !limit.hasExpired())
        QTest::qWait(10);
    EXPECT_EQ(ShownUncarriedNotice(colours),
              DecimalValidator::refusedNotice(u"2.5"_s, DecimalValidator::Kind::Count));
    // A refusal must not leave the field stuck: a valid count typed next is kept on leaving, and 3
    // colours bring the running charge to 30.
    type(u"AdditionalColorCnt"_s, u"3"_s);
    QCoreApplication::sendEvent(colours, &out);
    EXPECT_EQ(item.AdditionalColorCnt, "3");
    EXPECT_EQ(total(), u"130.00"_s);
}

// A charge counts in the totals only as its field shows it: typed with a ',' that parts no
// thousands, a second number, an exponent or a trailing minus it is refused as the field is
// left, with the notice; stored so, it leaves every total that would take it empty.
TEST_F(PresItemPageTest, AChargeCountsOnlyAsItsFieldShowsIt)
{
    // A row either stores a charge before the item is shown or types one into its field. The two
    // behave differently: a refused typed text gives way to the previous value and a notice, while
    // a stored text that is no amount stays visible and empties the total. A {} total stands for
    // that empty total, since Qt compares a null string equal to an empty one.
    const struct
    {
        const char *what;
        QString name;
        Field field;
        QByteArray stored; // replaces the charge before the item is shown, when not null
        QString typed; // typed and left, when not null
        bool included;
        QString shown;
        QString total;
        bool told;
    } cases[] = {
        // Stored first: a notice of a refused row stays on its field for a while.
        { "stored setup",
          u"SetupChg"_s,
          at<&PresentationItem::SetupChg>,
          "50,00",
          {},
          true,
          u"50,00"_s,
          {},
          false },
        { "stored shipping",
          u"ShipChg"_s,
          at<&PresentationItem::ShipChg>,
          "12,5%",
          {},
          true,
          u"12,5%"_s,
          {},
          false },
        { "stored running charge range",
          u"AddClrRunChg1"_s,
          [](PresentationItem &i) -> QByteArray & { return i.AddClrRunChg[0]; },
          "0.10-0.20",
          {},
          true,
          u"0.10-0.20"_s,
          {},
          false },
        { "stored and left out of the total",
          u"SetupChg"_s,
          at<&PresentationItem::SetupChg>,
          "50,00",
          {},
          false,
          u"50,00"_s,
          u"100.00"_s,
          false },
        { "typed grouping",
          u"CustomChg1Val"_s,
          at<&PresentationItem::CustomChg1Val>,
          {},
          u"1,000"_s,
          true,
          u"1,000"_s,
          u"1,331.00"_s,
          false },
        { "typed setup",
          u"SetupChg"_s,
          at<&PresentationItem::SetupChg>,
          {},
          u"50,00"_s,
          true,
          u"50"_s,
          u"231.00"_s,
          true },
        { "typed shipping",
          u"ShipChg"_s,
          at<&PresentationItem::ShipChg>,
          {},
          u"12,5%"_s,
          true,
          u"10%"_s,
          u"231.00"_s,
          true },
        { "typed running charge",
          u"AddClrRunChg1"_s,
          [](PresentationItem &i) -> QByteArray & { return i.AddClrRunChg[0]; },
          {},
          u"0,10"_s,
          true,
          u"0.10"_s,
          u"231.00"_s,
          true },
        // Not one number: refused typed, nothing computed stored.
        { "typed setup range",
          u"SetupChg"_s,
          at<&PresentationItem::SetupChg>,
          {},
          u"50-75"_s,
          true,
          u"50"_s,
          u"231.00"_s,
          true },
        { "typed shipping with exponent",
          u"ShipChg"_s,
          at<&PresentationItem::ShipChg>,
          {},
          u"1e1%"_s,
          true,
          u"10%"_s,
          u"231.00"_s,
          true },
        { "typed custom charge with a trailing minus",
          u"CustomChg1Val"_s,
          at<&PresentationItem::CustomChg1Val>,
          {},
          u"5-"_s,
          true,
          u""_s,
          u"231.00"_s,
          true },
        { "typed custom charge with words",
          u"CustomChg1Val"_s,
          at<&PresentationItem::CustomChg1Val>,
          {},
          u"5.00 flat"_s,
          true,
          u"5.00 flat"_s,
          u"236.50"_s,
          false },
    };
    for (const auto &c : cases) {
        // Adds the row's description to every failure below, which would otherwise all point at
        // the same few lines.
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh item, so no earlier row's charge leaks in. The values set
        // here make 100 for the goods, 50 for setup, 40 for two colours at 20 and 20 for their
        // running charge; 10% on that 210 gives the 231.00 most typed rows expect. A custom charge
        // joins before the percentage: 1,000 makes 1,210 and then 1,331.00, while "5.00 flat"
        // counts as 5 and makes 215 and then 236.50.
        item = PresentationItem();
        item.Qty[0] = "100";
        item.Prc[0] = "1.00";
        item.IncludeChargesInTotal = c.included;
        item.AdditionalColorCnt = "2";
        item.SetupChg = "50";
        item.AddClrChg = "20";
        item.AddClrRunChg[0] = "0.10";
        item.ShipChg = "10%";
        // Null, not empty, means that the row stores nothing, so the charge set above stays in
        // place. It has to be written before setItem, which fills the fields from the item.
        if (!c.stored.isNull())
            c.field(item) = c.stored;
        page.setItem(&item);
        if (!c.typed.isNull()) {
            type(c.name, c.typed);
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(edit(c.name), &out);
        }
        EXPECT_EQ(edit(c.name)->text(), c.shown);
        // The item must hold what the field shows, for refused, accepted and stored texts alike;
        // comparing it decoded lets one expected text serve both checks.
        EXPECT_EQ(Win1252Codec::toUnicode(c.field(item)), c.shown);
        EXPECT_EQ(page.pricingTab()->grid()->rows().Total[0], c.total);
        // The same total is shown a second time in the edit Total1, which has to follow the grid,
        // also when the total is empty.
        EXPECT_EQ(control<QLineEdit>(u"Total1"_s)->text(), c.total);
        if (c.told) {
            QDeadlineTimer limit(10000);
            while (ShownUncarriedNotice(edit(c.name)).isEmpty() && !limit.hasExpired())
                QTest::qWait(10);
            EXPECT_EQ(ShownUncarriedNotice(edit(c.name)), PriceFieldGuard::refusedNotice(c.typed));
        } else {
            // Gives a notice already waiting in the event queue its chance to appear, so that the
            // check for none is not passed merely by looking too soon.
            QCoreApplication::processEvents();
            EXPECT_EQ(ShownUncarriedNotice(edit(c.name)), QString());
        }
        // Unbinds the item before the next row assigns over it, so the page does not hold it while
        // its fields are replaced.
        page.setItem(nullptr);
    }
}

TEST_F(PresItemPageTest, RunQuantitiesFollowThePricingTab)
{
    item.Qty[1] = "250";
    page.setItem(&item);
    EXPECT_EQ(edit(u"RunQty2"_s)->text(), u"250"_s);
    // Changes the item without going through the page, then raises the pricing tab's signal by
    // hand, as if the tab had made the change. The page must reread the quantity from the item and
    // pass the signal on once, not once per quantity field.
    item.Qty[1] = "500";
    QSignalSpy changed(&page, &PresItemPage::changed);
    Q_EMIT page.pricingTab()->changed();
    EXPECT_EQ(edit(u"RunQty2"_s)->text(), u"500"_s);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PresItemPageTest, ClearAllAdditionalChargesKeepsTheDescriptiveFields)
{
    // The fields the command must empty, as pointers to members, so that the same list both fills
    // them beforehand and builds the expected result. A new charge field that the command clears
    // belongs here as well.
    const QList<QByteArray PresentationItem::*> cleared = {
        &PresentationItem::SetupChg,
        &PresentationItem::RepeatChg,
        &PresentationItem::ScreenChg,
        &PresentationItem::PlateChg,
        &PresentationItem::DieChg,
        &PresentationItem::ToolingChg,
        &PresentationItem::AddClrChg,
        &PresentationItem::SetupChgCode,
        &PresentationItem::RepeatChgCode,
        &PresentationItem::ScreenChgCode,
        &PresentationItem::PlateChgCode,
        &PresentationItem::DieChgCode,
        &PresentationItem::ToolingChgCode,
        &PresentationItem::AddClrChgCode,
        &PresentationItem::AddClrRunChgCode,
        &PresentationItem::ResetChg,
        &PresentationItem::ResetChgCode,
        &PresentationItem::ArtChg,
        &PresentationItem::ArtChgCode,
        &PresentationItem::PMSChg,
        &PresentationItem::PMSChgCode,
        &PresentationItem::ProofChg,
        &PresentationItem::ProofChgCode,
        &PresentationItem::SpecChg,
        &PresentationItem::SpecChgCode,
        &PresentationItem::CopyChangeChg,
        &PresentationItem::CopyChangeChgCode,
        &PresentationItem::ShipChg,
        &PresentationItem::CustomChg1Val,
        &PresentationItem::CustomChg2Val,
    };
    // Every listed field gets a text first; one left empty would pass the later comparison even if
    // the command skipped it.
    for (auto field : cleared)
        item.*field = "9";
    // An array of six, which does not fit a list of pointers to single texts, so it is filled here
    // and cleared separately in the expected item.
    item.AddClrRunChg = { "1", "2", "3", "4", "5", "6" };
    item.PriceIncludes = "one colour";
    item.ExtraCharges = "rush";
    item.CustomChg1Name = "Foil";
    item.CustomChg2Name = "Box";
    item.AdditionalColorCnt = "2";
    item.Qty = { "100", "250", "500", "1000", "2500", "5000" };
    item.IncludeChargesInTotal = true;
    item.ItemNameFld = "Mug";
    page.setItem(&item);
    const PresentationItem before = item;

    auto *link = control<QPushButton>(u"ClearChargesLink"_s);
    EXPECT_EQ(link->text(), u"» Clear All Additional Charges"_s);
    link->click(); // unscripted: No
    // A refused question must leave the item wholly as it was, including the fields the command is
    // meant to clear.
    EXPECT_EQ(item, before);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Are you sure?"_s);
    EXPECT_EQ(prompts.shown[0].text,
              u"Are you sure you want to clear all of the additional "
              "charge information for this item?"_s);

    QSignalSpy changed(&page, &PresItemPage::changed);
    prompts.questionAnswers << true;
    link->click();
    // Built from the untouched copy with just the listed fields and the running charges emptied.
    // Comparing whole items therefore also proves that names, quantities and the include flags
    // survive.
    PresentationItem expected = before;
    for (auto field : cleared)
        (expected.*field).clear();
    expected.AddClrRunChg = {};
    EXPECT_EQ(item, expected);
    EXPECT_EQ(edit(u"SetupChg"_s)->text(), QString());
    EXPECT_EQ(edit(u"AddClrRunChg6"_s)->text(), QString());
    EXPECT_EQ(edit(u"CustomChg1Name"_s)->text(), u"Foil"_s);
    EXPECT_EQ(edit(u"RunQty4"_s)->text(), u"1000"_s);
    // At least one signal is enough, as clearing several fields may report more than once.
    EXPECT_GE(changed.count(), 1);
}

TEST_F(PresItemPageTest, ToolbarAsksTheWindow)
{
    page.setItem(&item);
    // The signals share one signature, so pointers to them fit in a table beside their button
    // names and a crossed connection shows up under the button concerned.
    const QList<std::pair<QString, void (PresItemPage::*)()>> buttons = {
        { u"AddItemToolBtn"_s, &PresItemPage::addItemRequested },
        { u"PasteBtn"_s, &PresItemPage::pasteRequested },
        { u"SaveToPCBtn"_s, &PresItemPage::saveToProjectCenterRequested },
        { u"DeleteItemBtn"_s, &PresItemPage::deleteRequested },
        { u"MoveItemUpBtn"_s, &PresItemPage::moveUpRequested },
        { u"MoveItemDnBtn"_s, &PresItemPage::moveDownRequested },
    };
    for (const auto &[name, signal] : buttons) {
        // A new spy for each signal, made before the click, counts just this button's own request.
        QSignalSpy spy(&page, signal);
        control<QToolButton>(name)->click();
        EXPECT_EQ(spy.count(), 1) << qPrintable(name);
    }
    // The first argument is for the up button and the second for the down button, as for an item
    // at the top of the list.
    page.setMoveButtons(false, true);
    EXPECT_FALSE(control<QToolButton>(u"MoveItemUpBtn"_s)->isEnabled());
    EXPECT_TRUE(control<QToolButton>(u"MoveItemDnBtn"_s)->isEnabled());
}

// The links that reach the directory work only for an item that came from it; each item shown
// sets them afresh.
TEST_F(PresItemPageTest, ProductLinksFollowTheProductNumber)
{
    const struct
    {
        const char *prodId;
        // The states alternate, so the links have to be switched off again after an item with a
        // number and on again after one without; a page that set them once would fail by the
        // second row.
        bool enabled;
    } cases[] = { { "500001", true }, { "", false }, { "500002", true }, { "", false } };
    for (const auto &c : cases) {
        PresentationItem shown;
        shown.ProdID = c.prodId;
        page.setItem(&shown);
        EXPECT_EQ(control<QPushButton>(u"UpdatePricing"_s)->isEnabled(), c.enabled) << c.prodId;
        EXPECT_EQ(control<QPushButton>(u"ViewProdDtlLink"_s)->isEnabled(), c.enabled) << c.prodId;
        // The item lives only for this pass of the loop, so the page must let go of it before it
        // is destroyed.
        page.setItem(nullptr);
    }
}

TEST_F(PresItemPageTest, TabsInOrder)
{
    auto *pager = control<QTabWidget>(u"ProdPage"_s);
    QStringList captions;
    for (int n = 0; n < pager->count(); ++n)
        captions << pager->tabText(n);
    EXPECT_EQ(
        captions,
        (QStringList { u"Main"_s, u"Pricing"_s, u"Additional Charges"_s, u"Colors and Imprint"_s,
                       u"Additional Information"_s, u"Supplier Information"_s, u"Notes"_s }));
    // The order matters beyond the captions: the second tab has to be the very widget that
    // pricingTab() returns.
    EXPECT_EQ(pager->widget(1), page.pricingTab());
    // The product number's edit exists, so it can be found by name, but is kept out of the user's
    // sight. isHidden reads the widget's own flag and so works although the page is never put on
    // screen here.
    EXPECT_TRUE(edit(u"ProdID"_s)->isHidden());
}

} // namespace
