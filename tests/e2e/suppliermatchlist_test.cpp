// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The supplier match list on the results of a real search: the entries built from them, the
// page of details (1017) and a report row (1006) through the client's own connection.
#include "clientserverfixture.h"

#include "client/search/criteria/searchrun.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "client/suppliers/suppliermatches.h"

#include "common/protocol/commands.h"
#include "common/protocol/suppliermatchcodec.h"

namespace {

// Takes a keyword search through to the supplier rows a user would see. SetUp logs in and fills
// tab with the results; the test groups them by supplier, asks the server for the details of the
// first few suppliers, and then asks for one of them again through the report command. Each step
// uses the supplier numbers the step before produced.
class SupplierMatchListE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        // A fatal failure in the base SetUp only returns from there, so it is checked before the
        // search uses the connection.
        if (HasFatalFailure())
            return;
        ClearSearchCriteria(tab.Criteria);
        SetCriteriaText(tab.Criteria.Keywords, "mug");
        ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
        ASSERT_GT(tab.ResultCount, 3);
    }

    SessionRec tab;
};

TEST_F(SupplierMatchListE2e, TheFirstPageDescribesTheSuppliersOfTheResults)
{
    const SupplierMatchBuild built = BuildSupplierMatches(tab);
    ASSERT_FALSE(built.entries.isEmpty());
    int products = 0;
    // The match counts have to add up to the products shown, with none lost or counted twice:
    // suppliers with 2, 1 and 4 matches need a ShownCount of 7.
    for (const SupplierMatchFacts &f : built.facts)
        products += f.MatchCount;
    EXPECT_EQ(products, tab.ShownCount);

    QList<qint32> ids;
    // Takes eight suppliers at most; with three entries, three numbers are sent.
    for (int i = 0; i < qMin(8, int(built.entries.size())); ++i)
        ids.append(built.entries[i].SupplierId);
    const QList<SupplierListRow> rows = DecodeSupplierListRows(
        tcm.RequestText(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest(ids)));
    // Fatal, because the loop indexes rows by the positions in ids. The reply has to keep the
    // order of the request.
    ASSERT_EQ(rows.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(rows[i].at(SupplierListRow::Number), QString::number(ids[i]));
        EXPECT_FALSE(rows[i].at(SupplierListRow::Company).isEmpty());
    }

    const std::optional<SupplierListRow> report = DecodeSupplierListReportReply(tcm.RequestText(
        Command::SupplierListReport, EncodeSupplierListReportRequest(ids.first())));
    ASSERT_TRUE(report);
    // Compares the whole row, so both commands must describe a supplier identically.
    EXPECT_EQ(*report, rows.first());
}

} // namespace
