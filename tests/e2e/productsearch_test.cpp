// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The client's product search run against the stand-in's sample catalog: the hits as the tab
// keeps them, tags carried over to the same search, and replies that break on the way.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/search/criteria/searchrun.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/searchmodule.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "tests/client/support/faketabstrip.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

using ProductSearchE2e = LoggedInFixture;

SessionRec mugSearch()
{
    SessionRec tab;
    ClearSearchCriteria(tab.Criteria);
    SetCriteriaText(tab.Criteria.Keywords, "mug");
    return tab;
}

TEST_F(ProductSearchE2e, HitsAreParsedAndTagsFollowTheSameSearch)
{
    SessionRec tab = mugSearch();
    ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    ASSERT_GT(tab.ResultCount, 1);
    ASSERT_EQ(tab.Results.size(), tab.ResultCount + 1);
    EXPECT_EQ(tab.ShownCount, tab.ResultCount);
    EXPECT_EQ(tab.ResultOrder.value(tab.ResultCount), tab.ResultCount);
    // The fixed sample mug is among them: the catalog is the same for every run.
    bool fixedMug = false;
    for (int i = 1; i <= tab.ResultCount; ++i) {
        EXPECT_GT(tab.Results[i].SupplierId, 0) << i;
        fixedMug = fixedMug || tab.Results[i].ProductId == 500001;
    }
    EXPECT_TRUE(fixedMug);

    const qint32 tagged = tab.Results[2].ProductId;
    tab.Results[2].Tagged = 1;
    ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    EXPECT_EQ(tab.TagCount, 1);
    EXPECT_EQ(tab.Results[2].ProductId, tagged);
    EXPECT_EQ(tab.Results[2].Tagged, 1);

    // Another search drops the tags.
    SetCriteriaText(tab.Criteria.Keywords, "mug OR pen");
    ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    EXPECT_EQ(tab.TagCount, 0);
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(ProductSearchE2e, ABrokenReplyKeepsThePreviousResults)
{
    SessionRec tab = mugSearch();
    ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    const int count = tab.ResultCount;
    const QByteArray request = tab.LastRequest;
    SetCriteriaText(tab.Criteria.Keywords, "pen");

    const struct
    {
        const char *fault;
        SearchRunOutcome outcome;
    } cases[] = {
        { "malformed", SearchRunOutcome::Failed },
        { "short", SearchRunOutcome::NotRun },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(control("next-reply 1001 "_ba + c.fault), "OK");
        EXPECT_EQ(RunProductSearch(tab, &tcm), c.outcome);
        EXPECT_EQ(tab.ResultCount, count);
        EXPECT_EQ(tab.Results.size(), count + 1);
        EXPECT_EQ(tab.LastRequest, request);
    }
    // After the cut connection, the next search connects again and runs.
    EXPECT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    EXPECT_NE(tab.LastRequest, request);
}

// A "Product List" tab searches the products its argument names and shows them in its match
// list; one whose products are gone says so and goes again.
TEST_F(ProductSearchE2e, AProductListTabShowsTheProductsItNames)
{
    SessionRec found = mugSearch();
    ASSERT_EQ(RunProductSearch(found, &tcm), SearchRunOutcome::Ran);
    ASSERT_GE(found.ResultCount, 3);
    const QByteArray ids = QByteArray::number(found.Results[1].ProductId) + ','
        + QByteArray::number(found.Results[3].ProductId);

    QTemporaryDir session;
    SessionTempDir = session.path();
    // The program makes its picture cache at start; the list's thumbnails go there.
    ASSERT_TRUE(QDir().mkpath(GetAppDataDir() + u"Cache"_s));
    FakeTabStrip tabs;
    SetSessionTabStrip(&tabs);
    SearchModule search;
    search.install();
    ASSERT_TRUE(OpenSessionTab(stProductList, ids));
    ASSERT_EQ(tabs.tabs.size(), 2);
    const SessionRec &tab = Sessions[tabs.tabs[1].slot];
    EXPECT_EQ(tab.ResultCount, 2);
    EXPECT_NE(qobject_cast<TfrmPrdLst *>(tabs.active), nullptr);
    EXPECT_EQ(tabs.tabs[1].caption, u"Product List"_s);
    QElapsedTimer settle;
    settle.start();
    // The list's thumbnails come in meanwhile.
    waitFor([&settle] { return settle.elapsed() > 300; });
    EXPECT_TRUE(boxes().isEmpty()) << prompts.shown.value(0).text.toStdString();

    EXPECT_TRUE(OpenSessionTab(stProductList, "999991"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs.tabs.size(), 2);
    EXPECT_EQ(boxes(), QStringList { u"information|No Products Found"_s });
    search.uninstall();
    SetSessionBuildHook(stProductList, nullptr);
    CloseAllSessions();
    SetSessionTabStrip(nullptr);
}

} // namespace
