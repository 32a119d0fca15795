// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "dirserver/areas/suppliers/supplierstore.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QSet>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Checks the reply to the PrefGroupList command, a tab-separated text with a count and then a
// group, supplier id and name for each record. The parsed records serve to check order and
// uniqueness, while the whole text is compared with one rebuilt from a second sample catalog, so
// both catalogs must hold the same data. Clients log in before asking, except where the answer
// without a login is the point.
struct Member
{
    int group;
    int supplierId;
    QByteArray name;
};

// The records of a reply; fails the test when the fields do not match the count.
QList<Member> members(const QByteArray &reply)
{
    const QByteArrayList f = reply.split('\t');
    const int count = f.value(0).toInt();
    EXPECT_EQ(f.size(), 1 + 3 * count) << reply.constData();
    QList<Member> out;
    // The second bound keeps a short reply from being indexed past its end, since the failed
    // EXPECT above does not stop the function. With a count of 2 and only 5 fields, n = 0 passes
    // (3 < 5) and n = 1 ends the loop (6 is not below 5).
    for (int n = 0; n < count && 3 + 3 * n < f.size(); ++n)
        out.append({ f[1 + 3 * n].toInt(), f[2 + 3 * n].toInt(), f[3 + 3 * n] });
    return out;
}

class DirServerPrefGroups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_TRUE(catalog.isReady());
    }

    // What the server holds for an account, read from the same sample data made again.
    QByteArray expectedReply(int companyId) const
    {
        const QList<PrefGroupMember> rows
            = SupplierStore(catalog.store).prefGroupMembers(companyId);
        QByteArrayList f { QByteArray::number(rows.size()) };
        for (const PrefGroupMember &row : rows) {
            f << QByteArray::number(row.group) << QByteArray::number(row.supplierId)
              << row.supplierName.toLatin1();
        }
        return f.join('\t');
    }

    LocalDirServer server;
    SampleCatalog catalog { 1 };
};

} // namespace

TEST_F(DirServerPrefGroups, DemoHasSuppliersInGroupsOneToThreeSortedByGroupAndName)
{
    RawClient demo(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    const QByteArray reply = demo.requestText(Command::PrefGroupList, {});
    const QList<Member> list = members(reply);
    ASSERT_GE(list.size(), 6);
    QSet<int> groups;
    QSet<int> suppliers;
    for (qsizetype n = 0; n < list.size(); ++n) {
        const Member &m = list.at(n);
        SCOPED_TRACE(m.supplierId);
        groups.insert(m.group);
        suppliers.insert(m.supplierId);
        // The name is the supplier's company name as its record gives it.
        EXPECT_EQ(
            WireFrame::replyText(demo.request(Command::SupplierRecord, int32Bytes(m.supplierId)))
                .split('\t')
                .value(1),
            m.name);
        if (n > 0) {
            const Member &p = list.at(n - 1);
            // Tuples compare the group first and the name only within one group, so "zeta" in
            // group 1 may precede "acme" in group 2. Case is ignored and equal names may follow
            // each other.
            EXPECT_LE(std::tuple(p.group, p.name.toLower()), std::tuple(m.group, m.name.toLower()));
        }
    }
    EXPECT_EQ(groups, QSet<int>({ 1, 2, 3 }));
    EXPECT_EQ(suppliers.size(), list.size()) << "a supplier is in one group at most";
    // The sample data of the seed, whatever the payload.
    EXPECT_EQ(reply, expectedReply(10001));
    // The payload names 10002, an account with no groups, yet the reply stays demo's: the login
    // decides whose groups are sent.
    EXPECT_EQ(demo.requestText(Command::PrefGroupList, "10002\t"), reply);
}

TEST_F(DirServerPrefGroups, EachAccountGetsItsOwnGroupsOrZero)
{
    RawClient demo2(server.port());
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    // The length is given because a plain literal would end at its first NUL. The two bytes are
    // the count and the text's terminator, unlike the lone NUL sent without a login.
    EXPECT_EQ(demo2.request(Command::PrefGroupList), QByteArray("0\0", 2));

    RawClient filler(server.port());
    ASSERT_EQ(filler.login("user003", "pass003"), "OK\t20003");
    EXPECT_EQ(filler.requestText(Command::PrefGroupList, {}), expectedReply(20003));

    // Without a login: the empty text.
    RawClient anonymous(server.port());
    anonymous.readGreeting();
    EXPECT_EQ(anonymous.request(Command::PrefGroupList), QByteArray(1, '\0'));
    EXPECT_TRUE(anonymous.isConnected());
}
