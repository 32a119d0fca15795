// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "dirserver/sampledata/samplerun.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierlistscodec.h"
#include "common/wireframe.h"

#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Checks the supplier name list and the supplier report: each test sends an encoded request,
// mostly as the logged-in account demo, and decodes the reply. SetUp ends a test before its body
// unless the server runs, the sample catalog opens and the login succeeds. The catalog's store is
// queried directly with SQL, so expected counts do not depend on the commands under test. Refusals
// are compared as raw text.
class DirServerSupplierLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_TRUE(catalog.isReady());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    // Returns -1 when the query fails, so a broken database fails the caller's minimum and is not
    // taken for an empty directory.
    int supplierCount()
    {
        QSqlQuery query = catalog.store.prepare(QStringLiteral("SELECT COUNT(*) FROM suppliers"));
        return DirStore::exec(query) && query.next() ? query.value(0).toInt() : -1;
    }

    QList<SupplierReportRecord> report(const SupplierReportRequest &request)
    {
        return DecodeSupplierReportReply(
            demo.request(Command::SupplierReport, EncodeSupplierReportRequest(request)));
    }

    // Must be declared before the client below: members are built in declaration order, and demo
    // needs the port of a server that already exists.
    LocalDirServer server;
    SampleCatalog catalog { 1 };
    RawClient demo { server.port() };
};

// Every key lists the whole directory once, sorted by the identifier that leads each line;
// suppliers without it come last.
TEST_F(DirServerSupplierLists, NameListHoldsEverySupplierSortedByTheKey)
{
    const int suppliers = supplierCount();
    ASSERT_GT(suppliers, 10);
    for (int key = 0; key < SupplierNameListKeys; ++key) {
        SCOPED_TRACE(key);
        const QList<SupplierNameLine> lines = DecodeSupplierNameListReply(
            demo.request(Command::SupplierNameList, EncodeSupplierNameListRequest(key)));
        ASSERT_EQ(lines.size(), suppliers);
        QSet<qint32> seen;
        // Distinct numbers together with the matching size mean that no supplier is repeated to
        // make up for one left out.
        for (const SupplierNameLine &l : lines) {
            EXPECT_FALSE(seen.contains(l.supplier));
            seen.insert(l.supplier);
            EXPECT_FALSE(l.line.isEmpty());
        }
        // Key 2 leads with the supplier number, so the order is checked on the number itself:
        // sorted as text, 100000 would come before 50001.
        if (key == 2) {
            for (qsizetype n = 1; n < lines.size(); ++n)
                EXPECT_LT(lines[n - 1].supplier, lines[n].supplier);
            const QByteArray lead = QByteArray::number(lines[0].supplier) + " - ";
            EXPECT_TRUE(lines[0].line.startsWith(lead));
        }
    }
    const QList<SupplierNameLine> byCompany = DecodeSupplierNameListReply(
        demo.request(Command::SupplierNameList, EncodeSupplierNameListRequest(1)));
    for (qsizetype n = 1; n < byCompany.size(); ++n)
        EXPECT_LE(byCompany[n - 1].line.toLower(), byCompany[n].line.toLower())
            << byCompany[n].line.constData();
}

TEST_F(DirServerSupplierLists, BadRequestsGetAnEmptyText)
{
    for (const char *bad : { "6", "x", "" })
        EXPECT_EQ(demo.requestText(Command::SupplierNameList, bad), QByteArray()) << bad;
    // One fault each: group 9 beside a valid group, an unknown order letter, and a missing third
    // field.
    for (const char *bad : { "1,9\t0\tC", "1\t0\tZ", "1\t0" })
        EXPECT_EQ(demo.requestText(Command::SupplierReport, bad), QByteArray()) << bad;

    // Key 0 is valid for demo, so only the missing login can explain the empty answer.
    RawClient stranger(server.port());
    stranger.readGreeting();
    EXPECT_EQ(stranger.requestText(Command::SupplierNameList, "0"), QByteArray());
}

TEST_F(DirServerSupplierLists, ReportTakesTheTickedGroupsInTheChosenOrder)
{
    const QList<SupplierReportRecord> byCompany = report({ { 1, 3 }, false, 'C' });
    ASSERT_GE(byCompany.size(), 2);
    for (qsizetype n = 0; n < byCompany.size(); ++n) {
        EXPECT_TRUE(byCompany[n].prefGroup == 1 || byCompany[n].prefGroup == 3);
        if (n > 0) {
            EXPECT_LE(byCompany[n - 1].name.toLower(), byCompany[n].name.toLower());
        }
    }
    const QList<SupplierReportRecord> byGroup = report({ { 1, 2, 3, 4, 5 }, false, 'P' });
    for (qsizetype n = 1; n < byGroup.size(); ++n)
        EXPECT_LE(byGroup[n - 1].prefGroup, byGroup[n].prefGroup);
    // The same size as by group shows that the order letter changes only the sequence; the strict
    // comparison also rules out a supplier listed twice.
    const QList<SupplierReportRecord> byNumber = report({ { 1, 2, 3, 4, 5 }, false, 'S' });
    EXPECT_EQ(byNumber.size(), byGroup.size());
    for (qsizetype n = 1; n < byNumber.size(); ++n)
        EXPECT_LT(byNumber[n - 1].tavoNumber, byNumber[n].tavoNumber);
}

TEST_F(DirServerSupplierLists, PersonalInformationBringsTheAccountsOwnFields)
{
    // No group is ticked here, so the personal information flag alone has to bring Acme into the
    // report.
    const QList<SupplierReportRecord> records = report({ {}, true, 'S' });
    const auto acme = std::find_if(records.begin(), records.end(), [](const auto &r) {
        return r.tavoNumber == SampleRun::kAcmeSupplier;
    });
    ASSERT_NE(acme, records.end());
    EXPECT_EQ(acme->rep, "Sam Rivera");
    EXPECT_EQ(acme->repDetail1, "(312) 555-0150");
    EXPECT_EQ(acme->repDetail2, "sam.rivera@acme-sample.example.com");
    EXPECT_EQ(acme->customerNumber, "C-10442");
    EXPECT_EQ(acme->catalogsOnHand, 2025);
    EXPECT_TRUE(acme->note.startsWith("Good for rush mug orders."));
    EXPECT_FALSE(acme->name.isEmpty());
    EXPECT_FALSE(acme->city.isEmpty());

    // Another account's information is not the demo's.
    RawClient other(server.port());
    ASSERT_EQ(other.login("demo9", "demo123").left(3), "OK\t");
    const QList<SupplierReportRecord> theirs = DecodeSupplierReportReply(
        other.request(Command::SupplierReport, EncodeSupplierReportRequest({ {}, true, 'S' })));
    for (const SupplierReportRecord &r : theirs)
        EXPECT_NE(r.customerNumber, "C-10442");
}

TEST_F(DirServerSupplierLists, NoMatchingSupplierIsZero)
{
    // A group the demo has put no supplier in.
    int emptyGroup = 0;
    // Tries groups 5 down to 1 and stops at the first without members: with members in 5 and 4 but
    // none in 3, emptyGroup becomes 3. It stays 0 when no group is empty, which fails the
    // assertion below.
    for (int g = 5; g >= 1 && emptyGroup == 0; --g) {
        QSqlQuery query = catalog.store.prepare(
            QStringLiteral("SELECT COUNT(*) FROM pref_group_members WHERE company_id = 10001"
                           " AND group_number = ?"));
        query.addBindValue(g);
        ASSERT_TRUE(DirStore::exec(query) && query.next());
        if (query.value(0).toInt() == 0)
            emptyGroup = g;
    }
    ASSERT_NE(emptyGroup, 0);
    // For group 3 the request is 3, tab, 0, tab, C. The answer is the text 0, which differs from
    // the empty text of a refused request.
    EXPECT_EQ(demo.requestText(Command::SupplierReport,
                               QByteArray(QByteArray::number(emptyGroup) + "\t0\tC")),
              "0");
}

} // namespace
