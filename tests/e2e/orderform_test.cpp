// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The order form and the order history against the stand-in: the defaults (1076), orders and
// copies (1019), the history (1030) and the copy's PDF (1062).
#include "clientserverfixture.h"

#include "client/net/ordercalls.h"
#include "client/net/suppliercalls.h"
#include "client/records/frmrequest.h"
#include "client/records/frmrequesthist.h"
#include "client/records/frmrequestitem.h"
#include "client/records/recordsmodule.h"
#include "client/services/orderrecords.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/tabrecord.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/support/fakedesktopshell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr qint32 kAcme = 50001;
constexpr qint32 kNorthwind = 50002;

class OrderFormE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        ASSERT_TRUE(m_session.isValid());
        // The base fixture's guard puts it back.
        SessionTempDir = m_session.path();
    }

    void TearDown() override
    {
        // An unsent form would ask; the test is done with it.
        delete OpenOrderForm();
        LoggedInFixture::TearDown();
    }

    TfrmRequest *openForAcme()
    {
        EXPECT_TRUE(OpenRequestForm(true, kAcme, 1001, 144, QStringLiteral("AC-1001"),
                                    QStringLiteral("Classic Mugs"), QStringLiteral("Red"),
                                    QStringLiteral("White")));
        // Acme has notes for orders: shown once, when the form first comes up.
        EXPECT_EQ(boxes(), QStringList { QStringLiteral(
                               "information|Special Notes from this Supplier") });
        prompts.shown.clear();
        return OpenOrderForm();
    }

    // The account's requests of the last days as the history lists them.
    QList<RequestHistoryRow> history()
    {
        const QDate today = QDate::currentDate();
        return calls::requestHistory(tcm, { today.addDays(-1), today, 0 }).value;
    }

    std::optional<RequestHistoryRow> historyRow(qint32 requestId)
    {
        for (const RequestHistoryRow &r : history()) {
            if (r.requestId == requestId)
                return r;
        }
        return std::nullopt;
    }

    FakeDesktopShell shell;

private:
    QTemporaryDir m_session;
};

TEST_F(OrderFormE2e, OpensWithTheDefaultsAndRefusesOtherSuppliers)
{
    // Northwind takes no requests: no form at all.
    EXPECT_FALSE(OpenRequestForm(false, kNorthwind, 0, 0, {}, {}, {}, {}));
    EXPECT_EQ(OpenOrderForm(), nullptr);
    EXPECT_EQ(boxes(),
              QStringList { QStringLiteral("information|Supplier Does Not Accept Requests") });
    prompts.shown.clear();

    TfrmRequest *form = openForAcme();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("(50001) - Distributor Order")));
    EXPECT_FALSE(form->Bill[AddrCompany]->text().isEmpty());
    EXPECT_EQ(form->Ship[AddrCompany]->text(), QStringLiteral("Demo Promotions Warehouse"));
    EXPECT_EQ(form->Ship[AddrStreet]->text(), QStringLiteral("88 Commerce Dr"));
    EXPECT_EQ(form->SalespersonTxt->text(), form->Bill[AddrAttention]->text());
    ASSERT_EQ(form->ItemList->topLevelItemCount(), 1);
    EXPECT_EQ(form->ItemList->topLevelItem(0)->text(6), QStringLiteral("Sample"));
    EXPECT_TRUE(form->SendBtn->isEnabled());

    // Another supplier while Acme's order is open: refused, the open form as it was.
    EXPECT_FALSE(OpenRequestForm(true, kNorthwind, 7, 1, QStringLiteral("X"), {}, {}, {}));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|Order Already Open") });
    // The same supplier from a product adds one more sample line to the same form.
    EXPECT_TRUE(OpenRequestForm(true, kAcme, 1002, 1, QStringLiteral("AC-2002"), {}, {}, {}));
    EXPECT_EQ(OpenOrderForm(), form);
    EXPECT_EQ(form->ItemList->topLevelItemCount(), 2);
}

// The supplier window's request button and the product detail's request reach the form
// through the module's hooks: one form, the product as a sample line.
TEST_F(OrderFormE2e, TheHooksOpenOneForm)
{
    RecordsModule module;
    module.install();
    const NeighbourServices &n = neighbourServices();
    ASSERT_TRUE(n.openRequestForm && n.openRequests);
    n.openRequests(kAcme);
    QPointer<TfrmRequest> form = OpenOrderForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ItemList->topLevelItemCount(), 0);
    n.openRequestForm({ kAcme, 1001, 1, QStringLiteral("AC-1001"), QStringLiteral("Classic Mugs"),
                        QStringLiteral("Random"), QStringLiteral("Random") });
    EXPECT_EQ(OpenOrderForm(), form);
    ASSERT_EQ(form->ItemList->topLevelItemCount(), 1);
    EXPECT_EQ(form->ItemList->topLevelItem(0)->text(1), QStringLiteral("AC-1001"));
    module.uninstall();
    EXPECT_TRUE(form.isNull());
    neighbourServices().openRequestForm = nullptr;
    neighbourServices().openRequests = nullptr;
}

// A copy stores the order as pending under a new number; the send goes under the same number
// and the history shows it sent by e-mail at once, with its PDF.
TEST_F(OrderFormE2e, ACopyThenASendReuseTheRequestNumber)
{
    QPointer<TfrmRequest> form = openForAcme();
    ASSERT_TRUE(form);
    form->PrintBtnClick(0);
    const qint32 number = form->requestNumber();
    ASSERT_GT(number, 0);
    EXPECT_FALSE(form->sent());
    ASSERT_EQ(shell.files.size(), 1);
    QFile copy(shell.files.at(0).path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().startsWith("%PDF"));
    std::optional<RequestHistoryRow> row = historyRow(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->status, "W");

    // The e-mail copy goes to the supplier's address as "Order.pdf", still the same request.
    form->PrintBtnClick(1);
    EXPECT_EQ(form->requestNumber(), number);
    ASSERT_EQ(shell.mails.size(), 1);
    ASSERT_EQ(shell.mails.at(0).attachments.size(), 1);
    EXPECT_EQ(QFileInfo(shell.mails.at(0).attachments.at(0)).fileName(),
              QStringLiteral("Order.pdf"));
    EXPECT_TRUE(shell.mails.at(0).body.contains(QString(59, u'_')));

    prompts.questionAnswers.enqueue(false); // no copy now
    form->SendBtnClick();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
    row = historyRow(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->status, "E");
    EXPECT_EQ(row->deliveryMethod, "E");
}

// A line typed key by key in the line editor, as a user would through Add: a quantity past its
// range and a price with a decimal comma are each refused with a word and nothing is saved from
// them; the line then typed holds the numbers its fields show, and Send to Supplier delivers
// those numbers to the stand-in, written plainly (the copy it keeps lists the line as it got it).
TEST_F(OrderFormE2e, TypedPricesAndQuantitiesGoAsTheirFieldsShowThem)
{
    QPointer<TfrmRequest> form = openForAcme();
    ASSERT_TRUE(form);
    QStringList boxesWhileEditing;
    QString priceShownAfterRefusal;
    QTimer::singleShot(0, form, [&] {
        auto *editor = qobject_cast<TfrmRequestItem *>(QApplication::activeModalWidget());
        ASSERT_TRUE(editor);
        // Whatever happens here, the editor's loop ends.
        const auto closeAnyway = qScopeGuard([editor] {
            if (editor->isVisible())
                editor->reject();
        });
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        QPushButton *save = nullptr;
        for (QPushButton *b : editor->findChildren<QPushButton *>()) {
            if (b->text() == u"&Save")
                save = b;
        }
        ASSERT_TRUE(save);
        const auto typeInto = [](QLineEdit *field, const QString &text) {
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
        };
        typeInto(editor->ItemNoFld, QStringLiteral("AC-2"));
        typeInto(editor->DescFld, QStringLiteral("Desk Lamp"));
        typeInto(editor->QtyFld, QStringLiteral("9999999999"));
        QTest::keyClick(editor->QtyFld, Qt::Key_Tab);
        typeInto(editor->PriceFld, QStringLiteral("12,50"));
        EXPECT_EQ(editor->PriceFld->text(), QStringLiteral("12,50"));
        QTest::mouseClick(save, Qt::LeftButton); // the quantity is told
        QTest::mouseClick(save, Qt::LeftButton); // then the price
        priceShownAfterRefusal = editor->PriceFld->text();
        boxesWhileEditing = boxes();
        typeInto(editor->QtyFld, QStringLiteral("1,000"));
        typeInto(editor->PriceFld, QStringLiteral("1,250.00"));
        QTest::keyClick(editor->PriceFld, Qt::Key_Return);
    });
    form->AddBtnClick();

    EXPECT_EQ(boxesWhileEditing, (QStringList { QStringLiteral("information|Invalid quantity"),
                                                QStringLiteral("information|Invalid price") }));
    EXPECT_EQ(priceShownAfterRefusal, QString());
    ASSERT_EQ(form->ItemList->topLevelItemCount(), 2);
    const QTreeWidgetItem *line = form->ItemList->topLevelItem(1);
    EXPECT_EQ(line->text(0), QStringLiteral("1000"));
    EXPECT_EQ(line->text(5), QStringLiteral("1250.00"));

    prompts.shown.clear();
    prompts.questionAnswers.enqueue(true); // view the copy the stand-in keeps
    form->SendBtnClick();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("question|View or Print Copy?") });
    ASSERT_EQ(shell.files.size(), 1);
    QFile copy(shell.files.at(0).path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray pdf = copy.readAll();
    // Each line is a literal of its own: "(1000 x AC-2 ...) Tj".
    EXPECT_TRUE(pdf.contains("(1000 x AC-2 Desk Lamp \\(Sample\\) at 1250.00) Tj"))
        << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("(144 x AC-1001 Classic Mugs"));
    for (const char *never : { "9999999999", "12,50", "(0 x AC-2" })
        EXPECT_FALSE(pdf.contains(never)) << never;
}

// The stand-in checks what the form cannot: a refused order keeps the form and its lines.
TEST_F(OrderFormE2e, ARefusedOrderKeepsItsLines)
{
    const ServerCall<QByteArray> northwind = calls::supplierRecord(tcm, kNorthwind);
    ASSERT_TRUE(northwind.answered());
    // A record that says it accepts, as an out-of-date one might: the server says no.
    QList<QByteArray> fields = northwind.value.split('\t');
    fields[SupplierField::AcceptsRequests] = "1";
    auto *form = new TfrmRequest(kNorthwind, fields.join('\t'));
    form->show();
    form->addLine({ 3, 50, QStringLiteral("NW-1"), QStringLiteral("Tote"), {}, {}, {} });
    const int before = int(history().size());
    form->SendBtnClick();
    EXPECT_EQ(boxes().last(), QStringLiteral("information|Request Could Not Be Sent!"));
    EXPECT_EQ(prompts.shown.last().text,
              QStringLiteral("This supplier does not accept requests through TAVO."));
    EXPECT_EQ(form->ItemList->topLevelItemCount(), 1);
    EXPECT_FALSE(form->sent());
    EXPECT_EQ(form->requestNumber(), 0);
    EXPECT_EQ(int(history().size()), before);
    prompts.questionAnswers.enqueue(true);
    form->close();
}

// The connection resets after the order went out: the supplier may have it. One box says so
// and where to look; the form keeps the order unsent, and the stand-in has it once.
TEST_F(OrderFormE2e, AnOrderWhoseReplyIsLostMayHaveBeenSent)
{
    QPointer<TfrmRequest> form = openForAcme();
    ASSERT_TRUE(form);
    const QString supplier = form->windowTitle().section(QStringLiteral(" ("), 0, 0);
    ASSERT_FALSE(supplier.isEmpty());
    const QList<RequestHistoryRow> before = history();
    ASSERT_EQ(control("next-reply 1019 reset"), "OK");

    form->SendBtnClick();

    ASSERT_EQ(boxes(), QStringList { QStringLiteral("warning|Order may have been sent") });
    const QString text = prompts.shown.at(0).text;
    EXPECT_TRUE(text.contains(supplier)) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Order History"))) << qPrintable(text);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->sent());
    EXPECT_EQ(form->ItemList->topLevelItemCount(), 1);
    ASSERT_TRUE(tcm.EnsureConnected());
    QList<RequestHistoryRow> added;
    for (const RequestHistoryRow &row : history()) {
        const bool listed = std::any_of(before.cbegin(), before.cend(), [&](const auto &b) {
            return b.requestId == row.requestId;
        });
        if (!listed)
            added << row;
    }
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.at(0).status, "E");

    // Closing asks about an order that may be in the history, not one never sent.
    prompts.questionAnswers.enqueue(false);
    form->close();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(boxes().last(), QStringLiteral("question|Are you sure?"));
    const QString question = prompts.shown.last().text;
    EXPECT_TRUE(question.contains(QStringLiteral("may have been sent already"))
                && question.contains(QStringLiteral("Order History")))
        << qPrintable(question);
    EXPECT_FALSE(question.contains(QStringLiteral("without sending it to the supplier")))
        << qPrintable(question);
    EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
    prompts.questionAnswers.enqueue(true);
    form->close();
    EXPECT_TRUE(waitFor([&] { return !form; }));
}

TEST_F(OrderFormE2e, AnOrderWithoutLinesOrFromAnAccountWithoutTheRightIsRefused)
{
    OrderRecord order;
    order.supplierId = kAcme;
    ServerCall<OrderReply> reply = calls::submitOrder(tcm, order);
    EXPECT_TRUE(reply.refused());
    EXPECT_EQ(reply.value.message, "Please add at least one item to your order.");
    order.lines = { { 2, "1", "AC-1001", "Classic Mugs", {}, {}, {} } };
    // Someone else's request number is refused as unknown.
    order.requestNumber = 7101;
    reply = calls::submitOrder(tcm, order);
    EXPECT_TRUE(reply.refused());
    EXPECT_EQ(reply.value.message, "This order can no longer be changed.");
    // A sent request takes no more submissions.
    order.requestNumber = 7001;
    EXPECT_TRUE(calls::submitOrder(tcm, order).refused());
}

// A reply that says nothing sound is a refusal: the form keeps its lines and no number, and
// defaults that cannot be read close the form after the warning.
TEST_F(OrderFormE2e, BrokenRepliesLeaveTheFormAsItWas)
{
    QPointer<TfrmRequest> form = openForAcme();
    ASSERT_TRUE(form);
    ASSERT_EQ(control("next-reply 1019 malformed"), "OK");
    form->PrintBtnClick(0);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|Request Could Not Be Processed") });
    EXPECT_EQ(form->requestNumber(), 0);
    EXPECT_EQ(form->ItemList->topLevelItemCount(), 1);
    EXPECT_TRUE(shell.files.isEmpty());
    prompts.questionAnswers.enqueue(true);
    form->close();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
    prompts.shown.clear();

}

// Defaults that cannot be read close the form after the warning, without a question and
// without touching the order preferences the user saved: the form never showed them.
TEST_F(OrderFormE2e, AFormWithoutItsDefaultsClosesAndKeepsTheSavedPreferences)
{
    Settings.RequestContactPref = QStringLiteral("F");
    Settings.RequestCall4Chgs = true;
    Settings.RequestDelConfirm = true;
    Settings.RequestClientShip = true;
    Settings.RequestMyShipInfo = QStringLiteral("UPS 4411");
    ASSERT_EQ(control("next-reply 1076 malformed"), "OK");
    EXPECT_FALSE(OpenRequestForm(true, kAcme, 1001, 144, QStringLiteral("AC-1001"),
                                 QStringLiteral("Classic Mugs"), {}, {}));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Could not get setup info") });
    EXPECT_TRUE(waitFor([] { return OpenOrderForm() == nullptr; }));
    EXPECT_EQ(boxes().size(), 1) << "closed without a question";
    EXPECT_EQ(Settings.RequestContactPref, QStringLiteral("F"));
    EXPECT_TRUE(Settings.RequestCall4Chgs && Settings.RequestDelConfirm
                && Settings.RequestClientShip);
    EXPECT_EQ(Settings.RequestMyShipInfo, QStringLiteral("UPS 4411"));
}

// What the user chose is the next form's start: the shipping account only when saved as the
// default, the contact preference and the two options always, blind ship for the run.
TEST_F(OrderFormE2e, ClosingKeepsTheChoicesForTheNextForm)
{
    QPointer<TfrmRequest> form = openForAcme();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->NeedInHandDate->isEnabled());
    EXPECT_EQ(form->NeedInHandDate->date(), QDate::currentDate().addDays(7));
    form->NeedInHandCheck->setChecked(true);
    EXPECT_TRUE(form->NeedInHandDate->isEnabled());
    form->MyShipInfoTxt->setText(QStringLiteral("UPS 4411"));
    form->SaveShipInfo->setChecked(true);
    form->ContactPrefFax->setChecked(true);
    form->call4chgs->setChecked(true);
    form->DelConfirm->setChecked(true);
    form->clientship->setChecked(true);
    prompts.questionAnswers.enqueue(true);
    form->close();
    ASSERT_TRUE(waitFor([&] { return form.isNull(); }));
    EXPECT_EQ(Settings.RequestMyShipInfo, QStringLiteral("UPS 4411"));
    EXPECT_EQ(Settings.RequestContactPref, QStringLiteral("F"));
    EXPECT_TRUE(Settings.RequestCall4Chgs && Settings.RequestDelConfirm
                && Settings.RequestClientShip);
    prompts.shown.clear();

    form = openForAcme();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->MyShipInfoTxt->text(), QStringLiteral("UPS 4411"));
    EXPECT_TRUE(form->ContactPrefFax->isChecked());
    EXPECT_TRUE(form->clientship->isChecked());
    form->MyShipInfoTxt->setText(QStringLiteral("not saved"));
    prompts.questionAnswers.enqueue(true);
    form->close();
    ASSERT_TRUE(waitFor([&] { return form.isNull(); }));
    EXPECT_EQ(Settings.RequestMyShipInfo, QStringLiteral("UPS 4411"));
}

// The exit asks about an unsent order with lines; No keeps the program and the form.
TEST_F(OrderFormE2e, TheExitAsksAboutAnUnsentOrder)
{
    EXPECT_TRUE(RequestFormCloseQuery());
    QPointer<TfrmRequest> form = openForAcme();
    ASSERT_TRUE(form);
    prompts.questionAnswers.enqueue(false);
    EXPECT_FALSE(RequestFormCloseQuery());
    EXPECT_EQ(boxes().last(), QStringLiteral("question|Are you sure?"));
    prompts.questionAnswers.enqueue(false);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form);
    // Yes only answers; the exit closes the form once every question was answered, without a
    // second question.
    prompts.questionAnswers.enqueue(true);
    const qsizetype asked = prompts.shown.size();
    EXPECT_TRUE(RequestFormCloseQuery());
    EXPECT_TRUE(form);
    CloseRequestFormForExit();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
    EXPECT_EQ(prompts.shown.size(), asked + 1);
}

// The order history lists the account's requests of the last 30 days with the one just sent;
// selecting rows sends nothing, a refused tick is put back with a box.
TEST_F(OrderFormE2e, TheHistoryShowsTheSentRequest)
{
    OrderRecord order;
    order.supplierId = kAcme;
    order.send = true;
    order.lines = { { 2, "1", "AC-1001", "Classic Mugs", {}, {}, {} } };
    const ServerCall<OrderReply> sent = calls::submitOrder(tcm, order);
    ASSERT_TRUE(sent.answered());

    TfrmRequestHist window(nullptr);
    window.show();
    QTreeWidget *list = window.RequestList;
    QTreeWidgetItem *mine = nullptr, *pending = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (row->data(0, RecordIdRole).toInt() == sent.value.requestNumber)
            mine = row;
        if (row->data(0, RecordIdRole).toInt() == 7005)
            pending = row;
    }
    ASSERT_TRUE(mine && pending);
    EXPECT_EQ(mine->text(2), QStringLiteral("Emailed"));
    EXPECT_EQ(window.StartDate->date(), QDate::currentDate().addDays(-30));

    list->setCurrentItem(pending);
    list->setCurrentItem(mine);
    mine->setSelected(false);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(control("stats").contains(" 1061="));
    pending->setCheckState(0, Qt::Checked);
    EXPECT_EQ(pending->checkState(0), Qt::Unchecked);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Could not save change") });
    mine->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(control("stats").contains(" 1061=2"));
    window.GoBtnClick();
    EXPECT_EQ(boxes().size(), 1);

    mine = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->data(0, RecordIdRole).toInt() == sent.value.requestNumber)
            mine = list->topLevelItem(i);
    }
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->checkState(0), Qt::Checked);
    window.RequestListDblClick(mine);
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_TRUE(shell.files.at(0).path.endsWith(QStringLiteral("RequestHist.pdf")));
}

// The history opens at one size at which every column reads whole, caption and rows alike,
// without scrolling sideways.
TEST_F(OrderFormE2e, TheHistoryShowsEveryColumnWhole)
{
    TfrmRequestHist window(nullptr);
    window.show();
    QTreeWidget *list = window.RequestList;
    ASSERT_GT(list->topLevelItemCount(), 3);
    QCoreApplication::processEvents();
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < list->columnCount(); ++column) {
        EXPECT_GE(list->columnWidth(column), list->header()->sectionSizeHint(column)) << column;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QString text = list->topLevelItem(row)->text(column);
            EXPECT_GT(list->columnWidth(column), metrics.horizontalAdvance(text))
                << column << " " << text.toStdString();
        }
    }
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(window.width(), 1280) << "it fits the screen";
}

// Tools > Order History opens its window only on a session: a cancelled connect opens
// nothing, a made one opens the window.
using OrderHistoryCommandE2e = ClientServerFixture;

TEST_F(OrderHistoryCommandE2e, OpensOnlyAfterTheConnectSucceeded)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    RecordsModule module;
    FakeCommandBinder binder(true);
    module.bindCommands(binder);
    int opened = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *window = qobject_cast<TfrmRequestHist *>(QApplication::activeModalWidget())) {
            ++opened;
            window->reject();
        }
    });
    poll.start(20);

    Settings.SavePassword = false; // the login dialog comes up and is cancelled
    binder.run(MainCommand::RequestHistory);
    EXPECT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(control("stats").contains(" 1030="));

    Settings.SavePassword = true;
    binder.run(MainCommand::RequestHistory);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(tcm.IsConnected(true));
}

} // namespace
