// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The directory-only suppliers a larger scale lists: numbered in a range of their own, found
// by the supplier search (1012) and served as records (1013), and absent at --scale 1.
#include "localdirserver.h"
#include "rawclient.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/wireframe.h"
#include "dirserver/areas/suppliers/suppliersampler.h"

#include <gtest/gtest.h>

namespace {

QByteArrayList record(RawClient &client, qint32 id)
{
    return WireFrame::replyText(
               client.request(Command::SupplierRecordLookup, EncodeSupplierRecordLookup(id)))
        .split('\t');
}

std::optional<QList<SupplierSearchRow>> search(RawClient &client, int key, const QByteArray &anchor,
                                               int count)
{
    return DecodeSupplierSearchReply(client.request(
        Command::SupplierSearch,
        EncodeSupplierSearchRequest({ key, anchor, 0, count, SupplierSearchFilter {} })));
}

} // namespace

TEST(DirServerListedSuppliers, ScaleStepsAboveTheFirstListSuppliersTheSearchFinds)
{
    constexpr int kFirst = SupplierSampler::kFirstListedSupplier;
    const struct
    {
        int scale;
        int listed;
    } cases[] = {
        { 1, 0 },
        { 2, SupplierSampler::kListedSuppliersPerScaleStep },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        DirServerOptions options;
        options.scale = c.scale;
        LocalDirServer server(options);
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        RawClient demo(server.port());
        ASSERT_EQ(demo.login("demo", "demo123").left(3), "OK\t");

        // One unbroken range of numbers: the last is there, the one after it is not.
        EXPECT_EQ(record(demo, kFirst + c.listed), QByteArrayList { "" });
        if (c.listed == 0) {
            const std::optional<QList<SupplierSearchRow>> byNumber
                = search(demo, SupplierSearchKey::TavoNumber, QByteArray::number(kFirst), 1);
            ASSERT_TRUE(byNumber);
            EXPECT_NE(byNumber->value(0).supplierNumber, kFirst);
            continue;
        }
        EXPECT_EQ(record(demo, kFirst + c.listed - 1).value(0),
                  QByteArray::number(kFirst + c.listed - 1));

        // A full record without a profile of its own, as the supplier window reads it.
        const QByteArrayList listed = record(demo, kFirst);
        ASSERT_EQ(listed.size(), SupplierField::Count + 1);
        EXPECT_EQ(listed[SupplierField::Number], QByteArray::number(kFirst));
        const QByteArray company = listed[SupplierField::CompanyName];
        const QByteArray line = listed[SupplierField::LineName];
        ASSERT_FALSE(company.isEmpty());
        EXPECT_NE(listed[SupplierField::NewSupplier], "1");

        // Typed by its company name, the search jumps to its row.
        const QByteArray display = company + " - " + line + " #" + QByteArray::number(kFirst);
        const std::optional<QList<SupplierSearchRow>> byName
            = search(demo, SupplierSearchKey::Company, display.toUpper(), 1);
        ASSERT_TRUE(byName);
        EXPECT_EQ(*byName, QList<SupplierSearchRow>({ { kFirst, display } }));
    }
}
