// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The product detail window as the program wires it: a single-product tab built on the real
// main window, the neighbour services the match list calls, and the shared commands bound to
// the window.
#include "client/app/clientmodules.h"

#include "client/base/settings.h"
#include "client/detail/frmprddtl.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maintabarea.h"
#include "client/mainwindow/maintoolbar.h"
#include "client/net/tcm.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "tests/client/support/productrecordtext.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/scriptedpeer.h"
#include "tests/support/testdata.h"

#include "client/widgets/sessiontabbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
namespace F = ProductField;

namespace {

// Runs the client's modules against a scripted server on the local machine. A test first lists the
// requests it expects with their replies, then opens a tab or a product and checks the window, the
// session record and the bound commands.
class ProductDetailWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings.HideLowScreenResMsg = true;
        modules = std::make_unique<ClientModules>();
        TCM &tcm = modules->connection();
        // Limits how long a request the script leaves unanswered can hold up a test.
        tcm.setReadTimeoutMs(3000);
        // Set by hand, since no login exchange is scripted.
        Settings.LoggedIn = true;
        // Fatal in the set-up, so without a connection the test body is not run.
        ASSERT_TRUE(tcm.ConnectToHost(u"127.0.0.1"_s, peer.port(), 5000));
        tcm.StartListening();
    }
    void TearDown() override
    {
        // Tabs are closed and their events run while the modules still exist; the session hooks
        // are reset last, once nothing uses them.
        CloseAllSessions();
        QCoreApplication::processEvents();
        modules.reset();
        QCoreApplication::processEvents();
        ResetSessionHooks();
    }
    // The server's answers to showing product 500001 of supplier 1001.
    void expectProduct(const QByteArray &record)
    {
        peer.expectRequest(Command::ProductDetail, Int32Bytes(500001)).sendReply(record);
        // An empty record stands for a product the server no longer has, and then no supplier
        // request may follow. Otherwise supplier 1001, named in the product record, is asked for
        // next.
        if (!record.isEmpty())
            peer.expectRequest(Command::SupplierRecord, Int32Bytes(1001))
                .sendReply(SupplierRecordText({ { SupplierField::Number, "1001" } }));
    }
    int tabCount() const { return modules->mainWindow().TabArea->Tabs->count(); }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    // Declared before the modules, so the server's end outlives the client's connection.
    ScriptedPeer peer;
    std::unique_ptr<ClientModules> modules;
};

TEST_F(ProductDetailWiringTest, ASingleProductTabShowsItsProductWithTheSharedCommands)
{
    // Marked as not pictured, and the script holds no picture request: the product and its
    // supplier are all that is asked for.
    expectProduct(ProductRecordText({ { F::Id, "500001" },
                                      { F::SupplierNumber, "1001" }, { F::NotPictured, "1" },
                                      { F::ItemNumber, "M-1" },
                                      { F::Name, "Classic Mug" } }));
    // The product number travels as text, "500001", and must reach the server as the 32-bit number
    // the script expects.
    ASSERT_TRUE(OpenSessionTab(stProductDetail, "500001"));
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();

    TfrmMain &main = modules->mainWindow();
    // Opening the tab made it the current session, so this is its slot.
    const int slot = CurSession;
    auto *window = qobject_cast<TfrmPrdDtl *>(Sessions[slot].DetailForm.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(main.TabArea->activeSessionWindow(), window);
    // The tab text joins item number and name with a space: "M-1" and "Classic Mug".
    EXPECT_EQ(main.TabArea->Tabs->tabText(main.TabArea->Tabs->currentIndex()),
              u"M-1 Classic Mug"_s);
    EXPECT_EQ(Sessions[slot].ResultKind, 'R');
    EXPECT_EQ(window->PrName->text(), u"Classic Mug"_s);
    EXPECT_TRUE(IsProductDetailShown(slot));

    MainActions &a = *main.Actions;
    EXPECT_EQ(a.boundTo(a.PageHelp), window);
    EXPECT_EQ(a.boundTo(a.FilePrint), window);
    EXPECT_EQ(a.boundTo(a.EditCopyProd), window);
    // No back form, and no list view box for a single product.
    EXPECT_EQ(a.boundTo(a.BackBtn), nullptr);
    EXPECT_FALSE(main.ToolBar->listViewPanelVisible());

    // Closing a single product's window shows nothing new; the window stays.
    CloseProductDetail(slot);
    // With no back form there is nothing to return to, so closing leaves the same window in front
    // and in the session record.
    EXPECT_EQ(main.TabArea->activeSessionWindow(), window);
    EXPECT_EQ(Sessions[slot].DetailForm, window);
}

TEST_F(ProductDetailWiringTest, ASingleProductTabThatCannotShowItsProductGoes)
{
    // Counted before opening, so the check holds whatever tabs the main window starts with.
    const int before = tabCount();
    expectProduct(QByteArray());
    OpenSessionTab(stProductDetail, "500001");
    EXPECT_TRUE(peer.waitIdle());
    // Lets removal of the tab that goes through the event loop finish before the tabs are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(tabCount(), before);
    // Fatal, because the last prompt is read next and the list must not be empty.
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().caption, u"Product No Longer Available"_s);
}

TEST_F(ProductDetailWiringTest, TheMatchListOpensTheTabsWindowWithItselfAsBackForm)
{
    // A tab whose own window asks nothing of the server.
    ASSERT_TRUE(OpenSessionTab(stProjectCenter, QByteArray()));
    const int slot = CurSession;
    SessionRec &r = Sessions[slot];
    ProductListEntry entry;
    entry.ProductId = 500001;
    entry.SupplierId = 1001;
    // Index 0 is a blank entry, so position 1 is product 500001. The lists therefore hold two
    // entries while the counts, which leave the blank out, are 1.
    r.Results = { ProductListEntry {}, entry };
    r.ResultOrder = { 0, 1 };
    r.ResultCount = r.ShownCount = r.CurrentResult = 1;
    // A plain widget will do as the match list, since it is only compared by address and brought
    // to the front.
    QWidget list;
    EXPECT_FALSE(IsProductDetailShown(slot));
    expectProduct(ProductRecordText({ { F::Id, "500001" }, { F::SupplierNumber, "1001" }, { F::NotPictured, "1" } }));
    // Position and product number name the same entry, number 1 in the results filled above.
    ASSERT_TRUE(OpenProductDetail(slot, { .position = 1, .productId = 500001 }, &list));
    EXPECT_TRUE(peer.waitIdle());
    auto *window = qobject_cast<TfrmPrdDtl *>(r.DetailForm.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->BackForm, &list);
    EXPECT_TRUE(IsProductDetailShown(slot));
    // Unlike a single product's window, this one has somewhere to go back to, so it binds the Back
    // command.
    EXPECT_EQ(modules->mainWindow().Actions->boundTo(modules->mainWindow().Actions->BackBtn),
              window);

    // Shown again after the order changed: the same product is asked for again.
    peer.expectRequest(Command::ProductDetail, Int32Bytes(500001))
        .sendReply(ProductRecordText({ { F::Id, "500001" }, { F::SupplierNumber, "1001" }, { F::NotPictured, "1" } }));
    // The window is already open, and this time the script expects the product request alone,
    // without one for the supplier.
    EXPECT_TRUE(ShowCurrentProduct(slot, { .position = 1, .productId = 500001 }));
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();

    CloseProductDetail(slot);
    // Closing brings the back form to the front, and the product no longer counts as shown.
    EXPECT_EQ(modules->mainWindow().TabArea->activeSessionWindow(), &list);
    EXPECT_FALSE(IsProductDetailShown(slot));
}

} // namespace
