// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmtradeshow.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/wireframe.h"
#include "platform/report/recordingdevice.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/recordreport.h"
#include "tests/support/fakedesktopshell.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The tests cover three things: the filter for a show's HTML text, the planner window and the
// printed walk list. Planner tests queue requests and replies in the order the window will need
// them, connect, and then call its handlers or change its widgets. Report tests need neither
// window nor peer: they fill a walk list, record what is drawn and compare the dump with expected
// text. Both fixtures set the print clock to this fixed moment, so output does not depend on the
// day of the run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(15, 7));

// Each row pairs an input with its exact output. Accepted tags are written anew, in lower case,
// with double quotes and without other attributes, so "<A HREF='...'>" becomes "<a href=\"...\">"
// and "<b onclick>" becomes "<b>". Tags that are not accepted are escaped and show up as text
// instead of vanishing.
TEST(SafeShowInfoHtml, KeepsSimpleMarkupAndWebLinksOnly)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        { "<b>Expo</b><br>Hall A", "<b>Expo</b><br>Hall A" },
        { "Tom & Jerry's <3", "Tom &amp; Jerry's &lt;3" },
        { "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;" },
        { "<img src=\"http://x/a.png\">", "&lt;img src=&quot;http://x/a.png&quot;&gt;" },
        { "<a href=\"https://expo.example/a?b=1&c=2\">Site</a>",
          "<a href=\"https://expo.example/a?b=1&amp;c=2\">Site</a>" },
        { "<A HREF='http://expo.example'>Site</A>", "<a href=\"http://expo.example\">Site</a>" },
        // Other schemes lose their link and keep their text.
        { "<a href=\"javascript:alert(1)\">Click</a>", "Click" },
        { "<a href=\"file:///etc/passwd\">Click</a>", "Click" },
        { "<a href=\"mailto:x@y.example\">Mail</a>", "Mail" },
        // A link left open is closed; a stray closing tag is dropped.
        { "<a href=\"http://a.example\">A", "<a href=\"http://a.example\">A</a>" },
        { "B</a>", "B" },
        { "<b onclick=\"x()\">B</b>", "<b>B</b>" },
    };
    // The input is added to the message, since a failure in a loop does not tell which row it came
    // from.
    for (const auto &c : cases)
        EXPECT_EQ(SafeShowInfoHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

class TradeshowPlannerTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        // The walk list PDF is written to the session's folder, so each test gets a folder of its
        // own.
        SessionTempDir = temp.path();
        UseGoldenReportSettings();
        print.SetClock([] { return kNow; });
        // The window prints through this global pointer, which here refers to a member of the
        // fixture.
        dmPrint = &print;
    }
    // This runs before the fixture's members are destroyed, so the global pointer is cleared while
    // its target still exists.
    void TearDown() override
    {
        dmPrint = nullptr;
        LoggedInPeerTest::TearDown();
    }

    // The planner as made in the constructor, with the dates pinned and no search yet.
    std::unique_ptr<TfrmTradeshow> planner()
    {
        auto form = std::make_unique<TfrmTradeshow>();
        // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed
        // twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // A date change would start a search, and that request would be missing from the script.
        // The blockers last until the function returns, so both dates are set in silence.
        const QSignalBlocker a(form->SearchStartDate);
        const QSignalBlocker b(form->SearchStopDate);
        form->SearchStartDate->setDate(QDate(2027, 3, 1));
        form->SearchStopDate->setDate(QDate(2028, 2, 24));
        return form;
    }

    // This must agree with planner(): the same two dates, written as month/day/two-digit year, and
    // the three flags on. With no arguments, radius and zip are empty, which is a search without a
    // distance.
    static ShowSearchRequest request(const QString &radius = {}, const QString &zip = {})
    {
        return { "03/01/27", "02/24/28", true, true, true, radius, zip, {} };
    }
    void expectSearch(const ShowSearchRequest &r, const QList<ShowListEntry> &shows)
    {
        peer.expectRequest(Command::ShowSearch, EncodeShowSearchRequest(r))
            .sendReply(EncodeShowSearchReply(shows));
    }
    // An empty search text and empty groups ask for all exhibitors of the show.
    void expectExhibitors(int showId, const QString &search, const QString &groups,
                          const ShowExhibitorsReply &reply)
    {
        peer.expectRequest(Command::ShowExhibitors,
                           EncodeShowExhibitorsRequest({ showId, search, groups }))
            .sendReply(EncodeShowExhibitorsReply(reply));
    }
    // The last two request fields are fixed at 0, so a tick that sent anything else there would
    // not match.
    void expectVisit(int exhibitorId, bool visit, const StatusReply &reply)
    {
        peer.expectRequest(Command::SetShowVisit,
                           EncodeShowVisitRequest({ exhibitorId, visit, 0, 0 }))
            .sendReply(EncodeStatusReply(reply));
    }
    // Show 31 comes first, so row 0 in the tests is the show whose exhibitors are queued. Some
    // tests take only one of the two with mid().
    static QList<ShowListEntry> twoShows()
    {
        return { { 31, "Atlanta Imprint Summit", "Atlanta", "3/4/2027" },
                 { 32, "Seattle Fair", "Seattle", "10/1/2027" } };
    }
    // Only the first exhibitor is marked for a visit. The first number is the id that visit marks
    // are sent with and the second is the one shown in the list. The booths 412, 10 and 9 are
    // chosen so that sorting as text and as numbers give different orders.
    static ShowExhibitorsReply exhibitors()
    {
        return { "<b>Atlanta Imprint Summit</b>",
                 { { 60001, "1001", "Acme Pens", "412", true },
                   { 60002, "1002", "Beta Bags", "10", false },
                   { 60003, "1003", "Cobalt Caps", "9", false } } };
    }
    // The texts come in the order the rows have now, so the result shows the sorting as well as
    // the content.
    static QStringList column(QTreeWidget *list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // Setting the current item emits no click signal, so tests that need the click's effect call
    // ShowListClick() themselves afterwards.
    static void select(QTreeWidget *list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
    }

    QTemporaryDir temp;
    TdmPrint print;
};

// Unticking "Only shows within" sends radius and zip empty even while they hold text.
TEST_F(TradeshowPlannerTest, SearchSendsDistanceOnlyWhenAsked)
{
    // The three searches belong to three actions: the radius text, the first click on the box and
    // the second click.
    expectSearch(request(), twoShows());
    expectSearch(request("150", "30303"), twoShows().mid(0, 1));
    expectSearch(request(), twoShows());
    connectToPeer();
    auto form = planner();
    form->SearchRadius->setText(u"150"_s); // searches: unticked, so no distance
    {
        // Without the blocker the zip text would start a fourth search that the script does not
        // hold.
        const QSignalBlocker b(form->SearchZip);
        form->SearchZip->setText(u"30303"_s);
    }
    form->RadiusCheck->click();
    // The second reply holds one show, so the shorter list proves that the ticked box led to a new
    // search.
    EXPECT_EQ(column(form->ShowList, 0), QStringList { u"Atlanta Imprint Summit"_s });
    form->RadiusCheck->click();
    EXPECT_EQ(column(form->ShowList, 0),
              (QStringList { u"Atlanta Imprint Summit"_s, u"Seattle Fair"_s }));
    EXPECT_EQ(form->ShowInfo->toPlainText(), u"Select a show on the left to see more information."_s);
    expectPeerDone();
}

// Filling and reloading the list sends no visit mark; a tick by the user sends one, and a
// refused one is reported while the tick stays.
TEST_F(TradeshowPlannerTest, OnlyTheUsersTickSendsAVisitMark)
{
    expectSearch(request(), twoShows());
    // The exhibitors are queued twice, once for the first click and once for the reload.
    expectExhibitors(31, {}, {}, exhibitors());
    expectExhibitors(31, {}, {}, exhibitors());
    expectVisit(60002, true, { true, {} });
    expectVisit(60003, true, { false, "Exhibitor 60003 is not at any show." });
    connectToPeer();
    auto form = planner();
    // The window is never shown here, so the first search has to be started by hand.
    form->SearchShows();
    EXPECT_FALSE(form->WalkListBtn->isEnabled());
    select(form->ShowList, 0);
    form->ShowListClick();
    EXPECT_TRUE(form->WalkListBtn->isEnabled());
    EXPECT_FALSE(form->SuppInfoBtn->isEnabled());
    EXPECT_EQ(form->ShowInfo->toPlainText(), u"Atlanta Imprint Summit"_s);
    // Sorted by name at first.
    EXPECT_EQ(column(form->ExhibitorList, 2),
              (QStringList { u"Acme Pens"_s, u"Beta Bags"_s, u"Cobalt Caps"_s }));
    // The tick comes from the reply's mark. Setting it must not count as the user's doing, or it
    // would send a visit mark of its own.
    EXPECT_EQ(form->ExhibitorList->topLevelItem(0)->checkState(0), Qt::Checked);
    form->ShowListClick(); // the reload refills the checks: nothing sent
    EXPECT_TRUE(prompts.shown.isEmpty());

    select(form->ExhibitorList, 1);
    EXPECT_TRUE(form->SuppInfoBtn->isEnabled());
    EXPECT_TRUE(form->RequestApptBtn->isEnabled());
    // Row 1 is exhibitor 60002, whose mark is accepted, and row 2 is 60003, whose mark is refused.
    // Only the second leads to a box.
    form->ExhibitorList->topLevelItem(1)->setCheckState(0, Qt::Checked);
    form->ExhibitorList->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save information"_s });
    EXPECT_EQ(form->ExhibitorList->topLevelItem(2)->checkState(0), Qt::Checked);
    // Sorting moves the items and changes no mark.
    form->ExhibitorListColumnClick(0);
    form->ExhibitorListColumnClick(3);
    // Booths sort as numbers; as text the order would be 10, 412, 9.
    EXPECT_EQ(column(form->ExhibitorList, 3), (QStringList { u"9"_s, u"10"_s, u"412"_s }));
    expectPeerDone();
}

// The values are picked so that a plain text sort gives a wrong order. By text "10/1/2027" would
// come before "9/30/2027", and with case counted "C show" would come before "b show".
TEST_F(TradeshowPlannerTest, SortingFollowsTheColumnsKinds)
{
    expectSearch(request(), { { 1, "b show", "Zeta", "10/1/2027" },
                              { 2, "A show", "Alpha", "9/30/2027" },
                              { 3, "C show", "Mid", "3/4/2028" } });
    expectExhibitors(1, {}, {}, { {}, { { 1, "20", "b", "10", false },
                                        { 2, "3", "A", "9", true },
                                        { 3, "100", "c", "100", false } } });
    connectToPeer();
    auto form = planner();
    form->SearchShows();
    form->ShowListColumnClick(0);
    EXPECT_EQ(column(form->ShowList, 0), (QStringList { u"A show"_s, u"b show"_s, u"C show"_s }));
    form->ShowListColumnClick(2);
    EXPECT_EQ(column(form->ShowList, 2),
              (QStringList { u"9/30/2027"_s, u"10/1/2027"_s, u"3/4/2028"_s }));
    form->ShowListColumnClick(1);
    EXPECT_EQ(column(form->ShowList, 1), (QStringList { u"Alpha"_s, u"Mid"_s, u"Zeta"_s }));
    // Exhibitors can be loaded by show id alone, without a selected row.
    form->LoadShowExhibitors(1);
    // Rows are recognised by their number column. Exhibitor 3 has the name "A", booth 9 and the
    // only mark, so each sort puts it first. For the mark column only that first row is checked,
    // as the order of the unmarked ones is left open.
    const struct
    {
        int column;
        QStringList numbers;
    } cases[] = {
        { 0, { u"3"_s } }, // marked first
        { 1, { u"3"_s, u"20"_s, u"100"_s } },
        { 2, { u"3"_s, u"20"_s, u"100"_s } },
        { 3, { u"3"_s, u"20"_s, u"100"_s } },
    };
    for (const auto &c : cases) {
        form->ExhibitorListColumnClick(c.column);
        // The list is cut to the length of the expected part before comparing.
        EXPECT_EQ(column(form->ExhibitorList, 1).mid(0, c.numbers.size()), c.numbers) << c.column;
    }
    expectPeerDone();
}

// The names take the room the other columns leave, and each shows whole in its hint.
TEST_F(TradeshowPlannerTest, NamesTakeTheListsRoomAndShowWholeInTheirHints)
{
    expectSearch(request(), twoShows());
    expectExhibitors(31, {}, {}, exhibitors());
    connectToPeer();
    auto form = planner();
    form->resize(960, 600);
    // The first show searches.
    form->show();
    form->LoadShowExhibitors(31);
    expectPeerDone();
    // Pending layout and resize events have to run first, or the widths read below could be those
    // from before the columns were stretched.
    QCoreApplication::processEvents();
    // The name is in column 0 of the show list and in column 2 of the exhibitor list.
    for (const auto &[list, nameColumn] :
         { std::pair { form->ShowList, 0 }, std::pair { form->ExhibitorList, 2 } }) {
        QTreeWidgetItem *first = list->topLevelItem(0);
        // The item is used right away, so an empty list must end the test here.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->toolTip(nameColumn), first->text(nameColumn));
        EXPECT_EQ(list->header()->sectionResizeMode(nameColumn), QHeaderView::Stretch);
        int others = 0;
        for (int c = 0; c < list->columnCount(); ++c)
            others += c == nameColumn ? 0 : list->columnWidth(c);
        // The stretched column fills exactly what the others leave, so the columns together are as
        // wide as the visible area.
        EXPECT_EQ(list->columnWidth(nameColumn), list->viewport()->width() - others);
    }
}

// SelectShow ticks the size boxes (one extra search for the unticked one) and selects only a
// show the list holds.
TEST_F(TradeshowPlannerTest, SelectShowSearchesAgainAndSelectsOnlyAListedShow)
{
    ShowSearchRequest noSmall = request();
    noSmall.small = false;
    // This reply leaves out show 31, so the window can only find it through the second search.
    expectSearch(noSmall, twoShows().mid(1));
    expectSearch(request(), twoShows());
    expectExhibitors(31, {}, {}, exhibitors());
    connectToPeer();
    auto form = planner();
    form->SmallShowCheck->click();
    // Ticking the box again sends the full search, and only then is row 31 there to be selected
    // and its exhibitors loaded.
    form->SelectShow(31);
    EXPECT_TRUE(form->SmallShowCheck->isChecked());
    EXPECT_EQ(form->CurrentShowId, 31);
    EXPECT_EQ(form->ExhibitorList->topLevelItemCount(), 3);
    form->SelectShow(99); // not listed: nothing sent, nothing changes
    EXPECT_EQ(form->CurrentShowId, 31);
    expectPeerDone();
}

// Typing runs one reload when the timer fires, with the typed text; the placeholder is no
// search text and its writes start no timer.
TEST_F(TradeshowPlannerTest, TypingReloadsOnceAfterThePause)
{
    expectSearch(request(), twoShows());
    // Three loads are expected: without a filter, with the finished text, and with the text and
    // the groups together. Neither "a" nor "ac" is queued, so a request per keystroke would not
    // match.
    expectExhibitors(31, {}, {}, exhibitors());
    expectExhibitors(31, u"acm"_s, {}, exhibitors());
    expectExhibitors(31, u"acm"_s, u"1,3"_s, exhibitors());
    connectToPeer();
    // This takes the place of the group dialog: it writes the selection through the reference and
    // returns true, as if the user had confirmed.
    neighbourServices().selectGroups = [](QWidget *, QString &selection) {
        selection = u"1,3"_s;
        return true;
    };
    auto form = planner();
    form->SearchShows();
    select(form->ShowList, 0);
    form->ShowListClick();
    EXPECT_EQ(form->ExhibitorSearchFor->text(), TfrmTradeshow::SearchPlaceholder);
    // Entering the box removes the placeholder. That is a text change too, but it must not start
    // the timer.
    form->ExhibitorSearchForEnter();
    EXPECT_EQ(form->ExhibitorSearchFor->text(), QString());
    EXPECT_FALSE(form->ReloadExhibitorListTimer->isActive());
    form->ExhibitorSearchFor->setText(u"a"_s);
    form->ExhibitorSearchFor->setText(u"ac"_s);
    form->ExhibitorSearchFor->setText(u"acm"_s);
    EXPECT_TRUE(form->ReloadExhibitorListTimer->isActive());
    // The handler is called directly instead of waiting for the pause, and it also stops the
    // timer, so the reload happens once.
    form->ReloadExhibitorListTimerTimer();
    EXPECT_FALSE(form->ReloadExhibitorListTimer->isActive());
    form->PrefGroupSelectClick();
    EXPECT_TRUE(form->GroupSel->isChecked());
    expectPeerDone();
    // The hook lives outside the fixture and would otherwise stay in place for later tests.
    neighbourServices().selectGroups = nullptr;
}

// The list is filled but no row is selected, and only the search is queued, so a request from one
// of the three buttons would have no place in the script.
TEST_F(TradeshowPlannerTest, MeetingAndSupplierInformationNeedASelectedExhibitor)
{
    expectSearch(request(), twoShows());
    connectToPeer();
    auto form = planner();
    form->SearchShows();
    // Nothing selected: nothing opens and nothing is sent.
    form->SuppInfoBtnClick();
    form->RequestApptBtnClick();
    form->WalkListBtnClick();
    expectPeerDone();
}

TEST_F(TradeshowPlannerTest, WalkListSaysNothingToPrintOrOpensTheFileItWrote)
{
    // The head is complete and only the stops are missing, which makes this a readable list with
    // nothing to print. That is different from the empty reply at the end, which holds no list at
    // all.
    WalkList empty;
    for (int n = 0; n < WalkListHeadFields; ++n)
        empty.head << u"x"_s;
    WalkList one = empty;
    one.stops = { { "412", "1001", "Acme Pens", "Acme" } };
    expectSearch(request(), twoShows());
    expectExhibitors(31, {}, {}, exhibitors());
    // The five replies match the five clicks below in order: no stops, one stop, one stop that
    // cannot be saved, unreadable text and an empty payload.
    peer.expectRequest(Command::ShowWalkList, EncodeWalkListRequest(31))
        .sendReply(EncodeWalkListReply(empty));
    peer.expectRequest(Command::ShowWalkList, EncodeWalkListRequest(31))
        .sendReply(EncodeWalkListReply(one));
    peer.expectRequest(Command::ShowWalkList, EncodeWalkListRequest(31))
        .sendReply(EncodeWalkListReply(one));
    peer.expectRequest(Command::ShowWalkList, EncodeWalkListRequest(31))
        .sendReply(WireFrame::textPayload("garbage"));
    peer.expectRequest(Command::ShowWalkList, EncodeWalkListRequest(31))
        .sendReply(WireFrame::textPayload({}));
    connectToPeer();
    // The shell records the files it is asked to open, so no viewer starts.
    FakeDesktopShell shell;
    auto form = planner();
    form->SearchShows();
    select(form->ShowList, 0);
    form->ShowListClick();

    form->WalkListBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|Nothing to print"_s });
    EXPECT_TRUE(shell.files.isEmpty());

    const QString file = temp.path() + u"/WalkList.pdf"_s;
    form->WalkListBtnClick();
    ASSERT_EQ(shell.files.size(), 1);
    // Both paths are cleaned, so different spellings of the same path do not fail the test.
    EXPECT_EQ(QDir::cleanPath(shell.files[0].path), QDir::cleanPath(file));

    // A walk list that could not be written opens nothing, though something by that name is
    // there.
    ASSERT_TRUE(QFile::remove(file));
    // A folder now has the file's name, so the PDF cannot be written there. It is not empty, so it
    // cannot simply be removed like an empty one either.
    ASSERT_TRUE(QDir(temp.path()).mkpath(u"WalkList.pdf/keep"_s));
    form->WalkListBtnClick();
    EXPECT_EQ(shell.files.size(), 1);

    form->WalkListBtnClick();
    // Boxes from earlier clicks are still in the list, so only the presence of this one is
    // checked.
    EXPECT_TRUE(boxes().contains(u"warning|Walk List"_s));
    EXPECT_EQ(shell.files.size(), 1);

    // An empty reply is a refusal: no list, and no box about one that could not be read.
    const QStringList shown = boxes();
    // The boxes seen so far were copied just before, so an equal list afterwards means that this
    // click added none.
    form->WalkListBtnClick();
    EXPECT_EQ(boxes(), shown);
    EXPECT_EQ(shell.files.size(), 1);
    expectPeerDone();
}

class WalkListReportTest : public ::testing::Test
{
protected:
    // The expected dumps below rest on these values: margins of half an inch on a page 8.5 wide
    // put the left edge at 0.50 and the right end of the rules at 8.00.
    WalkListReportTest()
    {
        Settings.FontName = QStringLiteral("Arial");
        Settings.LeftMargin = Settings.RightMargin = 0.5;
        Settings.TopMargin = Settings.BottomMargin = 0.5;
        Settings.Header.clear();
        Settings.HeaderLogo = false;
        Settings.CompanyName = QStringLiteral("Acme Promotions");
        Settings.CompanyID = 4321;
        print.SetClock([] { return kNow; });
        // The head is read by position, so the order matters: name, venue, first and last day,
        // opening and closing time, street, city, state, zip, hall, phone, fax, e-mail and web
        // address.
        list.head = { u"Atlanta Imprint Summit"_s, u"Georgia World Congress Center"_s,
                      u"3/4/2027"_s, u"3/6/2027"_s, u"9:00 AM"_s, u"5:00 PM"_s,
                      u"285 Andrew Young Blvd"_s, u"Atlanta"_s, u"GA"_s, u"30313"_s,
                      u"Hall B"_s, u"404-555-0140"_s, u"404-555-0141"_s,
                      u"info@summit.example"_s, u"https://summit.example"_s };
    }
    void stops(int n)
    {
        list.stops.clear();
        for (int i = 1; i <= n; ++i)
            list.stops.append({ QString::number(100 + i), QString::number(1000 + i),
                                u"Supplier %1"_s.arg(i), u"Line %1"_s.arg(i) });
    }
    // The default size is letter paper, in inches.
    RecordedReport draw(double width = 8.5, double height = 11)
    {
        return RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            BuildWalkListReport(print, canvas, list);
        });
    }
    // The page is copied into a document of its own, so the dump holds nothing from the others.
    // The index counts from 0, and at() throws when there is no such page.
    static QString page(const report::ReportDocument &doc, size_t n)
    {
        report::ReportDocument one;
        one.pages = { doc.pages.at(n) };
        return report::DumpDocument(one);
    }

    // Being declared first, this is built before the constructor's body changes the settings and
    // destroyed after the other members.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
    WalkList list;
};

TEST_F(WalkListReportTest, TooSmallAPageAbortsTheReport)
{
    // With one stop there is something to print, so only the page size can be the reason for the
    // abort.
    stops(1);
    const RecordedReport recorded = draw(7, 9);
    EXPECT_TRUE(recorded.aborted);
    EXPECT_EQ(ShownBoxes(prompts), QStringList { u"information|Invalid Page Size"_s });
}

// Two stops: the show's information, the heads, the stops and the footer on one page.
TEST_F(WalkListReportTest, OnePageGolden)
{
    stops(2);
    // Each text line gives position, width, font, size and B for bold. The numbers can be checked
    // by hand: the page number is right-aligned, 7.52 + 0.48 = 8.00, and the title is centred,
    // 3.62 + 1.26 / 2 = 4.25, half of 8.50. A changed font, margin or row height moves these
    // values.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.52 0.61 w=0.48 "Arial" 9 "PAGE 1 "
text 3.62 0.61 w=1.26 "Arial" 9 "Atlanta Imprint Summit"
text 4.00 0.76 w=0.50 "Arial" 9 "Walk List"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=2.47 "Arial" 9 B "Atlanta Imprint Summit Show Information"
line 0.50 1.33 8.00 1.33 pen=0.75
text 0.60 1.62 w=0.39 "Arial" 9 "Venue:"
text 1.60 1.62 w=1.78 "Arial" 9 "Georgia World Congress Center"
text 0.60 1.76 w=0.71 "Arial" 9 "Show Dates:"
text 1.60 1.76 w=1.08 "Arial" 9 "3/4/2027 - 3/6/2027"
text 0.60 1.91 w=0.81 "Arial" 9 "Exhibits Open:"
text 1.60 1.91 w=1.04 "Arial" 9 "9:00 AM - 5:00 PM"
text 0.60 2.05 w=0.49 "Arial" 9 "Address:"
text 1.60 2.05 w=1.32 "Arial" 9 "285 Andrew Young Blvd"
text 1.60 2.19 w=1.01 "Arial" 9 "Atlanta, GA 30313"
text 1.60 2.34 w=0.33 "Arial" 9 "Hall B"
text 0.60 2.48 w=0.40 "Arial" 9 "Phone:"
text 1.60 2.48 w=0.78 "Arial" 9 "404-555-0140"
text 0.60 2.63 w=0.24 "Arial" 9 "Fax:"
text 1.60 2.63 w=0.78 "Arial" 9 "404-555-0141"
text 0.60 2.77 w=0.35 "Arial" 9 "Email:"
text 1.60 2.77 w=1.24 "Arial" 9 "info@summit.example"
text 0.60 2.91 w=0.29 "Arial" 9 "Web:"
text 1.60 2.91 w=1.29 "Arial" 9 "https://summit.example"
line 0.50 3.34 8.00 3.34 pen=0.75
text 0.50 3.63 w=1.12 "Arial" 9 B "Exhibitor Walk List"
line 0.50 3.78 8.00 3.78 pen=0.75
text 0.50 4.06 w=0.47 "Arial" 9 B "Booth #"
text 1.44 4.06 w=0.43 "Arial" 9 B "TAVO #"
text 2.38 4.06 w=0.50 "Arial" 9 B "Supplier"
text 5.19 4.06 w=0.26 "Arial" 9 B "Line"
line 0.50 4.21 8.00 4.21 pen=0.75
text 0.50 4.49 w=0.21 "Arial" 9 "101"
text 1.44 4.49 w=0.28 "Arial" 9 "1001"
text 2.38 4.49 w=0.56 "Arial" 9 "Supplier 1"
text 5.19 4.49 w=0.34 "Arial" 9 "Line 1"
text 0.50 4.64 w=0.21 "Arial" 9 "102"
text 1.44 4.64 w=0.28 "Arial" 9 "1002"
text 2.38 4.64 w=0.56 "Arial" 9 "Supplier 2"
text 5.19 4.64 w=0.34 "Arial" 9 "Line 2"
)golden") + LetterFooterDump();
    const RecordedReport recorded = draw();
    EXPECT_FALSE(recorded.aborted);
    EXPECT_EQ(recorded.title, u"TAVO Zidede Show Walk List"_s);
    EXPECT_EQ(report::DumpDocument(recorded.document), expected);
}

// A list that runs over a page goes on under the page header, numbered, and the column heads
// with their rule again; every stop is printed once and every page ends with the footer.
TEST_F(WalkListReportTest, SecondPageRepeatsTheHeaderWithTheColumnHeads)
{
    // Sixty stops are enough for a second page but not a third: the first page takes 36 and the
    // second goes on with stop 37.
    stops(60);
    const RecordedReport recorded = draw();
    // The checks below read the page with index 1, so the test must end here if it does not exist.
    ASSERT_EQ(recorded.document.pages.size(), 2u);
    // This is only the start of the page. The show's information is not repeated, so the column
    // heads stand at 1.19 right below the header and the first stop at 1.62.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.52 0.61 w=0.48 "Arial" 9 "PAGE 2 "
text 3.62 0.61 w=1.26 "Arial" 9 "Atlanta Imprint Summit"
text 4.00 0.76 w=0.50 "Arial" 9 "Walk List"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.47 "Arial" 9 B "Booth #"
text 1.44 1.19 w=0.43 "Arial" 9 B "TAVO #"
text 2.38 1.19 w=0.50 "Arial" 9 B "Supplier"
text 5.19 1.19 w=0.26 "Arial" 9 B "Line"
line 0.50 1.33 8.00 1.33 pen=0.75
text 0.50 1.62 w=0.21 "Arial" 9 "137"
text 1.44 1.62 w=0.28 "Arial" 9 "1037"
text 2.38 1.62 w=0.63 "Arial" 9 "Supplier 37"
text 5.19 1.62 w=0.41 "Arial" 9 "Line 37"
text 0.50 1.76 w=0.21 "Arial" 9 "138"
)golden");
    EXPECT_TRUE(page(recorded.document, 1).startsWith(expected)) << qPrintable(page(recorded.document, 1));
    QStringList suppliers;
    for (size_t n = 0; n < 2; ++n) {
        const QString dump = page(recorded.document, n);
        EXPECT_TRUE(dump.endsWith(u"\"Acme Promotions (4321)\"\n"_s)) << n;
        for (const QString &line : dump.split(u'\n')) {
            // The blank after the word matters: the column head is dumped as "Supplier" with the
            // quote directly behind it and is therefore not taken for a stop. From a stop's line
            // the name is cut out without its two quotes.
            const qsizetype at = line.indexOf(u"\"Supplier "_s);
            if (at >= 0)
                suppliers << line.mid(at + 1).chopped(1);
        }
    }
    QStringList expectedSuppliers;
    for (int i = 1; i <= 60; ++i)
        expectedSuppliers << u"Supplier %1"_s.arg(i);
    // Comparing the whole list in order finds a stop that was lost at the page break, printed
    // twice or moved.
    EXPECT_EQ(suppliers, expectedSuppliers);
}

} // namespace
