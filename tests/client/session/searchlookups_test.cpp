// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchlookups.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QComboBox>

namespace {

// Runs the category, supplier and combo lookups against a scripted peer. The tests that connect
// queue the requests they expect together with the replies, make the calls in the same order and
// finish with expectPeerDone(). Notices to the user are read back from the recorded prompts, so a
// plain 0 can be told from a 0 that came with a notice. The helper that follows turns a combo's
// entries into a list that compares in one step.
QStringList items(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

using SearchHistoryLookups = LoggedInPeerTest;

TEST_F(SearchHistoryLookups, LookupCategoryNumber)
{
    // \xe9 is the single Latin-1 byte for é, while the call passes the name as a QString, so the
    // text must not go out as UTF-8.
    peer.expectRequest(Command::CategoryNumber, WireFrame::textPayload("Caf\xe9 Mugs"))
        .sendReply(Int32Bytes(629));
    connectToPeer();

    EXPECT_EQ(LookupCategoryNumber(QStringLiteral("Café Mugs")), 629);
    // An empty text asks nothing.
    EXPECT_EQ(LookupCategoryNumber(QString()), 0);
    expectPeerDone();
    // Two calls but one request: the empty text got its 0 without asking the peer.
    EXPECT_EQ(peer.received().size(), 1);
}

TEST_F(SearchHistoryLookups, CheckSupplierHasProducts)
{
    const QString noProducts = QStringLiteral("information|Supplier does not have products");
    // The first argument and the text go out as tab-terminated fields. The reply holds the
    // supplier number and then a flag: 1 brings no notice, 0 does.
    peer.expectRequest(Command::SupplierLookup, WireFrame::textPayload("5\t12345\t"))
        .sendReply(WireFrame::textPayload("4711\t1\t"))
        .expectRequest(Command::SupplierLookup, WireFrame::textPayload("1\tAcme\t"))
        .sendReply(WireFrame::textPayload("4712\t0\t"))
        .expectRequest(Command::SupplierLookup, WireFrame::textPayload("2\tNobody\t"))
        .sendReply(WireFrame::textPayload("0\t\t"));
    connectToPeer();

    EXPECT_EQ(CheckSupplierHasProducts(5, QStringLiteral("12345")), 4711);
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The notice does not change the result: the number 4712 is still returned.
    EXPECT_EQ(CheckSupplierHasProducts(1, QStringLiteral("Acme")), 4712);
    ASSERT_EQ(boxes(), QStringList { noProducts });
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("The supplier you selected (Acme) does not currently have any "
                             "active products listed."));

    // None found: the same notice.
    EXPECT_EQ(CheckSupplierHasProducts(2, QStringLiteral("Nobody")), 0);
    // The prompts were not cleared, so the list holds one notice for Acme and one for Nobody.
    EXPECT_EQ(boxes(), QStringList(2, noProducts));
    expectPeerDone();
}

TEST_F(SearchHistoryLookups, SupplierLookupTellsAFailedLookupFromNoneFound)
{
    peer.expectRequest(Command::SupplierLookup, WireFrame::textPayload("2\tNobody\t"))
        .sendReply(WireFrame::textPayload("0\t0\t"))
        .expectRequest(Command::SupplierLookup, WireFrame::textPayload("2\tGarbled\t"))
        .sendReply(WireFrame::textPayload("?\t1\t"))
        .expectRequest(Command::SupplierLookup, WireFrame::textPayload("2\tCut\t"))
        .close();
    connectToPeer();

    EXPECT_EQ(LookUpSupplierWithProducts(2, QStringLiteral("Nobody")), std::optional<int>(0));
    EXPECT_EQ(boxes(), QStringList { "information|Supplier does not have products" });
    // Cleared so that the next check sees only what the Garbled lookup shows.
    prompts.shown.clear();
    // A reply without a number and a cut connection are failures, with no notice of products.
    EXPECT_EQ(LookUpSupplierWithProducts(2, QStringLiteral("Garbled")), std::nullopt);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(LookUpSupplierWithProducts(2, QStringLiteral("Cut")), std::nullopt);
    // Rules out this one notice and leaves room for others that a cut connection may bring.
    EXPECT_FALSE(boxes().contains(QStringLiteral("information|Supplier does not have products")));
    expectPeerDone();
}

TEST_F(SearchHistoryLookups, FillComboFromServer)
{
    peer.expectRequest(Command::FilterList, WireFrame::textPayload("1"))
        .sendReply(WireFrame::textPayload("Canada\tMexico\t\tUSA\t"))
        .expectRequest(Command::FilterList, WireFrame::textPayload("0"))
        .sendReply(WireFrame::textPayload("\tAK\tAL\t"));
    connectToPeer();
    QComboBox combo;
    // An entry from before shows that filling replaces the contents instead of adding to them.
    combo.addItem(QStringLiteral("old"));

    // An empty entry ends the list.
    EXPECT_TRUE(FillComboFromServer(&combo, 1));
    EXPECT_EQ(items(combo), (QStringList { QStringLiteral("Canada"), QStringLiteral("Mexico") }));

    // This reply starts with a tab, so its first entry is empty and the list ends before AK. That
    // is still a success, with no entries.
    EXPECT_TRUE(FillComboFromServer(&combo, 0));
    EXPECT_EQ(combo.count(), 0);
    expectPeerDone();
}

TEST_F(SearchHistoryLookups, WithoutConnectionNothingIsAskedOrSaid)
{
    // A fatal failure inside a helper leaves just the helper; the macro makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));

    EXPECT_EQ(LookupCategoryNumber(QStringLiteral("Pens")), 0);
    EXPECT_EQ(CheckSupplierHasProducts(1, QStringLiteral("Acme")), 0);
    EXPECT_FALSE(FillComboFromServer(&combo, 0));

    // The failed fill has still removed the old entry.
    EXPECT_EQ(combo.count(), 0);
    EXPECT_FALSE(boxes().contains(QStringLiteral("information|Supplier does not have products")));
    EXPECT_EQ(connectUi.events.count(QStringLiteral("begin")), 3) << "one connect attempt each";
}

} // namespace
