// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/pressupplierrefresh.h"

#include "client/presentations/document/presentationitem.h"
#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "tests/client/catalog/samplerecords.h"
#include "tests/client/support/loggedinpeer.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray supplierRecord(const QString &company)
{
    return WireFrame::textPayload(WireRecord(
        SupplierField::Count,
        { { SupplierField::CompanyName, company }, { SupplierField::MailCity, u"Dayton"_s } }));
}

// An item as its file holds it: a stale block of the supplier.
PresentationItem itemOf(const QByteArray &tavoId, bool autoUpdate = true)
{
    PresentationItem item;
    item.TAVOID = tavoId;
    item.AutoUpdateSuppInfo = autoUpdate;
    item.CoName = "Stale Co";
    item.SuppCity = "Old Town";
    return item;
}

class PresSupplierRefreshTest : public LoggedInPeerTest
{
};

// Two items of one supplier and one of another ask twice; items without automatic update or
// without a supplier number ask nothing and keep their blocks.
TEST_F(PresSupplierRefreshTest, EachAutomaticSupplierIsAskedOnceAndFillsItsItems)
{
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(supplierRecord(u"Acme Promotions"_s))
        .expectRequest(Command::SupplierRecord, EncodeRecordId(50002))
        .sendReply(WireFrame::textPayload(""))
        .expectSilence(200);
    connectToPeer();

    QList<PresentationItem> items = {
        itemOf("50001"),        itemOf("50002"), itemOf(" 50001 "),
        itemOf("50003", false), itemOf(""),      itemOf("123"),
    };
    PresSupplierRefresh refresh(&cm);
    for (const PresentationItem &item : items)
        refresh.collect(item);
    for (const PresentationItem &item : items) // a second pass, as the renderer measures
        refresh.collect(item);
    expectPeerDone();
    EXPECT_EQ(refresh.askedCount(), 2);

    for (PresentationItem &item : items)
        refresh.apply(item);
    const struct
    {
        const char *company;
        const char *city;
    } expected[] = {
        { "Acme Promotions", "Dayton" },
        // The server knows no such supplier: the block says so, as the item page does.
        { "*** No supplier exists for the specified TAVO ID ***", "" },
        { "Acme Promotions", "Dayton" },
        { "Stale Co", "Old Town" },
        { "Stale Co", "Old Town" },
        { "Stale Co", "Old Town" },
    };
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].CoName, expected[i].company) << i;
        EXPECT_EQ(items[i].SuppCity, expected[i].city) << i;
    }
}

// Of an answered record only the block's fields stay: a supplier whose record carries megabytes
// of notes costs the run a few lines, and the items still print the whole block.
TEST_F(PresSupplierRefreshTest, OnlyTheBlocksFieldsOfAnAnswerAreKept)
{
    const QString notes(2 * 1024 * 1024, u'n');
    const QByteArray record
        = WireFrame::textPayload(WireRecord(SupplierField::Count,
                                            { { SupplierField::CompanyName, u"Acme Promotions"_s },
                                              { SupplierField::MailCity, u"Dayton"_s },
                                              { SupplierField::Web, u"WWW.ACME.EXAMPLE"_s },
                                              { SupplierField::OrderNotes, notes },
                                              { SupplierField::MyNote, notes } }));
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(record)
        .expectRequest(Command::SupplierRecord, EncodeRecordId(50002))
        .sendReply(record)
        .expectSilence(200);
    connectToPeer();

    QList<PresentationItem> items = { itemOf("50001"), itemOf("50002") };
    PresSupplierRefresh refresh(&cm);
    for (const PresentationItem &item : items)
        refresh.collect(item);
    expectPeerDone();
    ASSERT_EQ(refresh.askedCount(), 2);
    EXPECT_LT(refresh.heldBytes(), 4 * 1024);

    for (PresentationItem &item : items) {
        refresh.apply(item);
        EXPECT_EQ(item.CoName, "Acme Promotions");
        EXPECT_EQ(item.SuppCity, "Dayton");
        EXPECT_EQ(item.SuppWeb, "www.acme.example");
    }
}

// A reply that cannot be read says nothing about the supplier: its items print what their
// files hold.
TEST_F(PresSupplierRefreshTest, AFailedAnswerKeepsTheFilesBlock)
{
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .send(QByteArray("\x40\x00\x00\x00" "Acme", 8))
        .close();
    connectToPeer();

    PresentationItem item = itemOf("50001");
    PresSupplierRefresh refresh(&cm);
    refresh.collect(item);
    expectPeerDone();
    refresh.apply(item);
    EXPECT_EQ(item.CoName, "Stale Co");
    EXPECT_EQ(item.SuppCity, "Old Town");
}

// Without a connection the connect is tried once for the run, not once per supplier.
TEST_F(PresSupplierRefreshTest, NoConnectionIsTriedOncePerRun)
{
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    QList<PresentationItem> items = { itemOf("50001"), itemOf("50002") };
    PresSupplierRefresh refresh(&cm);
    for (const PresentationItem &item : items)
        refresh.collect(item);
    EXPECT_EQ(connectUi.events.count(u"begin"_s), 1) << connectUi.events.join(u' ').toStdString();
    for (PresentationItem &item : items) {
        refresh.apply(item);
        EXPECT_EQ(item.CoName, "Stale Co");
    }

    // Nothing to ask with: every item keeps its block.
    PresSupplierRefresh none(nullptr);
    PresentationItem item = itemOf("50001");
    none.collect(item);
    none.apply(item);
    EXPECT_EQ(item.CoName, "Stale Co");
}

} // namespace
