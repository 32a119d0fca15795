// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmrequest.h"
#include "client/records/frmrequesthist.h"
#include "client/records/frmrequestitem.h"

#include "client/print/dmprint.h"
#include "client/services/orderrecords.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/commands.h"
#include "common/protocol/ordercodec.h"
#include "common/wireframe.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "platform/screenfit.h"
#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/recordreport.h"
#include "tests/client/support/shownboxes.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// What each type leaves of a line: which fields take input and what they hold.
TEST(RequestLineEditor, TheTypeDecidesTheFields)
{
    const struct
    {
        int type;
        QString description;
        QString price;
        bool itemEnabled;
        bool priceEnabled;
    } cases[] = {
        { 1, QStringLiteral("Catalog with Industry-Coded Pricing"), QStringLiteral("5.00"), false,
          true },
        { 2, QStringLiteral("Mug"), QStringLiteral("2.50"), true, true },
        { 3, QStringLiteral("Mug"), QString(), true, false },
        { 4, QStringLiteral("Mug"), QStringLiteral("2.50"), true, true },
    };
    for (const auto &c : cases) {
        RequestLineValues values { c.type, 3, QStringLiteral("AC-1"), QStringLiteral("Mug"),
                                   QStringLiteral("Red"), QStringLiteral("White"), QString() };
        bool saved = true;
        TfrmRequestItem editor(nullptr, values, &saved, QStringLiteral("5.00"));
        EXPECT_FALSE(saved);
        if (c.type != 1)
            editor.PriceFld->setText(QStringLiteral("2.50"));
        // The type's click handler runs before the values go in, so switch to it again.
        QRadioButton *const buttons[]
            = { editor.CatalogType, editor.SampleType, editor.QuoteType, editor.OrderType };
        buttons[c.type - 1]->click();
        EXPECT_EQ(editor.DescFld->text(), c.description) << c.type;
        EXPECT_EQ(editor.PriceFld->text(), c.price) << c.type;
        EXPECT_EQ(editor.ItemNoFld->isEnabled(), c.itemEnabled) << c.type;
        EXPECT_EQ(editor.PriceFld->isEnabled(), c.priceEnabled) << c.type;
        editor.SaveBtnClick();
        EXPECT_TRUE(saved);
        EXPECT_EQ(values.type, c.type);
        EXPECT_EQ(values.quantity, 3);
        EXPECT_EQ(values.price, c.price);
    }
}

TEST(RequestLineEditor, SaveWithoutATypeStays)
{
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    RequestLineValues values { 0, 1, {}, {}, {}, {}, {} };
    bool saved = false;
    TfrmRequestItem editor(nullptr, values, &saved, QString());
    editor.SaveBtnClick();
    EXPECT_FALSE(saved);
    EXPECT_EQ(ShownBoxes(prompts),
              QStringList { "information|Please choose a transaction type" });
    editor.SampleType->click();
    editor.SaveBtnClick();
    EXPECT_TRUE(saved);
    EXPECT_EQ(values.quantity, 1);
}

// Typed key by key as a user would, then saved by a Tab and a click on Save, by a click on Save
// straight from the field, or by Enter in it: every key stays where it was typed, and the line
// holds the numbers the fields show, or the user is told and nothing is saved. A ',' dropped
// would have made "12,50" a price of 1250, and a quantity read as 0 when it is no number would
// have sent "9999999999" as 0.
TEST(RequestLineEditor, TypedNumbersAreSavedAsShownOrRefusedWithAWord)
{
    ClientGlobalsGuard globals;
    enum How { TabThenSave, ClickSave, Enter };
    const struct
    {
        const char *name;
        QString qty; // null: not typed in
        QString price;
        How how;
        bool saved;
        int quantity;
        QString savedPrice;
        QStringList boxes;
        const char *noticeAt; // the field told beside it, or none
    } cases[] = {
        { "thousands parted", QStringLiteral("1,000"), QStringLiteral("1,250.00"), TabThenSave,
          true, 1000, QStringLiteral("1250.00"), {}, nullptr },
        { "a plain order", QStringLiteral("250"), QStringLiteral("12.50"), Enter, true, 250,
          QStringLiteral("12.50"), {}, nullptr },
        { "a decimal comma left by Tab", {}, QStringLiteral("12,50"), TabThenSave, false, 0, {},
          { "information|Invalid price" }, "Price" },
        { "a decimal comma saved by a click", {}, QStringLiteral("12,50"), ClickSave, false, 0,
          {}, { "information|Invalid price" }, "Price" },
        { "a decimal comma saved by Enter", {}, QStringLiteral("12,50"), Enter, false, 0, {},
          { "information|Invalid price" }, nullptr },
        { "a quantity past its range", QStringLiteral("9999999999"), {}, TabThenSave, false, 0,
          {}, { "information|Invalid quantity" }, "Qty" },
        { "a quantity with a point", QStringLiteral("12.5"), {}, ClickSave, false, 0, {},
          { "information|Invalid quantity" }, "Qty" },
        { "a quantity with a point saved by Enter", QStringLiteral("12.5"), {}, Enter, false, 0,
          {}, { "information|Invalid quantity" }, nullptr },
        { "no quantity", QStringLiteral(""), {}, Enter, false, 0, {},
          { "information|Invalid quantity" }, nullptr },
        { "a quantity of 0", QStringLiteral("0"), {}, Enter, true, 0, QStringLiteral("4.75"),
          {}, nullptr },
        { "a quantity's thousands saved by Enter", QStringLiteral("1,000"), {}, Enter, true,
          1000, QStringLiteral("4.75"), {}, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompts prompts;
        RequestLineValues values { 2, 1, QStringLiteral("AC-1"), QStringLiteral("Mug"), {}, {},
                                   QStringLiteral("4.75") };
        const RequestLineValues before = values;
        bool saved = false;
        TfrmRequestItem editor(nullptr, values, &saved, QStringLiteral("5.00"));
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QPushButton *save = nullptr;
        for (QPushButton *b : editor.findChildren<QPushButton *>()) {
            if (b->text() == u"&Save")
                save = b;
        }
        ASSERT_TRUE(save);

        QLineEdit *last = nullptr;
        for (const auto &[field, typed] :
             { std::pair { editor.QtyFld, c.qty }, std::pair { editor.PriceFld, c.price } }) {
            if (typed.isNull())
                continue;
            field->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(field->hasFocus());
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
            EXPECT_EQ(field->text(), typed);
            last = field;
        }
        ASSERT_TRUE(last);
        const QString typedLast = last->text();
        if (c.how == TabThenSave) {
            QTest::keyClick(last, Qt::Key_Tab);
            QTRY_VERIFY(!last->hasFocus());
        }
        if (c.how == Enter)
            QTest::keyClick(last, Qt::Key_Return);
        else
            QTest::mouseClick(save, Qt::LeftButton);

        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(ShownBoxes(prompts), c.boxes);
        if (c.saved) {
            EXPECT_EQ(values.quantity, c.quantity);
            EXPECT_EQ(values.price, c.savedPrice);
        } else {
            EXPECT_EQ(values.quantity, before.quantity);
            EXPECT_EQ(values.price, before.price);
            EXPECT_TRUE(editor.isVisible());
        }
        if (c.noticeAt) {
            const bool atQty = std::string_view(c.noticeAt) == "Qty";
            QLineEdit *told = atQty ? editor.QtyFld : editor.PriceFld;
            EXPECT_EQ(told, last);
            // The field holds what it held before; the notice says what was not taken.
            EXPECT_EQ(told->text(), atQty ? QStringLiteral("1") : QStringLiteral("4.75"));
            EXPECT_EQ(AwaitFieldNotice(told),
                      DecimalValidator::refusedNotice(typedLast,
                                                      atQty ? DecimalValidator::Kind::Count
                                                            : DecimalValidator::Kind::Amount));
        } else if (!c.saved) {
            // Not left: the text stays to be mended.
            EXPECT_EQ(last->text(), typedLast);
        }
    }
}

// Each field keeps every key and is judged whole when left, whatever is typed or pasted.
TEST(RequestLineEditor, ThePriceAndTheQuantityAreNumberFields)
{
    ClientGlobalsGuard globals;
    RequestLineValues values { 2, 1, QStringLiteral("AC-1"), QStringLiteral("Mug"), {}, {}, {} };
    bool saved = false;
    TfrmRequestItem editor(nullptr, values, &saved, QStringLiteral("5.00"));
    ExpectNumberField(editor.PriceFld, DecimalValidator::Kind::Amount);
    ExpectNumberField(editor.QtyFld, DecimalValidator::Kind::Count);
}

// A line's stored price is loaded whole, past the field's typing limit: saved as the number it
// shows, refused until mended otherwise.
TEST(RequestLineEditor, AStoredPriceIsShownAndSavedWhole)
{
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    for (const StoredDecimalCase &c : kStoredDecimalCases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        RequestLineValues values { 2, 1, QStringLiteral("AC-1"), QStringLiteral("Mug"), {}, {},
                                   c.stored };
        bool saved = false;
        TfrmRequestItem editor(nullptr, values, &saved, QStringLiteral("5.00"));
        EXPECT_EQ(editor.PriceFld->text(), c.stored);
        editor.SaveBtnClick();
        EXPECT_EQ(saved, !c.saved.isNull());
        EXPECT_EQ(values.price, c.saved.isNull() ? c.stored : c.saved);
        EXPECT_EQ(ShownBoxes(prompts),
                  c.saved.isNull() ? QStringList { "information|Invalid price" } : QStringList());
    }
}

// A line's texts keep to what the wire carries, however they arrive.
TEST(RequestLineEditor, TextsKeepToWhatTheWireCarries)
{
    RequestLineValues values { 2, 1, {}, {}, {}, {}, {} };
    bool saved = false;
    TfrmRequestItem editor(nullptr, values, &saved, QString());
    for (QLineEdit *field : { editor.ItemNoFld, editor.DescFld, editor.ColorFld, editor.ImprintFld })
        ExpectWin1252Field(field);
}

class RequestFormLines : public ::testing::Test
{
protected:
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TfrmRequest form { 50001, QByteArray() };
};

// Its first size and place lie inside the screen's available area, frame included: the
// offscreen screen is smaller than the size the form asks for.
TEST_F(RequestFormLines, OpensWithinTheScreen)
{
    const QRect area = form.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(form.geometry().marginsAdded(WindowFrameMargins(&form))));
}

// The order's texts keep to what the wire carries, however they arrive: the addresses, the
// shipping texts and the notes. (The P.O. number, typed in upper case, keeps them too.)
TEST_F(RequestFormLines, TextsKeepToWhatTheWireCarries)
{
    for (const auto *block : { &form.Bill, &form.Ship }) {
        for (QLineEdit *field : *block)
            ExpectWin1252Field(field);
    }
    for (QLineEdit *field : { form.SalespersonTxt, form.ShipMethodTxt, form.MyShipInfoTxt })
        ExpectWin1252Field(field);
    ExpectWin1252Field(form.memo);
    TypeText(form.ponumtxt, QStringLiteral("p\u2603o-1"));
    EXPECT_EQ(form.ponumtxt->text(), QStringLiteral("PO-1"));
}

// Editing a line to no item number and no description removes it; the send and copy buttons
// follow whether any line is left.
TEST_F(RequestFormLines, EditingALineEmptyRemovesIt)
{
    EXPECT_FALSE(form.SendBtn->isEnabled());
    form.AddProductLine(1001, 144, QStringLiteral("AC-1001"), QStringLiteral("Classic Mugs"),
                        QStringLiteral("Red"), QStringLiteral("White"));
    EXPECT_TRUE(form.SendBtn->isEnabled() && form.PrintBtn->isEnabled()
                && form.EmailBtn->isEnabled());
    form.ItemList->setCurrentItem(form.ItemList->topLevelItem(0));
    form.editLine = [](RequestLineValues &values, const QString &) {
        EXPECT_EQ(values.quantity, 144);
        EXPECT_EQ(values.type, 2);
        values.itemNumber = QStringLiteral("  ");
        values.description.clear();
        return true;
    };
    form.EditBtnClick();
    EXPECT_EQ(form.ItemList->topLevelItemCount(), 0);
    EXPECT_FALSE(form.SendBtn->isEnabled());
}

// The notes take at most 500 characters as the wire counts them, a line break as two: what is
// typed past that is not taken, so the end of the notes is never cut off unseen.
TEST_F(RequestFormLines, NotesStopAtTheirLimitWithLineBreaksCountingTwo)
{
    QTest::keyClicks(form.memo, QString(522, u'x'));
    EXPECT_EQ(form.memo->toPlainText(), QString(500, u'x'));
    form.memo->clear();
    QTest::keyClicks(form.memo, QString(497, u'x'));
    QTest::keyClick(form.memo, Qt::Key_Return);
    QTest::keyClicks(form.memo, QStringLiteral("yz"));
    EXPECT_EQ(form.memo->toPlainText(), QString(497, u'x') + QStringLiteral("\ny"));
}

// The notes typed to their limit, line breaks and all, reach the server whole in the order
// (1019), each break as CR LF: nothing on the way from the box to the wire cuts them.
class RequestFormSend : public LoggedInPeerTest
{ };

TEST_F(RequestFormSend, TheNotesGoWholeWithTheirLineBreaks)
{
    TfrmRequest form { 50001, QByteArray() };
    QByteArray expected;
    for (int line = 0; expected.size() < 500; ++line) {
        if (line > 0) {
            QTest::keyClick(form.memo, Qt::Key_Return);
            expected += "\r\n";
        }
        const QByteArray text = QByteArray("Line " + QByteArray::number(line) + ": deliver to dock "
                                           + QByteArray::number(line % 4) + " before noon")
                                    .left(500 - expected.size());
        QTest::keyClicks(form.memo, QString::fromLatin1(text));
        expected += text;
    }
    ASSERT_EQ(expected.size(), 500);
    ASSERT_EQ(form.memo->toPlainText().toLatin1(), QByteArray(expected).replace("\r\n", "\n"));

    peer.expectAnyRequest().sendReply(EncodeOrderReply({ true, "Your order has been stored.", 7 }));
    connectToPeer();
    QString message;
    EXPECT_TRUE(form.SubmitOrder(false, &message)) << qPrintable(message);
    expectPeerDone();
    ASSERT_EQ(peer.received().size(), 1);
    const QByteArray frame = peer.received().at(0);
    ASSERT_GE(frame.size(), 6);
    EXPECT_EQ(quint8(frame.at(0)) | quint8(frame.at(1)) << 8, Command::SubmitOrder);
    const std::optional<OrderRecord> sent = DecodeOrderRecord(frame.mid(6));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->notes.toStdString(), expected.toStdString());
}

// A line whose price is no number (one the editor would not save) keeps the whole order from
// the server, with the line named; a sound one goes as the number it shows, written plainly.
TEST_F(RequestFormSend, ALineWhosePriceIsNoNumberIsNotSent)
{
    TfrmRequest form { 50001, QByteArray() };
    form.addLine(
        { 2, 1, QStringLiteral("AC-1"), QStringLiteral("Mug"), {}, {}, QStringLiteral("2.50") });
    form.addLine({ 1, 1, {}, QStringLiteral("Catalog"), {}, {}, QStringLiteral("12,50") });
    peer.expectAnyRequest().sendReply(EncodeOrderReply({ true, "Your order has been sent.", 8 }));
    connectToPeer();
    QString message;
    EXPECT_FALSE(form.SubmitOrder(true, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("\"12,50\" of item 2"))) << qPrintable(message);
    EXPECT_FALSE(form.sent());

    form.editLine = [](RequestLineValues &values, const QString &) {
        values.price = QStringLiteral("1,250.00");
        return true;
    };
    form.ItemList->setCurrentItem(form.ItemList->topLevelItem(1));
    form.EditBtnClick();
    EXPECT_TRUE(form.SubmitOrder(true, &message)) << qPrintable(message);
    expectPeerDone();
    ASSERT_EQ(peer.received().size(), 1);
    const std::optional<OrderRecord> sent = DecodeOrderRecord(peer.received().at(0).mid(6));
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->lines.size(), 2);
    EXPECT_EQ(sent->lines.at(0).price, "2.50");
    EXPECT_EQ(sent->lines.at(1).price, "1250.00");
}

TEST_F(RequestFormLines, DeleteAsksAndTheCloseQueryAsksOnlyForAnUnsentOrder)
{
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_TRUE(prompts.shown.isEmpty());
    form.addLine({ 4, 10, QStringLiteral("AC-2"), QStringLiteral("Pens"), {}, {}, {} });
    form.ItemList->setCurrentItem(form.ItemList->topLevelItem(0));
    prompts.questionAnswers.enqueue(false);
    form.DelBtnClick();
    EXPECT_EQ(form.ItemList->topLevelItemCount(), 1);
    EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
    EXPECT_EQ(form.ItemList->topLevelItem(0)->text(6), QStringLiteral("Order"));

    prompts.questionAnswers.enqueue(false);
    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_EQ(prompts.shown.last().caption, QStringLiteral("Are you sure?"));
    EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
}

// A client record with the name, company, e-mail, phone and fax, and a mailing and/or shipping
// address whose fields name their block.
QByteArray clientRecord(bool mailing, bool shipping)
{
    QList<QByteArray> f(34);
    f[4] = "Lee Park";
    f[6] = "Park & Sons";
    f[7] = "lee@park.example.com";
    f[11] = "555-0101";
    f[12] = "555-0102";
    const char *const parts[] = { "street", "street2", "city", "st", "zip", "co" };
    for (int i = 0; i < 6; ++i) {
        if (mailing)
            f[15 + i] = QByteArray("m-") + parts[i];
        if (shipping)
            f[21 + i] = QByteArray("s-") + parts[i];
    }
    return f.join('\t');
}

// The picked client fills the ship-to block; with both addresses the user chooses, with one
// that one is taken without a question; blind ship is checked.
TEST_F(RequestFormLines, FindClientFillsTheShipToBlock)
{
    const struct
    {
        bool mailing;
        bool shipping;
        int answer; // -1 no question, 0 No, 1 Yes
        const char *street;
    } cases[] = {
        { true, true, 1, "s-street" },
        { true, true, 0, "m-street" },
        { true, false, -1, "m-street" },
        { false, true, -1, "s-street" },
    };
    for (const auto &c : cases) {
        QByteArray picked = clientRecord(c.mailing, c.shipping);
        neighbourServices().pickClient = [&](QWidget *) { return ClientRecord(picked); };
        prompts.shown.clear();
        if (c.answer >= 0)
            prompts.questionAnswers.enqueue(c.answer == 1);
        form.clientship->setChecked(false);
        form.FindClientBtnClick();
        EXPECT_EQ(prompts.shown.size(), c.answer >= 0 ? 1 : 0) << c.street;
        EXPECT_EQ(form.Ship[AddrStreet]->text(), QString::fromLatin1(c.street));
        EXPECT_EQ(form.Ship[AddrCompany]->text(), QStringLiteral("Park & Sons"));
        EXPECT_EQ(form.Ship[AddrAttention]->text(), QStringLiteral("Lee Park"));
        EXPECT_EQ(form.Ship[AddrFax]->text(), QStringLiteral("555-0102"));
        EXPECT_TRUE(form.clientship->isChecked());
        // A text longer than its field shows from its start.
        for (const QLineEdit *field : form.Ship)
            EXPECT_EQ(field->cursorPosition(), 0) << qPrintable(field->objectName());
    }
    // Nothing picked: the block stays.
    neighbourServices().pickClient = [](QWidget *) { return ClientRecord(); };
    form.FindClientBtnClick();
    EXPECT_EQ(form.Ship[AddrStreet]->text(), QStringLiteral("s-street"));
}

QTreeWidgetItem *historyRow(QTreeWidget &list, int n, bool received)
{
    auto *row = new RecordListItem(RecordListKind::RequestHistory, &list);
    row->setCheckState(0, received ? Qt::Checked : Qt::Unchecked);
    for (int c = 1; c < 8; ++c)
        row->setText(c, QStringLiteral("r%1c%2").arg(n).arg(c));
    return row;
}

QList<QStringList> pageTexts(const report::ReportDocument &doc)
{
    QList<QStringList> pages;
    for (const report::ReportPage &page : doc.pages) {
        pages.append(QStringList());
        for (const report::ReportItem &item : page.items) {
            if (item.kind == report::ItemKind::Text)
                pages.last() << item.text;
        }
    }
    return pages;
}

// Each row prints on two lines (received mark and three cells, then the other four), pages
// break before fewer than four lines are left, and no empty page follows the last row.
TEST(OrderHistoryReport, RowsOnTwoLinesAcrossPages)
{
    ClientGlobalsGuard globals;
    UseGoldenReportSettings();
    TdmPrint print;
    for (int rows : { 2, 40 }) {
        QTreeWidget list;
        list.setColumnCount(8);
        for (int n = 0; n < rows; ++n)
            historyRow(list, n, n == 0);
        const RecordedReport recorded = RecordReport(8.5, 11, [&](report::ReportCanvas &c) {
            PrintOrderHistory(print, c, list);
        });
        ASSERT_FALSE(recorded.aborted);
        EXPECT_EQ(recorded.title, QStringLiteral("TAVO Zidede Order History"));
        const QList<QStringList> pages = pageTexts(recorded.document);
        QStringList all;
        for (const QStringList &p : pages)
            all += p;
        const qsizetype head = all.indexOf(QStringLiteral("Supplier Name"));
        ASSERT_GE(head, 0);
        EXPECT_EQ(all.mid(head - 7, 8),
                  (QStringList { "Recd", "Submitted", "Status", "Deliv Method", "Destination",
                                 "Delivery Date", "TAVO ID", "Supplier Name" }));
        EXPECT_EQ(all.mid(head + 1, 8),
                  (QStringList { "Yes", "r0c1", "r0c2", "r0c3", "r0c4", "r0c5", "r0c6",
                                 "r0c7" }));
        EXPECT_TRUE(all.contains(QStringLiteral("r%1c7").arg(rows - 1)));
        if (rows == 40) {
            EXPECT_GT(pages.size(), 1);
            EXPECT_TRUE(pages.last().join(u' ').contains(QStringLiteral("r39c7")));
        } else {
            EXPECT_EQ(pages.size(), 1);
        }
    }
}

// A page too small for the report is not printed at all.
TEST(OrderHistoryReport, ASmallPageAborts)
{
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    UseGoldenReportSettings();
    TdmPrint print;
    QTreeWidget list;
    const RecordedReport recorded
        = RecordReport(5, 5, [&](report::ReportCanvas &c) { PrintOrderHistory(print, c, list); });
    EXPECT_TRUE(recorded.aborted);
}

} // namespace
