// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchstart.h"

#include "client/dialogs/frmplaceholder.h"
#include "client/search/criteria/criteriadescription.h"
#include "client/search/criteria/criterialine.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/searchrequest.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/wireframe.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"

#include <QCoreApplication>

namespace {

constexpr int kSlot = 2;

class SearchStartTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        for (SessionRec &rec : Sessions)
            rec = SessionRec();
        CurSession = kSlot;
        Sessions[kSlot].InUse = true;
        Sessions[kSlot].CriteriaLine = "Earlier\t";
        state.EntCat = QStringLiteral("Mugs");
        state.EntKey = QStringLiteral("red");
    }
    void TearDown() override
    {
        SetMatchListHook(nullptr);
        LoggedInPeerTest::TearDown();
    }

    // The hooks of a start whose run ends with outcome after leaving count results in the tab.
    SearchStartHooks scripted(SearchRunOutcome outcome, int count)
    {
        SearchStartHooks hooks;
        hooks.runSearch = [this, outcome, count](int slot) {
            ++runs;
            // The run reads the criteria the start filled in.
            ranWithKeywords = CriteriaText(Sessions[slot].Criteria.Keywords);
            if (outcome == SearchRunOutcome::Ran)
                Sessions[slot].ResultCount = count;
            return outcome;
        };
        hooks.showResults = [this](int slot) {
            shownSlots.append(slot);
            return true;
        };
        hooks.remember.setTabCaption = [this](const QString &caption) { captions.append(caption); };
        hooks.remember.addToSearchHistory = [this](const QByteArray &line) {
            history.append(line);
            return true;
        };
        hooks.remember.fillHistoryList = [] {};
        return hooks;
    }

    SearchFormState state;
    int runs = 0;
    QByteArray ranWithKeywords;
    QList<int> shownSlots;
    QStringList captions;
    QList<QByteArray> history;
};

// How each outcome of the run ends the start. A search that never reached the server leaves
// caption, history and criteria line as they were, and shows no list: the tab still holds the
// previous search's results, which must not appear under the new search's name. A refused
// search is remembered but its old results are not shown either.
TEST_F(SearchStartTest, EachOutcomeEndsTheStart)
{
    const QString caption = QStringLiteral("Mugs, red");
    const struct
    {
        const char *name;
        SearchRunOutcome outcome;
        int previousCount;
        int count;
        SearchStartEnd end;
        bool remembered;
        QString box;
    } cases[] = {
        { "not run", SearchRunOutcome::NotRun, 5, 0, SearchStartEnd::NotRun, false, {} },
        { "not run, nothing before",
          SearchRunOutcome::NotRun,
          0,
          0,
          SearchStartEnd::NotRun,
          false,
          {} },
        { "refused", SearchRunOutcome::Failed, 5, 0, SearchStartEnd::Failed, true, {} },
        { "nothing found", SearchRunOutcome::Ran, 5, 0, SearchStartEnd::NoMatches, true,
          QStringLiteral("information|No Matches Found") },
        { "found", SearchRunOutcome::Ran, 0, 3, SearchStartEnd::ListShown, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SessionRec &tab = Sessions[kSlot];
        tab.ResultCount = c.previousCount;
        tab.CriteriaLine = "Earlier\t";
        captions.clear();
        history.clear();
        shownSlots.clear();
        prompts.shown.clear();
        runs = 0;

        EXPECT_EQ(StartProductSearch(state, kSlot, scripted(c.outcome, c.count)), c.end);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranWithKeywords, "red");
        if (c.remembered) {
            EXPECT_EQ(captions, QStringList { caption });
            EXPECT_EQ(history, QList<QByteArray> { BuildCriteriaLine(state, caption) });
            EXPECT_EQ(tab.CriteriaLine, BuildCriteriaLine(state, caption));
        } else {
            EXPECT_TRUE(captions.isEmpty());
            EXPECT_TRUE(history.isEmpty());
            EXPECT_EQ(tab.CriteriaLine, "Earlier\t");
        }
        EXPECT_EQ(shownSlots,
                  c.end == SearchStartEnd::ListShown ? QList<int> { kSlot } : QList<int> {});
        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList { c.box });
    }
}

// From the form to the tab's placeholder over the real searching window and connection:
// until the match list is installed, the hits are counted in the placeholder's title.
TEST_F(SearchStartTest, FoundProductsShowInThePlaceholderUntilTheListExists)
{
    FakeTabStrip strip;
    SetSessionTabStrip(&strip);
    SetPlaceholderFactory(
        [](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });

    SearchCriteria expected;
    FillSearchCriteria(expected, state);
    const QByteArray request = WireFrame::textPayload(BuildProductSearchRequest(expected));
    QList<SearchReplyEntry> hits(2);
    hits[0].ProductId = 500001;
    hits[1].ProductId = 500002;
    peer.expectRequest(Command::ProductSearch, request)
        .sendReply(EncodeProductSearchReply(1, {}, "Mugs", hits))
        .expectRequest(Command::ProductSearch, request)
        .sendReply(EncodeProductSearchReply(1, {}, "Mugs", hits.first(1)));
    connectToPeer();
    SearchStartHooks hooks = scripted(SearchRunOutcome::Ran, 0);
    hooks.runSearch = nullptr;
    hooks.showResults = nullptr;

    EXPECT_EQ(StartProductSearch(state, kSlot, hooks), SearchStartEnd::ListShown);
    QPointer<QWidget> first = strip.active.data();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Product Match List: 2 products found"));
    EXPECT_EQ(Sessions[kSlot].PlaceholderForm.data(), first.data());

    // The next search replaces it.
    EXPECT_EQ(StartProductSearch(state, kSlot, hooks), SearchStartEnd::ListShown);
    ASSERT_TRUE(strip.active);
    EXPECT_EQ(strip.active->windowTitle(), QStringLiteral("Product Match List: 1 product found"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);

    // The match list, once installed, takes the results instead.
    QList<int> listed;
    SetMatchListHook([&listed](int slot) {
        listed.append(slot);
        return false;
    });
    peer.expectRequest(Command::ProductSearch, request)
        .sendReply(EncodeProductSearchReply(1, {}, "Mugs", hits));
    EXPECT_EQ(StartProductSearch(state, kSlot, hooks), SearchStartEnd::ListNotShown);
    EXPECT_EQ(listed, QList<int> { kSlot });
    expectPeerDone();

    CloseSession(kSlot);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetPlaceholderFactory(nullptr);
    SetSessionTabStrip(nullptr);
}

} // namespace
