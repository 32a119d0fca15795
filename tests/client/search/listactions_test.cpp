// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listactions.h"

#include "client/base/settings.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/storelinkcodec.h"
#include "common/wireframe.h"
#include "tests/client/search/fakelistserver.h"
#include "tests/client/search/positionrange.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

// Slot 1 shows count products: position p is product 100 + p (stored in reverse order, so the
// display order matters); tagged lists the tagged positions.
void showProducts(int count, const QList<int> &tagged)
{
    SessionRec &tab = Sessions[1];
    // Starts from a fresh record, so tags and the criteria line of an earlier case in the same
    // test cannot leak into the next.
    tab = SessionRec {};
    tab.InUse = true;
    tab.ResultCount = tab.ShownCount = count;
    // Positions and result indices run from 1, so both arrays need count + 1 elements and element
    // 0 stays unused.
    tab.Results.resize(count + 1);
    tab.ResultOrder.resize(count + 1);
    for (int p = 1; p <= count; ++p) {
        // With count 6, position 2 is stored at index 5 and gets product 102. Code that walked
        // Results instead of ResultOrder would meet 106 first.
        tab.ResultOrder[p] = count + 1 - p;
        tab.Results[count + 1 - p].ProductId = 100 + p;
        tab.Results[count + 1 - p].Tagged = tagged.contains(p) ? 1 : 0;
    }
    // TagCount comes from the length of the list, not from the flags set above, so the two agree
    // only when the tagged positions are distinct and between 1 and count.
    tab.TagCount = int(tagged.size());
}

QByteArray productRecord(int p)
{
    using namespace ProductField;
    // Position 2 gives "IT-2" and "Name 2", the text expected later in the saved items. Ids are
    // 100 above the position, so a mix-up of the two shows.
    return FakeListServer::Record({ { Id, QByteArray::number(100 + p) },
                                    { ItemNumber, "IT-" + QByteArray::number(p) },
                                    { Name, "Name " + QByteArray::number(p) } });
}

struct SavedItems
{
    int itemType = 0;
    int count = 0;
    QByteArray items;
    QString file;
    int folder = 0;
};

// The presentation and Project Center actions, over a fake server and neighbour hooks.
class ProjectActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with the notice visible and No remembered, so a test that ends with
        // AddToPresNow true proves that the action set it.
        Settings.HideAddToPresMsg = false;
        Settings.AddToPresNow = false;
        for (int p = 1; p <= 120; ++p)
            server.products.insert(100 + p, productRecord(p));
        // The hook records its arguments and reports success through saveResult. Its last
        // parameter is a non-const reference that stays untouched.
        neighbourServices().saveProjectCenterItem
            = [this](ProjectItemType type, int count, const QByteArray &items, const QString &file,
                     int folder, qint32 &) {
                  saved << SavedItems { int(type), count, items, file, folder };
                  return saveResult;
              };
        neighbourServices().addToPresentation = [this](const QByteArray &ids) {
            presented << ids;
            return true;
        };
    }
    // Both hooks hold this fixture's address, so they must be dropped before it is destroyed.
    void TearDown() override { neighbourServices() = {}; }

    QStringList boxes() const { return ShownBoxes(prompts); }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeListServer server;
    QList<SavedItems> saved;
    QList<QByteArray> presented;
    bool saveResult = true;
};

TEST_F(ProjectActionsTest, PresentationTakesAtMostAHundredAndAsksAboveTwentyFive)
{
    struct Case
    {
        const char *name;
        int tagged;
        QList<bool> answers; // to the questions, in turn
        QStringList boxes;
        int saved; // products saved, -1 none
    };
    // The cases sit on both sides of each limit: 25 go through unasked, 26 need a Yes, 100 still
    // pass with a Yes, and 101 are refused without a question.
    const Case cases[] = {
        { "none tagged", 0, {}, { "information|No products tagged" }, -1 },
        { "101 tagged", 101, {}, { "information|Too many items tagged" }, -1 },
        { "26 tagged, No", 26, { false }, { "question|Are you sure?" }, -1 },
        { "26 tagged, Yes", 26, { true },
          { "question|Are you sure?", "hideable|Saved for Presentation Publisher" }, 26 },
        { "25 tagged", 25, {}, { "hideable|Saved for Presentation Publisher" }, 25 },
        { "100 tagged, Yes", 100, { true },
          { "question|Are you sure?", "hideable|Saved for Presentation Publisher" }, 100 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, so whatever the fakes recorded or still had queued has to
        // go first, or an unused answer would reach the next question.
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        prompts.questionAnswers.clear();
        for (const bool answer : c.answers)
            prompts.questionAnswers.enqueue(answer);
        saved.clear();
        server.log.clear();
        // 110 products leave room for 101 tagged ones. For the first case the range 1 to 0 has to
        // come out empty.
        showProducts(110, PositionRange(1, c.tagged));
        AddTaggedToPresentation(nullptr, 1);
        EXPECT_EQ(boxes(), c.boxes);
        if (!c.answers.isEmpty()) {
            // The list has exactly one entry, so the question came once, and with No as its
            // default.
            EXPECT_EQ(prompts.questionDefaults, QList { Prompts::Answer::No });
        }
        if (c.boxes.contains(QStringLiteral("question|Are you sure?"))) {
            EXPECT_EQ(prompts.shown.front().text,
                      QStringLiteral("You have %1 items tagged right now.  Are you sure you want "
                                     "to add all of these items to your presentation?")
                          .arg(c.tagged));
        }
        // A refused or declined action must stop before it fetches any product, so even the
        // request log stays empty.
        if (c.saved < 0) {
            EXPECT_TRUE(saved.isEmpty());
            EXPECT_TRUE(server.log.isEmpty());
            continue;
        }
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved[0].count, c.saved);
        EXPECT_EQ(server.log.size(), c.saved);
    }
}

TEST_F(ProjectActionsTest, PresentationItemsAndTheQuestionThatPastesThem)
{
    showProducts(6, { 2, 5, 6 });
    server.products[106] = QByteArray(); // a product that no longer exists
    prompts.hideableAnswers << FakePrompts::HideableResult { .answer = true };
    AddTaggedToPresentation(nullptr, 1);

    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].itemType, 1);
    EXPECT_EQ(saved[0].count, 3);
    // Each product gives two fields, each closed by a tab: item number and name joined by a space,
    // then the id. Product 106 has no record, so its fields are a lone space and nothing, yet it
    // still counts among the 3.
    EXPECT_EQ(saved[0].items, QByteArray("IT-2 Name 2\t102\tIT-5 Name 5\t105\t \t\t"));
    EXPECT_EQ(saved[0].file, QString());
    EXPECT_EQ(saved[0].folder, -1) << "the product clipboard";
    EXPECT_EQ(server.log, (QStringList { "1003 102", "1003 105", "1003 106" }));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("The tagged items have been saved to the product clipboard.  ")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("from the list.\r\n\nYou may also")));
    // The paste takes its ids from the list rather than the fetched records, so 106 is included
    // although its saved item has no id.
    EXPECT_EQ(presented, QList<QByteArray> { "102\t105\t106\t" });
    EXPECT_TRUE(Settings.AddToPresNow);
}

// The answer is remembered; once the notice is hidden, the remembered answer decides alone.
TEST_F(ProjectActionsTest, TheRememberedAnswerDecidesOnceTheNoticeIsHidden)
{
    struct Case
    {
        const char *name;
        bool hidden;
        bool now;
        std::optional<FakePrompts::HideableResult> answer; // nullopt: not asked
        bool presented;
        bool nowAfter;
        bool hiddenAfter;
    };
    // HideableResult holds the answer first and the wish to hide the notice second. The second
    // case starts with Yes remembered, so that the No given there visibly replaces it.
    const Case cases[] = {
        { "asked, Yes", false, false, FakePrompts::HideableResult { true, false }, true, true, false },
        { "asked, No, hidden from now", false, true, FakePrompts::HideableResult { false, true },
          false, false, true },
        { "hidden with Yes remembered", true, true, std::nullopt, true, true, true },
        { "hidden with No remembered", true, false, std::nullopt, false, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings.HideAddToPresMsg = c.hidden;
        Settings.AddToPresNow = c.now;
        prompts.shown.clear();
        presented.clear();
        if (c.answer)
            prompts.hideableAnswers << *c.answer;
        // One tagged product stays below the question limit, so the notice is the only box
        // expected.
        showProducts(3, { 1 });
        AddTaggedToPresentation(nullptr, 1);
        EXPECT_EQ(prompts.shown.size(), c.answer ? 1 : 0);
        EXPECT_EQ(!presented.isEmpty(), c.presented);
        EXPECT_EQ(Settings.AddToPresNow, c.nowAfter);
        EXPECT_EQ(Settings.HideAddToPresMsg, c.hiddenAfter);
    }
}

TEST_F(ProjectActionsTest, NothingIsAskedOrPastedWhenTheClipboardSaveFails)
{
    // An empty hook makes the save fail. The notice would otherwise appear, since SetUp leaves it
    // visible, and its answer could start a paste.
    neighbourServices().saveProjectCenterItem = nullptr;
    showProducts(3, { 1 });
    AddTaggedToPresentation(nullptr, 1);
    EXPECT_EQ(boxes(), QStringList { "information|The Project Center" });
    EXPECT_TRUE(presented.isEmpty());
}

TEST_F(ProjectActionsTest, NoConnectionSavesNothing)
{
    // Both actions have to read the product records before they can save, so with no connection
    // neither reaches the hook.
    server.connectsAllowed = 0;
    showProducts(3, { 1, 2 });
    AddTaggedToPresentation(nullptr, 1);
    SaveTaggedToProject(nullptr, 1);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(server.log.isEmpty());
}

TEST_F(ProjectActionsTest, ProductsToAProjectFolderTheUserChooses)
{
    struct Case
    {
        const char *name;
        int tagged;
        QList<bool> answers;
        QStringList boxes;
        bool saved;
    };
    // Projects share the question above 25 but have no refusal at 101, and a small save such as 2
    // products shows no box at all.
    const Case cases[] = {
        { "none tagged", 0, {}, { "information|No products tagged" }, false },
        { "26 tagged, No", 26, { false }, { "question|Are you sure?" }, false },
        { "101 tagged, Yes", 101, { true }, { "question|Are you sure?" }, true },
        { "2 tagged", 2, {}, {}, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        prompts.questionAnswers.clear();
        for (const bool answer : c.answers)
            prompts.questionAnswers.enqueue(answer);
        saved.clear();
        showProducts(110, PositionRange(1, c.tagged));
        SaveTaggedToProject(nullptr, 1);
        EXPECT_EQ(boxes(), c.boxes);
        if (c.tagged > 25) {
            EXPECT_EQ(prompts.shown.front().text,
                      QStringLiteral("You have %1 products tagged right now.  Are you sure you "
                                     "want to save all of these products to the Project Center?")
                          .arg(c.tagged));
        }
        ASSERT_EQ(saved.size(), c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_EQ(saved[0].itemType, 1);
            EXPECT_EQ(saved[0].count, c.tagged);
            EXPECT_EQ(saved[0].folder, 0) << "the user chooses the folder";
            // Position 1 comes first although it is stored last, at index 110, so the items follow
            // the display order.
            EXPECT_TRUE(saved[0].items.startsWith("IT-1 Name 1\t101\t"));
        }
    }
    // The presented list is not cleared between cases, so this one check covers them all.
    EXPECT_TRUE(presented.isEmpty());
}

TEST_F(ProjectActionsTest, TheSearchIsSavedAsOneItemWithItsLineInTildes)
{
    showProducts(3, {});
    Sessions[1].CriteriaLine = "Mugs under 5\tmug\t\t5\t";
    SaveSearchToProject(nullptr, 1);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].itemType, 2);
    EXPECT_EQ(saved[0].count, 1);
    // The first field is the text before the first tab, the second the whole line with each tab
    // turned into a tilde, since a tab would end the field. The last tilde stands for the line's
    // own closing tab.
    EXPECT_EQ(saved[0].items, QByteArray("Mugs under 5\tMugs under 5~mug~~5~\t"));
    EXPECT_EQ(saved[0].folder, 0);

    saved.clear();
    Sessions[1].CriteriaLine.clear();
    SaveSearchToProject(nullptr, 1);
    EXPECT_TRUE(saved.isEmpty());
}

// The store link goes through the connection itself: 1068 with the tagged ids in display
// order, then the store's address (1067) for the mail.
class StoreLinkTest : public LoggedInPeerTest
{
protected:
    FakeDesktopShell shell;
};

TEST_F(StoreLinkTest, FifteenTaggedProductsAreSent)
{
    // Positions 3 to 17 are 15 products, the most that one link may carry.
    showProducts(20, PositionRange(3, 17));
    QList<qint32> ids;
    for (int p = 3; p <= 17; ++p)
        ids << 100 + p;
    // The reply names 3 of the 15 ids. The mail is expected to carry that reply, not the tagged
    // ids, so the check below tells the two apart.
    peer.expectRequest(Command::StoreLink, EncodeStoreLinkRequest(ids))
        .sendReply("103,104,105")
        .expectRequest(Command::WebLinkBase, WireFrame::textPayload("1\t"))
        .sendReply("https://store.example");
    connectToPeer();
    SendStoreLink(nullptr, 1);
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
    ASSERT_EQ(shell.mails.size(), 1);
    EXPECT_EQ(shell.mails[0].subject, QStringLiteral("Promotional Products"));
    EXPECT_TRUE(shell.mails[0].body.contains(
        QStringLiteral("https://store.example/search/itemnum=103,104,105")));
}

TEST_F(StoreLinkTest, SixteenOrNoTaggedProductsAreRefusedWithoutARequest)
{
    struct Case
    {
        const char *name;
        QList<int> tagged;
        QString caption;
        QString text;
    };
    const Case cases[] = {
        { "sixteen", PositionRange(1, 16), QStringLiteral("Too many products tagged"),
          QStringLiteral("You currently have 16 items tagged.  The Vendlane Link email feature "
                         "supports a maximum of 15 products being sent at once due to URL length "
                         "restrictions in web browsers.  Please either untag some of your items "
                         "are email the information using one of the other available methods.") },
        { "none", {}, QStringLiteral("No products tagged"),
          QStringLiteral("Please tag products to be included in the email link by checking the "
                         "tag box next to the appropriate products.") },
    };
    // The peer expects no request at all, so both refusals have to come before anything is sent.
    peer.expectSilence(300);
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        showProducts(20, c.tagged);
        SendStoreLink(nullptr, 1);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
        EXPECT_EQ(prompts.shown[0].caption, c.caption);
        EXPECT_EQ(prompts.shown[0].text, c.text);
    }
    expectPeerDone();
    EXPECT_TRUE(shell.mails.isEmpty());
}

} // namespace
