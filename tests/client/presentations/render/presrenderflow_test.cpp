// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderflowrules.h"
#include "tests/client/presentations/render/presrendertestfixture.h"
#include "tests/support/fakeprompts.h"

#include <algorithm>

using Answer = PresRenderQuestions::Answer;

namespace {

// Serves both as the body's top and, in some cases, as y itself. When y equals it, nothing has
// been drawn in the body yet.
constexpr double kBodyTop = 1.4;

// Builds a check for a spot well down the page: y 5 lies below the body's top of 1.4, so rules
// that hold back at the top do not apply. Fields not named here keep their defaults, and a case
// turns them on through kept or with.
ItemBreakCheck onPage(double remaining, double measured, PresLayout layout)
{
    return { .y = 5,
             .bodyTop = kBodyTop,
             .remaining = remaining,
             .measuredHeight = measured,
             .layout = layout };
}

} // namespace

TEST(PresRenderFlowRules, PrivateInformationListsTheIncludedKindsInOrder)
{
    const QString head = QStringLiteral("You have chosen to include the following private "
                                        "information on your published presentation:\r\n\r\n");
    // Starts with a line break because each list line already ends with one. Together they leave a
    // blank line between the last kind and the question.
    const QString tail = QStringLiteral("\r\nAre you sure you want to do this?");
    struct Case
    {
        // Designated initializers must follow the order in which the members are declared, so a
        // new case has to name its flags in that order.
        PresRenderOptions options;
        QString list; // empty: no question
    };
    const Case cases[] = {
        { {}, {} },
        { { .IncludeNotes = true }, "  * Internal notes\r\n" },
        { { .IncludeCosts = true, .IncludeProfit = true }, "  * Costs\r\n  * Profit\r\n" },
        { { .IncludePriceCodes = true, .IncludeSupplierInfo = true },
          "  * Price codes\r\n  * Supplier information\r\n" },
        { { .IncludeCosts = true,
            .IncludeProfit = true,
            .IncludePriceCodes = true,
            .IncludeSupplierInfo = true,
            .IncludeNotes = true },
          "  * Costs\r\n  * Profit\r\n  * Price codes\r\n  * Supplier information\r\n"
          "  * Internal notes\r\n" },
        // The distributor report is the distributor's own.
        { { .DistributorReport = true, .IncludeCosts = true, .IncludeNotes = true }, {} },
        // The introduction and closing are not private.
        { { .IncludeIntroduction = true, .IncludeClosing = true }, {} },
    };
    for (const Case &c : cases) {
        // With no kinds listed the whole text has to be empty, not a head and tail with nothing
        // between them.
        const QString expected = c.list.isEmpty() ? QString() : head + c.list + tail;
        EXPECT_EQ(PrivateInformationText(c.options), expected) << qPrintable(c.list);
    }
}

TEST(PresRenderFlowRules, BreakBeforeItem)
{
    using L = PresLayout;
    struct Case
    {
        const char *name;
        ItemBreakCheck check;
        bool breaks;
    };
    // Takes the check by value and hands back the changed copy, so it can wrap onPage inside the
    // table.
    auto kept = [](ItemBreakCheck check) {
        check.keepOnSamePage = true;
        return check;
    };
    // Sets fields that onPage has no parameter for. The callback gets a reference to the local
    // copy, and what it changes there is what the case uses.
    auto with = [](ItemBreakCheck check, auto set) {
        set(check);
        return check;
    };
    // Pairs sit on both sides of each limit. A Standard item that is not kept whole goes by the
    // room left alone: with 3.25 inches left it stays even at a height of 9, and with 3.2 left it
    // moves even at a height of 1. A kept item goes by its own height, so 1.5 inches stay where 2
    // are left. A tile is also held to its height, without being marked as kept.
    const Case cases[] = {
        { "kept whole, does not fit", kept(onPage(4, 5, L::Standard)), true },
        { "kept whole, fits exactly", kept(onPage(5, 5, L::Standard)), false },
        { "kept whole, little room but fits", kept(onPage(2, 1.5, L::Standard)), false },
        { "not kept, 3.25 left", onPage(3.25, 9, L::Standard), false },
        { "not kept, under 3.25 left", onPage(3.2, 1, L::Standard), true },
        { "not kept, Large Picture room rule", onPage(3.2, 1, L::LargePicture), true },
        { "summary, 2.0 left", onPage(2.0, 9, L::Summary), false },
        { "summary, under 2.0 left", onPage(1.9, 1, L::Summary), true },
        { "tile that does not fit", onPage(4, 5, L::Tile), true },
        { "tile that fits", onPage(4, 3.9, L::Tile), false },
        { "at the body's top nothing moves",
          with(kept(onPage(1, 5, L::Tile)), [](auto &c) { c.y = kBodyTop; }), false },
        { "each item on a new page",
          with(onPage(9, 1, L::Standard), [](auto &c) { c.eachItemOnNewPage = true; }), true },
        { "closing on the first page: the first item",
          with(onPage(9, 1, L::Standard),
               [](auto &c) { c.closingOnFirstPage = c.firstPosition = true; }),
          true },
        { "closing on the first page: a later item",
          with(onPage(9, 1, L::Standard), [](auto &c) { c.closingOnFirstPage = true; }), false },
        { "Large Picture at the body's top",
          with(onPage(9, 1, L::LargePicture), [](auto &c) { c.y = kBodyTop; }), true },
        { "distributor report: only the room rules",
          with(onPage(9, 1, L::Summary),
               [](auto &c) {
                   // Both page-starting options are on, yet 9 inches of room must keep the item
                   // where it is. The next case shows that the room rule still works in the same
                   // report.
                   c.distributorReport = c.eachItemOnNewPage = true;
                   c.closingOnFirstPage = c.firstPosition = true;
               }),
          false },
        { "distributor report: under 2.0 left",
          with(onPage(1.5, 1, L::Summary), [](auto &c) { c.distributorReport = true; }), true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(BreakBeforeItem(c.check), c.breaks) << c.name;
}

TEST(PresRenderFlowRules, BreakAfterItem)
{
    // The base case: y 3 is below the body's top of 1.4 and the fourth argument asks for the
    // break. The last two checks start from it and change one argument each, which is enough to
    // stop the break.
    EXPECT_TRUE(BreakAfterItem(3, kBodyTop, false, true, false));
    EXPECT_TRUE(BreakAfterItem(kBodyTop, kBodyTop, true, true, false)); // beside an open row
    EXPECT_FALSE(BreakAfterItem(kBodyTop, kBodyTop, false, true, false)); // nothing on the page
    EXPECT_FALSE(BreakAfterItem(3, kBodyTop, false, false, false));
    EXPECT_FALSE(BreakAfterItem(3, kBodyTop, false, true, true));
}

TEST(PresRenderFlowRules, DistributorReportDrawsSummaries)
{
    // With the flag set, a Tile is drawn as a Summary; without it, the stored layout comes back
    // unchanged.
    EXPECT_EQ(DrawnLayout(PresLayout::Tile, true), PresLayout::Summary);
    EXPECT_EQ(DrawnLayout(PresLayout::LargePicture, false), PresLayout::LargePicture);
}

// A row ends with its last column, after a tile with "Page break after this item", and after
// every tile when each item starts a page.
TEST(PresRenderFlowRules, TileRowEnds)
{
    struct Case
    {
        // Tiles placed in the row so far, counting the one just drawn. The loop below tests
        // against rows of three, so 2 leaves the row open and 3 ends it.
        int tiles;
        bool pageBreakAfter;
        bool eachItemOnNewPage;
        bool ends;
    };
    const Case cases[] = {
        { 1, false, false, false }, { 2, false, false, false }, { 3, false, false, true },
        { 1, true, false, true },   { 2, false, true, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EndsTileRow(c.tiles, 3, c.pageBreakAfter, c.eachItemOnNewPage), c.ends)
            << c.tiles << c.pageBreakAfter << c.eachItemOnNewPage;
}

TEST(PresRenderFlowRules, TilesPerRowStayWithinWhatTheWindowOffers)
{
    PresentationDocument doc;
    // Stored values outside 2 to 4 are pulled to the nearer end: 0 becomes 2 and 40 becomes 4.
    // Values inside the range pass unchanged.
    for (const auto &[stored, used] :
         { std::pair { 0, 2 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 40, 4 } }) {
        doc.TileProdsPerRow = stored;
        EXPECT_EQ(TilesPerRow(doc), used) << stored;
    }
}

using PresRenderFlow = PresRenderTest;

TEST_F(PresRenderFlow, AddressBlockGolden)
{
    PresentationDocument &doc = document();
    doc.DateText = "May 4, 2026";
    doc.ToName = "Ann Lee";
    doc.ToCo = "Acme";
    doc.ToCity = "Dayton";
    doc.ToState = "OH";
    doc.ToZip = "45402";
    doc.ToPhone = "555-0100";
    doc.ToEmail = "ann@acme.test";
    doc.ProjectName = "Caps";
    // Leaves the closing out, so that the dump holds the address block alone.
    input.options.IncludeClosing = false;
    render();
    // Lines of a group are 0.16 inch apart, and a blank line doubles the step: the date at 1.13 is
    // followed by the name at 1.45. The same gap comes before the phone and before the project.
    // The raw string has to stay at the left edge, since indentation would become part of the
    // expected text.
    EXPECT_EQ(pageDump(1), std::string(R"golden(text 1.00 1.13 w=0.77 "Arial" 10 "May 4, 2026"
text 1.00 1.45 w=0.52 "Arial" 10 "Ann Lee"
text 1.00 1.61 w=0.36 "Arial" 10 "Acme"
text 1.00 1.77 w=1.15 "Arial" 10 "Dayton, OH 45402"
text 1.00 2.09 w=1.07 "Arial" 10 "Phone: 555-0100"
text 1.00 2.25 w=1.40 "Arial" 10 "Email: ann@acme.test"
text 1.00 2.57 w=0.58 "Arial" 10 "Re: Caps"
)golden"));
}

TEST_F(PresRenderFlow, AddressBlockLines)
{
    struct Case
    {
        const char *name;
        PresentationDocument doc;
        QStringList lines;
    };
    // Makes a document that has its defaults except for the fields the callback sets, so a case
    // names just what it is about.
    auto doc = [](auto set) {
        PresentationDocument d;
        set(d);
        return d;
    };
    // The comma belongs to the state, not to the city. A state without a city still prints ", OH
    // 45402", while a city without a state is followed by a space and the zip. The single-field
    // cases show that a lone line brings no empty texts with it.
    const Case cases[] = {
        { "nothing", {}, {} },
        { "city empty, state and zip given",
          doc([](auto &d) { d.ToState = "OH", d.ToZip = "45402"; }),
          { ", OH 45402" } },
        { "city and zip",
          doc([](auto &d) { d.ToCity = "Dayton", d.ToZip = "45402"; }),
          { "Dayton 45402" } },
        { "fax alone", doc([](auto &d) { d.ToFax = "555"; }), { "Fax: 555" } },
        { "project alone", doc([](auto &d) { d.ProjectName = "Q3"; }), { "Re: Q3" } },
    };
    for (const Case &c : cases) {
        // A device and canvas per case keep the recorded pages apart. They hide the fixture's
        // canvas inside the loop.
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        // Replaces the whole document, so no field of the previous case can leak into this one.
        input.document = c.doc;
        input.options.IncludeClosing = false;
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, input);
        canvas.EndDoc();
        QStringList texts;
        // The page exists even when nothing was drawn on it, so at(0) also holds for the case with
        // no lines.
        for (const report::ReportItem &item : device.document().pages.at(0).items)
            texts << item.text;
        EXPECT_EQ(texts, c.lines) << c.name;
    }
}

// Without a date there is no date line and no blank line before the address.
TEST_F(PresRenderFlow, EmptyDateLeavesNoBlankLine)
{
    document().ToName = "Ann Lee";
    render();
    EXPECT_NEAR(yOf(1, "Ann Lee"), 1.13, 0.005); // the body's first line
}

TEST_F(PresRenderFlow, IntroductionParagraphsAndClosing)
{
    PresentationDocument &doc = document();
    doc.ToName = "Ann Lee";
    doc.Intro = "First paragraph.\r\n\r\nSecond paragraph.";
    doc.Closing = "Thank you.";
    render();
    // The second paragraph and the closing each start 0.48 inch below the text before them, three
    // line steps of 0.16: 1.45, 1.93, 2.41.
    EXPECT_EQ(pageDump(1), std::string(R"golden(text 1.00 1.13 w=0.52 "Arial" 10 "Ann Lee"
text 1.00 1.45 w=0.98 "Arial" 10 "First paragraph."
text 1.00 1.93 w=1.18 "Arial" 10 "Second paragraph."
text 1.00 2.41 w=0.69 "Arial" 10 "Thank you."
)golden"));

    // Left out, the introduction leaves no space.
    report::RecordingDevice without;
    report::ReportCanvas other(without);
    input.options.IncludeIntroduction = false;
    other.BeginDoc(8.5, 11);
    RenderPresentation(other, print, input);
    other.EndDoc();
    // Stops the test before the index below if the count is wrong. The two items are the name and
    // the closing, and the closing now stands at 1.45, where the first paragraph was.
    ASSERT_EQ(without.document().pages.at(0).items.size(), 2u);
    EXPECT_NEAR(without.document().pages.at(0).items.at(1).y, 1.45, 0.005);
}

// "Put closing on first page" with the introduction left out: the closing follows the
// address block instead of being printed nowhere.
TEST_F(PresRenderFlow, ClosingOnFirstPageWithoutIntroductionFollowsTheAddress)
{
    PresentationDocument &doc = document();
    doc.ToName = "Ann Lee";
    doc.Intro = "Not printed.";
    doc.Closing = "Thank you.";
    doc.Salutation = "Best regards,";
    doc.Options.ClosingOnFirstPg = true;
    input.options.IncludeIntroduction = false;
    items = { includedItem() };
    render();
    // The second page comes from the item, which is moved off the first page by the closing there.
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(pageTexts(1), (QStringList { "Ann Lee", "Thank you.", "Best regards," }));
    EXPECT_GT(yOf(1, "Thank you."), yOf(1, "Ann Lee"));
    // The fixture's item prints no text of its own, so an empty list here also shows that the
    // closing was not repeated after the items.
    EXPECT_TRUE(pageTexts(2).isEmpty());
}

// With the closing on the first page the first item starts the next page, so the first page
// holds the address, introduction and closing only.
TEST_F(PresRenderFlow, ClosingOnFirstPageMovesTheItemsOn)
{
    PresentationDocument &doc = document();
    doc.Intro = "Hello.";
    doc.Closing = "Thank you.";
    doc.Options.ClosingOnFirstPg = true;
    // Two items, but still two pages in all: the first one starts a page and the second shares it.
    items = { includedItem(), includedItem() };
    render();
    EXPECT_EQ(pageCount(), 2);
    EXPECT_EQ(pageTexts(1), (QStringList { "Hello.", "Thank you." }));
}

// Tiles fill rows from the left; a row ends after its last tile or the last item, and what
// follows starts below the row's lowest tile, also when the last items are left out.
class PresRenderTiles : public PresRenderFlow
{
protected:
    void SetUp() override
    {
        document().Layout = PresLayout::Tile;
        document().TileProdsPerRow = 3;
        // The notes are printed after the tiles, which makes them the marker for where following
        // content starts.
        document().PresNotes = "Call Tuesday";
        input.options.IncludeNotes = true;
        // Including notes would otherwise raise the question about private information; a preview
        // does not ask it.
        input.previewing = true;
    }
    // Gives a tile a name that can be searched for and a description that puts further lines below
    // it. Passing false keeps the item in the list but leaves it out of the presentation.
    static PresentationItem named(const char *name, bool included = true)
    {
        PresentationItem item = includedItem();
        item.ItemNameFld = name;
        item.Desc = "A line of description for the tile";
        item.IncludeInPres = included;
        return item;
    }
    // The first text on page 1 that reads text, and the lowest baseline drawn before it.
    std::pair<report::ReportItem, double> textAndLowestBefore(const QString &text)
    {
        double lowest = 0;
        for (const report::ReportItem &item : page(1).items) {
            // Lines and pictures have a y too, but the comparison is about text baselines.
            if (item.kind != report::ItemKind::Text)
                continue;
            // Returns before the maximum is updated, so the match's own baseline does not count.
            // Items are visited in the order they were recorded, and "before" means that order,
            // not the position on the page.
            if (item.text.trimmed() == text)
                return { item, lowest };
            lowest = std::max(lowest, item.y);
        }
        // Records the failure and goes on. The fatal assertions cannot be used here because they
        // need a function that returns void.
        ADD_FAILURE() << text.toStdString() << " not on page 1";
        return {};
    }
};

TEST_F(PresRenderTiles, ThreePerRowAndAFourthBelowTheRow)
{
    items = { named("Alpha"), named("Bravo"), named("Charlie"), named("Delta") };
    render();
    ASSERT_EQ(pageCount(), 1);
    const report::ReportItem a = textAndLowestBefore(QStringLiteral("Alpha")).first;
    const report::ReportItem b = textAndLowestBefore(QStringLiteral("Bravo")).first;
    const report::ReportItem c = textAndLowestBefore(QStringLiteral("Charlie")).first;
    // Delta is recorded after the first row, so rowBottom takes in the descriptions of the three
    // tiles above it, not just their names.
    const auto [d, rowBottom] = textAndLowestBefore(QStringLiteral("Delta"));
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_DOUBLE_EQ(b.y, c.y);
    EXPECT_LT(a.x, b.x);
    EXPECT_LT(b.x, c.x);
    EXPECT_NEAR(d.x, a.x, 1e-9) << "the fourth tile starts the next row";
    EXPECT_GT(d.y, rowBottom) << "below the first row's lowest line";
    // Here the lowest baseline also covers Delta's row, which holds one tile of three and must
    // still be closed before the notes.
    const auto [notes, tilesBottom] = textAndLowestBefore(QStringLiteral("Internal Notes: Call Tuesday"));
    EXPECT_GT(notes.y, tilesBottom);
}

TEST_F(PresRenderTiles, ARowWhoseLastItemsAreLeftOutStillCloses)
{
    // Two included tiles fill two of three columns, so the count alone never ends the row. If it
    // stayed open, the notes would start beside the tiles instead of below them.
    items = { named("Alpha"), named("Bravo"), named("Charlie", false), named("Delta", false) };
    render();
    const auto [notes, tilesBottom] = textAndLowestBefore(QStringLiteral("Internal Notes: Call Tuesday"));
    EXPECT_GT(notes.y, tilesBottom);
}

TEST_F(PresRenderFlow, LargePictureStartsAPagePerItem)
{
    document().Layout = PresLayout::LargePicture;
    // Asks for a page break after itself and is then left out, so it would add a page if its break
    // were honoured.
    PresentationItem leftOut = includedItem(true);
    leftOut.IncludeInPres = false;
    items = { includedItem(), leftOut, includedItem(), includedItem() };
    render();
    // The layout moves even the first item off an untouched page, so the three included items take
    // pages 2 to 4 and page 1 has none.
    EXPECT_EQ(pageCount(), 4);
    EXPECT_EQ(itemsRead, 4); // a left-out item is read too

    // The distributor report starts pages only for room.
    report::RecordingDevice report;
    report::ReportCanvas reportCanvas(report);
    input.options.DistributorReport = true;
    reportCanvas.BeginDoc(8.5, 11);
    RenderPresentation(reportCanvas, print, input);
    reportCanvas.EndDoc();
    EXPECT_EQ(report.document().pages.size(), 1u);
}

// A left-out item takes no room and breaks no page, also with "Page break after this item";
// an included one breaks after itself, and the closing follows it onto its own page.
TEST_F(PresRenderFlow, PageBreakAfterItem)
{
    document().ToName = "Ann Lee";
    document().Closing = "Thank you.";
    PresentationItem leftOut = includedItem(true);
    leftOut.IncludeInPres = false;
    items = { leftOut };
    render();
    EXPECT_EQ(pageCount(), 1);

    // The fixture's device already holds the pages of the first rendering, so this one gets its
    // own and its count starts fresh.
    report::RecordingDevice second;
    report::ReportCanvas secondCanvas(second);
    items = { includedItem(true) };
    secondCanvas.BeginDoc(8.5, 11);
    RenderPresentation(secondCanvas, print, input);
    secondCanvas.EndDoc();
    EXPECT_EQ(second.document().pages.size(), 2u);
}

TEST_F(PresRenderFlow, NotesComeLastUnderARule)
{
    PresentationDocument &doc = document();
    doc.Closing = "Thank you.";
    doc.PresNotes = "Call back Monday.";
    input.options.IncludeNotes = true;
    input.previewing = true;
    render();
    const auto &pageItems = page(1).items;
    // Guards the three indexed reads below, which would run past the end if an item were missing.
    ASSERT_EQ(pageItems.size(), 3u);
    EXPECT_EQ(pageItems[0].text, "Thank you.");
    EXPECT_EQ(pageItems[1].kind, report::ItemKind::Line);
    // The rule spans the text width of an 8.5 inch page with margins of 1 inch: from 1.0 to 7.5.
    EXPECT_NEAR(pageItems[1].x, 1.0, 1e-9);
    EXPECT_NEAR(pageItems[1].x2, 7.5, 1e-9);
    EXPECT_EQ(pageItems[2].text, "Internal Notes: Call back Monday.");
    EXPECT_GT(pageItems[2].y, pageItems[1].y);

    // Without "Include Notes" no rule and no notes.
    report::RecordingDevice plain;
    report::ReportCanvas plainCanvas(plain);
    input.options.IncludeNotes = false;
    plainCanvas.BeginDoc(8.5, 11);
    RenderPresentation(plainCanvas, print, input);
    plainCanvas.EndDoc();
    // The closing is the one item that remains.
    EXPECT_EQ(plain.document().pages.at(0).items.size(), 1u);
}

TEST_F(PresRenderFlow, PrivateInformationQuestion)
{
    // Three of the five private kinds are set on the shared input; the loop adds the other two to
    // its own copy, so each answer is tried with all five.
    input.options.IncludeCosts = true;
    input.options.IncludeNotes = true;
    input.options.IncludeSupplierInfo = true;

    // The preview never asks.
    input.previewing = true;
    // Runs before previewing is switched off, while private kinds are already included, so an
    // empty list shows that the preview itself kept the question away.
    render();
    EXPECT_TRUE(asked.isEmpty());
    input.previewing = false;

    struct Case
    {
        Answer answer;
        bool aborted;
        // Whether the private options come back still set. No clears them and lets the printing go
        // on, while Cancel aborts and leaves them as they were.
        bool kept;
    };
    for (const Case c : { Case { Answer::Yes, false, true }, Case { Answer::No, false, false },
                          Case { Answer::Cancel, true, true } }) {
        report::RecordingDevice device;
        report::ReportCanvas other(device);
        // Questions of the previous case would otherwise add to the count of one checked below.
        asked.clear();
        PresRenderInput run = input;
        // Captures asked and the loop's case by reference. Both outlive the copy that holds the
        // callback, as it is gone when the iteration ends.
        run.questions.privateInformation = [&](const QString &text) {
            asked << text;
            return c.answer;
        };
        run.options.IncludePriceCodes = true;
        run.options.IncludeProfit = true;
        // Gives the runs that go on something to print; without it an empty page could not tell an
        // abort from a normal end.
        run.document.Closing = "Thank you.";
        other.BeginDoc(8.5, 11);
        const PresRenderResult result = RenderPresentation(other, print, run);
        other.EndDoc();
        ASSERT_EQ(asked.size(), 1);
        // The kinds appear in their fixed order, not the order in which the flags were set.
        EXPECT_TRUE(asked[0].contains("  * Costs\r\n  * Profit\r\n  * Price codes\r\n"));
        EXPECT_EQ(other.Aborted(), c.aborted);
        const PresRenderOptions &o = result.options;
        for (bool flag : { o.IncludeCosts, o.IncludeProfit, o.IncludePriceCodes,
                           o.IncludeSupplierInfo, o.IncludeNotes })
            EXPECT_EQ(flag, c.kept) << int(c.answer);
        // Whatever the answer, the parts that are not private stay included.
        EXPECT_TRUE(o.IncludeIntroduction && o.IncludeClosing);
        if (c.aborted) {
            // The page begun before the question is still in the recording after an abort, but
            // nothing was drawn on it.
            EXPECT_TRUE(device.document().pages.at(0).items.empty());
        } else {
            EXPECT_FALSE(device.document().pages.at(0).items.empty());
        }
    }
}

TEST_F(PresRenderFlow, PageSmallerThanSevenAndAHalfInchesAborts)
{
    // Has to exist before render(), because the message raised there is read back from its list.
    FakePrompts prompts;
    document().ToName = "Ann Lee";
    items = { includedItem() };
    render(8.5, 7.4);
    EXPECT_TRUE(canvas.Aborted());
    EXPECT_TRUE(page(1).items.empty());
    // No item was read, so the size is checked before any work on the items starts.
    EXPECT_EQ(itemsRead, 0);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, "Invalid Page Size");
}

TEST_F(PresRenderFlow, SevenAndAHalfInchSquarePrints)
{
    FakePrompts prompts;
    document().ToName = "Ann Lee";
    // The limit itself is allowed: 7.5 inches prints without a message, where the 7.4 of the test
    // above aborts.
    render(7.5, 7.5);
    EXPECT_FALSE(canvas.Aborted());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(pageTexts(1), QStringList { "Ann Lee" });
}

TEST_F(PresRenderFlow, DateUpdatesAutomaticallyAndMarginsAreValidated)
{
    // Makes the rendering replace the stored text "old" with the date in input.today, which is
    // fixed below so that the result does not depend on the day of the run.
    document().UpdateDate = true;
    document().DateText = "old";
    document().LeftMarg = "abc";
    document().TopMarg = "0";
    document().FooterMarg = "";
    input.today = QDate(2026, 3, 9);
    const PresRenderResult result = render();
    EXPECT_EQ(result.dateText, "March 9, 2026");
    EXPECT_EQ(pageTexts(1), QStringList { "March 9, 2026" });
    EXPECT_NEAR(page(1).items.at(0).x, 1.0, 1e-9);
    // The corrected margins are written back to the caller's document: "abc" becomes "1.0" and an
    // empty footer margin becomes "0.5". Code that renders the same input again starts from the
    // corrected values.
    EXPECT_EQ(input.document.LeftMarg, "1.0");
    EXPECT_EQ(input.document.FooterMarg, "0.5");
    EXPECT_EQ(canvas.Title(), "TAVO Zidede Presentation");
}

TEST_F(PresRenderFlow, SameColoursWarnOnceAndGoOn)
{
    // The banner's text and background are given the same colour. No item is set, so the warning
    // does not depend on one being drawn.
    document().BanFont.color = 0xFFFFFF;
    document().BanBackClr = 0xFFFFFF;
    document().ToName = "Ann Lee";
    render();
    EXPECT_EQ(colourWarnings, 1);
    EXPECT_EQ(pageTexts(1), QStringList { "Ann Lee" });
}

// A text longer than the page goes on over the next page instead of running off it.
TEST_F(PresRenderFlow, WrappedBlockLongerThanAPageGoesOn)
{
    QByteArray intro;
    // At 0.16 inch a line, 80 lines need 12.8 inches, more than the full height of an 11 inch
    // page.
    for (int i = 0; i < 80; ++i)
        intro += "line " + QByteArray::number(i) + "\r\n";
    document().Intro = intro;
    document().Closing = "Thank you.";
    render();
    QStringList printed;
    for (int number = 1; number <= pageCount(); ++number) {
        for (const report::ReportItem &item : page(number).items)
            EXPECT_LT(item.y, 10.0) << qPrintable(item.text);
        printed += pageTexts(number);
    }
    // The 80 lines and the closing, so no line was lost or printed twice where the page changed.
    // The line break at the end of the text adds no entry.
    EXPECT_EQ(printed.size(), 81);
    EXPECT_EQ(printed.last(), "Thank you.");
}

// An item description of a megabyte, as one unbreakable run or as words: it is broken into
// lines that fit the page and only its first 64 K characters are laid out, some twenty pages.
class PresRenderRunAway : public PresRenderFlow
{
protected:
    // letters: every character the description uses, to tell its lines from the page's others
    void renderDescription(const QByteArray &description, const QString &letters)
    {
        PresentationItem item = includedItem();
        // The capital M and the u are in neither set of letters used below, so the name is not
        // counted as description.
        item.ItemNameFld = "Mug";
        item.Desc = description;
        items = { item };
        render();
        // The limits bracket the expected twenty or so pages. A whole megabyte is sixteen times
        // the 64 K that are laid out and would go far beyond 40.
        ASSERT_GT(pageCount(), 1);
        EXPECT_LT(pageCount(), 40);
        qsizetype laidOut = 0;
        for (int number = 1; number <= pageCount(); ++number) {
            for (const report::ReportItem &text : page(number).items) {
                // The empty check is needed because all_of is true for an empty range.
                if (text.kind != report::ItemKind::Text || text.text.isEmpty()
                    || !std::all_of(text.text.begin(), text.text.end(),
                                    [&](QChar c) { return letters.contains(c); }))
                    continue;
                // 7.5 is the right edge of the text area, 8.5 less a margin of 1 inch; the small
                // allowance absorbs rounding in the sum.
                EXPECT_LE(text.x + text.width, 7.5 + 1e-6) << "inside the margins";
                laidOut += text.text.size();
            }
        }
        // Between 61440 and 65536 characters must show up, so the test fails both when the text is
        // cut much too early and when it runs past the limit.
        EXPECT_GT(laidOut, 60 * 1024);
        EXPECT_LE(laidOut, 64 * 1024);
    }
};

TEST_F(PresRenderRunAway, OneUnbreakableWord)
{
    // There is no space anywhere in it, so the line breaks have to fall inside the word.
    renderDescription(QByteArray(1024 * 1024, 'W'), QStringLiteral("W"));
}

TEST_F(PresRenderRunAway, AMegabyteOfWords)
{
    QByteArray words;
    // Adds ten bytes at a time, so the text ends at 1048580 bytes, just over a megabyte.
    while (words.size() < 1024 * 1024)
        words += "spam eggs ";
    // Holds each distinct character of the words, including the space; a missing one would drop
    // whole lines from the count.
    renderDescription(words, QStringLiteral("spameg "));
}
