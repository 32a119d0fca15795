// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listreport.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/print/reportoptions.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listactions.h"
#include "client/search/matchlist/listrecords.h"
#include "client/search/matchlist/listreportplan.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "common/protocol/productrecordfields.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/search/fakelistserver.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/recordreport.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using report::ItemKind;
using report::ReportItem;
using report::ReportPage;

// This fixed time is handed to the print object as its clock, so the footer date can be compared
// exactly with TdmPrint::FooterDate(kNow) whatever day the tests run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(15, 7));
// The same margin is written to all four margin settings, which leaves 7.5 of the 8.5 inches of a
// Letter page. One unit is therefore 0.9375 inch, and 7.5 units from the left margin is 0.5 +
// 7.03125 = 7.53, the x of the flag marks in the golden dumps.
constexpr double kMargin = 0.5;
// u: an eighth of the printable width of a Letter page.
constexpr double kUnit = (8.5 - 2 * kMargin) / 8;
// In inches. Positions derived from kUnit are not round (1.15625, for instance), so coordinates
// are compared within this tolerance and not for equality.
constexpr double kTolerance = 0.001;

// Encodes a plain picture of the given pixel size as a real JPEG, so the report has to decode it
// and work out the thumbnail's proportions from the result. Colour and content play no part in the
// expectations; width and height do.
QByteArray jpegOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer refuses writes until it is opened, so without this call the save would fail and the
    // function would return an empty array.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// The number goes into the name and the line name as well as into field 0, so the texts of two
// suppliers differ and a record kept for the wrong supplier can be told apart. The e-mail and web
// addresses are upper case on purpose: the extended golden expects them in lower case.
QByteArray supplierRecord(qint32 number)
{
    // Fields 17 and 18 hold different phone numbers. With UseRegularPhoneNums off, as the fixture
    // sets it, the extended golden expects the (800) number of field 18.
    return FakeListServer::Record({
        { 0, QByteArray::number(number) },
        { 1, "Acme Promotions Inc " + QByteArray::number(number) },
        { 2, "ACME LINE " + QByteArray::number(number) },
        { 5, "Owen Owner" },
        { 6, "Carla Contact" },
        { 8, "Springfield" },
        { 9, "IL" },
        { 10, "62701" },
        { 17, "(217) 555-0100" },
        { 18, "(800) 555-0100" },
        { 19, "(217) 555-0101" },
        { 40, "SALES@ACME.EXAMPLE" },
        { 41, "WWW.ACME.EXAMPLE" },
    });
}

// A product with three price columns and every flag set; fields overrides the defaults.
QByteArray productRecord(qint32 id, qint32 supplier, const QList<QPair<int, QByteArray>> &fields = {})
{
    using namespace ProductField;
    // The figures are chosen so that derived texts can be checked by hand. Profit is catalog price
    // less net price: 5.25 - 3.15 = 2.10 and 4.75 - 2.85 = 1.90. A pieces-per-unit value of 12
    // shows as "100(12)", while a value of 1 leaves the plain "250".
    QList<QPair<int, QByteArray>> all {
        { Id, QByteArray::number(id) },
        { Category, "Mugs" },
        { SupplierNumber, QByteArray::number(supplier) },
        { CatalogPage, "12" },
        { ItemNumber, "M-" + QByteArray::number(id) },
        { Name, "Mug " + QByteArray::number(id) },
        { Tpc, "5101" },
        { Description, "Ceramic mug, 11 oz" },
        { Quantity, "100" },
        { Quantity + 1, "250" },
        { Quantity + 2, "500" },
        { CatalogPrice, "5.25" },
        { CatalogPrice + 1, "4.75" },
        { CatalogPrice + 2, "4.25" },
        { PriceCode, "3C" },
        { PiecesPerUnit, "12" },
        { PiecesPerUnit + 1, "1" },
        { NetPrice, "3.15" },
        { NetPrice + 1, "2.85" },
        { NetPrice + 2, "2.55" },
        { CatalogYear, "2024" },
        { New, "1" },
        { SpecialAvailable, "1" },
        { Verified, "1" },
    };
    // The overrides go after the defaults, and a default with the same index stays in the list.
    // Overriding thus rests on the later pair winning when the record is built, so this order must
    // not be turned round.
    all += fields;
    return FakeListServer::Record(all);
}

// Keeps the drawing order of the items, which the block tests depend on when they compare a run of
// consecutive texts. Lines, rectangles and images are left out.
QStringList textsOf(const ReportPage &page)
{
    QStringList texts;
    for (const ReportItem &item : page.items) {
        if (item.kind == ItemKind::Text)
            texts << item.text;
    }
    return texts;
}

// Returns the first item whose whole text matches, or null when there is none. The pointer points
// into the page's own item list, so the document must be kept in a variable for as long as the
// result is used.
const ReportItem *findText(const ReportPage &page, const QString &text)
{
    for (const ReportItem &item : page.items) {
        if (item.kind == ItemKind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

// The "[p]" marks of a page, in drawing order.
QStringList positionsOf(const ReportPage &page)
{
    // A text counts as a mark by its brackets alone, so test data printed on a list page must not
    // itself begin with "[" and end with "]".
    QStringList marks;
    for (const QString &text : textsOf(page)) {
        if (text.startsWith(u'[') && text.endsWith(u']'))
            marks << text;
    }
    return marks;
}

// Builds the expected marks for a run of positions with both ends included: marks(41, 45) gives
// five entries, "[41]" to "[45]". The list is empty when to is less than from.
QStringList marks(int from, int to)
{
    QStringList list;
    for (int p = from; p <= to; ++p)
        list << QStringLiteral("[%1]").arg(p);
    return list;
}

// Shared setup for drawing reports from session slot 1. A test fills the slot with showProducts,
// may then tag positions or replace server records, and finally calls draw, which plans the report
// from the slot's counts and the current settings and returns the recorded pages.
class ListReportTest : public ::testing::Test
{
protected:
    // Sets the settings that shape the report to known values, so the expected texts and
    // coordinates do not depend on defaults. A test that needs another value changes it after this
    // point and before draw.
    ListReportTest()
    {
        Settings.FontName = QStringLiteral("Arial");
        Settings.LeftMargin = Settings.RightMargin = kMargin;
        Settings.TopMargin = Settings.BottomMargin = kMargin;
        Settings.Header.clear();
        Settings.HeaderLogo = false;
        Settings.CompanyName = QStringLiteral("Acme Promotions");
        Settings.CompanyID = 4321;
        Settings.CurrencySymbol = QStringLiteral("$");
        Settings.CatPriceType = 0;
        Settings.NetPriceType = 0;
        // Zero prints everything, because a set bit in PrintListOps removes something from the
        // report: ReportField::ItemNum, for example, drops the item number from the product line.
        Settings.PrintListOps = 0;
        Settings.ShowPageNum = false;
        Settings.ShowCoName = false;
        Settings.UseRegularPhoneNums = false;
        Settings.Subtype = 0;
        Settings.PersonalIDPath.clear();
        print.SetClock([] { return kNow; });
        // The hook is global and outlives a single test, so it is cleared here and again in the
        // destructor. One test installs a lambda that captures its local variables by reference,
        // and such a lambda must not be callable once that test has ended.
        neighbourServices().buildProductDetailReport = nullptr;
    }
    ~ListReportTest() override { neighbourServices().buildProductDetailReport = nullptr; }

    // Slot 1 shows count products, position p product 1000 + p of supplier supplierOf(p).
    void showProducts(int count, const std::function<int(int)> &supplierOf = [](int) { return 7; })
    {
        SessionRec &tab = Sessions[1];
        // Starting from a fresh record drops the tags, result kind and kept record texts of an
        // earlier case. For this reason tag and any change to Sessions[1] must come after
        // showProducts.
        tab = SessionRec {};
        tab.InUse = true;
        tab.ResultKind = 'P';
        tab.SearchDescription = "Keywords: mug";
        tab.ResultCount = tab.ShownCount = count;
        // Positions count from 1 and entry 0 is unused, hence the one extra element: 45 products
        // need 46 entries.
        tab.Results.resize(count + 1);
        tab.ResultOrder.resize(count + 1);
        for (int p = 1; p <= count; ++p) {
            // Order and results coincide here, so position p is also result p. The code still goes
            // through ResultOrder wherever it turns a position into a result.
            tab.ResultOrder[p] = p;
            tab.Results[p].ProductId = 1000 + p;
            tab.Results[p].SupplierId = supplierOf(p);
            // Default records are written for each product shown, replacing those under the same
            // id. A test that wants a special record has to store it after this call, or it is
            // overwritten.
            server.products.insert(1000 + p, productRecord(1000 + p, supplierOf(p)));
            server.suppliers.insert(supplierOf(p), supplierRecord(supplierOf(p)));
        }
    }
    void tag(const QList<int> &positions)
    {
        // Adds tags without removing earlier ones and sets the count from the list's length. The
        // positions must therefore be distinct, within the shown range, and given once after
        // showProducts for the count to agree with the flags.
        SessionRec &tab = Sessions[1];
        for (const int p : positions)
            tab.Results[tab.ResultOrder[p]].Tagged = 1;
        tab.TagCount = int(positions.size());
    }

    // Draws the report for slot 1 on a page of the given size in inches and returns what was
    // recorded. The abort flag and the title of the run go to the members aborted and title, so
    // they describe the latest call only.
    report::ReportDocument draw(char type, char range, double width = 8.5, double height = 11)
    {
        const SessionRec &tab = Sessions[1];
        // The plan is made from the settings and counts as they stand now, so options, tags and
        // products must be in place before the call. The drawing below follows this plan and not
        // the arguments.
        const ListReportPlan plan
            = PlanListReport(type, range, Settings.PrintListOps, tab.ShownCount, tab.TagCount);
        RecordedReport recorded = RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            ListReportPrint(print, canvas, 1, plan);
        });
        aborted = recorded.aborted;
        title = recorded.title;
        return recorded.document;
    }

    // Declared first so that it is constructed before the constructor body changes any setting,
    // and destroyed after all the other members. Keep it at the top when adding members.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeListServer server;
    TdmPrint print;
    bool aborted = false;
    QString title;
};

// Checks the plan's arithmetic without drawing anything. Pages are the products divided by the
// products per page, rounded up: 45 at 20 a page gives 3, exactly 40 gives 2, and an empty list
// gives 0.
TEST(ListReportPlanTest, PerPageProductsAndPages)
{
    using namespace ReportField;
    struct Case
    {
        const char *name;
        char type;
        char range;
        int ops;
        int shown;
        int tagged;
        int perPage;
        int products;
        int pages;
    };
    // An extended page holds 8 products when nets, contact and basic information are all left out.
    // Nets cost two places and the other two one place each, so with everything printed 8 - 2 - 1
    // - 1 = 4 remain. For range 'F' the product figure is the page's capacity: a list of 5 still
    // plans 20 products.
    const Case cases[] = {
        { "brief, all of 45", 'B', 'A', 0, 45, 0, 20, 45, 3 },
        { "brief, first page", 'B', 'F', 0, 45, 3, 20, 20, 1 },
        { "brief, first page of a short list", 'B', 'F', 0, 5, 0, 20, 20, 1 },
        { "brief, 40 exactly", 'B', 'A', 0, 40, 0, 20, 40, 2 },
        { "extended with nets, contact and basic", 'E', 'A', 0, 9, 0, 4, 9, 3 },
        { "extended without the three", 'E', 'A', Nets | SuppContact | SuppBasic, 9, 0, 8, 9, 2 },
        { "extended with nets only", 'E', 'A', SuppContact | SuppBasic, 9, 0, 6, 9, 2 },
        { "extended with contact only", 'E', 'A', Nets | SuppBasic, 9, 0, 7, 9, 2 },
        { "extended with basic only", 'E', 'A', Nets | SuppContact, 9, 0, 7, 9, 2 },
        { "other bits change nothing", 'E', 'A', PriceCodes | ItemNum | Ratings | ListPrices, 9, 0,
          4, 9, 3 },
        { "extended, 7 tagged, all options", 'E', 'S', 0, 30, 7, 4, 7, 2 },
        { "detail pages", 'D', 'A', 0, 21, 0, 1, 21, 21 },
        { "nothing shown", 'B', 'A', 0, 0, 0, 20, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ListReportPlan plan = PlanListReport(c.type, c.range, c.ops, c.shown, c.tagged);
        EXPECT_EQ(plan.perPage, c.perPage);
        EXPECT_EQ(plan.products, c.products);
        EXPECT_EQ(plan.pages, c.pages);
    }
}

// Every page has its header with the planned count, the products it holds and a footer.
TEST_F(ListReportTest, PagesHoldTheirProductsUnderPageNOfM)
{
    struct Case
    {
        const char *name;
        char type;
        char range;
        int shown;
        QList<int> tagged;
        QList<QStringList> pages; // the marks of each page
    };
    // Tagged products keep the marks of their positions in the full list and are not renumbered.
    // Seven of them at 4 a page fill one page and leave three for the next.
    const Case cases[] = {
        { "brief, all of 45", 'B', 'A', 45, {}, { marks(1, 20), marks(21, 40), marks(41, 45) } },
        { "brief, first page only", 'B', 'F', 45, {}, { marks(1, 20) } },
        { "extended, 7 tagged, all options", 'E', 'S', 30, { 2, 3, 5, 8, 13, 21, 30 },
          { { "[2]", "[3]", "[5]", "[8]" }, { "[13]", "[21]", "[30]" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showProducts(c.shown);
        tag(c.tagged);
        const report::ReportDocument doc = draw(c.type, c.range);
        EXPECT_FALSE(aborted);
        EXPECT_EQ(title, QStringLiteral("TAVO Zidede Product List"));
        // This has to be an ASSERT: the loop below indexes doc.pages by the expected page number
        // and would read past the end if fewer pages had been drawn.
        ASSERT_EQ(doc.pages.size(), size_t(c.pages.size()));
        for (qsizetype n = 0; n < c.pages.size(); ++n) {
            SCOPED_TRACE(n + 1);
            const ReportPage &page = doc.pages[n];
            EXPECT_EQ(positionsOf(page), c.pages[n]);
            const QStringList texts = textsOf(page);
            // The count must be exactly 1, so a header drawn twice fails as well as a missing one.
            // The trailing space belongs to the text, since whole strings are compared.
            EXPECT_EQ(texts.count(QStringLiteral("PAGE %1 OF %2 ").arg(n + 1).arg(c.pages.size())), 1);
            EXPECT_EQ(texts.count(QStringLiteral("Product Match List")), 1);
            EXPECT_EQ(texts.count(QStringLiteral("Keywords: mug")), 1);
            EXPECT_EQ(texts.count(TdmPrint::FooterDate(kNow)), 1);
        }
    }
}

// Two products of one supplier on a brief page: the supplier number and the product at x2 and
// x2 + u, the marks at 7.5 u, the line name's start under the number, the description under
// the name, "Verified" under the marks; a blank line between products.
TEST_F(ListReportTest, BriefPageGolden)
{
    showProducts(2);
    // The second product differs in just the tested points: with New and Verified at 0 the marks
    // shrink to "S" and the "Verified" line disappears, and the ampersand in the item number must
    // come out as an ordinary character.
    server.products[1002] = productRecord(1002, 7,
                                          { { ProductField::New, "0" },
                                            { ProductField::Verified, "0" },
                                            { ProductField::ItemNumber, "B&W-2" } });
    // Each line of the dump is one drawn item in drawing order, with coordinates in inches to two
    // decimals. The second block starts at 1.57, three text lines of about 0.127 below the first
    // at 1.19: two printed lines and the blank one. The raw string ends with a line break so that
    // the footer dump can follow directly.
    const QString expected = QStringLiteral(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 1 "
text 3.73 0.61 w=1.04 "Arial" 9 "Product Match List"
text 3.82 0.76 w=0.86 "Arial" 9 "Keywords: mug"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.12 "Arial" 8 "[1]"
text 1.16 1.19 w=0.06 "Arial" 8 "7"
text 2.09 1.19 w=0.90 "Arial" 8 "M-1001 Mug 1001"
text 7.53 1.19 w=0.18 "Arial" 8 "N,S"
text 1.16 1.32 w=0.35 "Arial" 8 "ACME "
text 2.09 1.32 w=0.99 "Arial" 8 "Ceramic mug, 11 oz"
text 7.53 1.32 w=0.37 "Arial" 8 "Verified"
text 0.50 1.57 w=0.12 "Arial" 8 "[2]"
text 1.16 1.57 w=0.06 "Arial" 8 "7"
text 2.09 1.57 w=0.87 "Arial" 8 "B&W-2 Mug 1002"
text 7.53 1.57 w=0.07 "Arial" 8 "S"
text 1.16 1.70 w=0.35 "Arial" 8 "ACME "
text 2.09 1.70 w=0.99 "Arial" 8 "Ceramic mug, 11 oz"
)golden") + LetterFooterDump();
    EXPECT_EQ(report::DumpDocument(draw('B', 'A')), expected);
}

// The extended block of one product with every option: bold name, thumbnail at the left
// margin under it, item line, description, supplier and contact lines, the boxed price table
// with the price code at 6.5 u and the net and profit rows.
TEST_F(ListReportTest, ExtendedBlockGolden)
{
    using namespace ProductField;
    showProducts(1);
    // Quantity 0 removes the third price column, so the expected table ends at x 3.41 after the
    // label cell and two price cells, although the record still holds a third price and net price.
    server.products[1001] = productRecord(1001, 7, { { Quantity + 2, "0" } });
    // At 75 pixels an inch the picture would measure 2 x 1 inches. Shrunk into the 0.6 inch square
    // it becomes 0.6 x 0.3, which is the image from (0.50, 1.32) to (1.10, 1.62) in the dump.
    server.pictures.insert(1001, jpegOf(150, 75));
    // The table's left edge is 0.5 + 0.7 x 0.9375 = 1.16 and each cell is 0.75 wide, giving the
    // edges 1.16, 1.91, 2.66 and 3.41. The order of items counts too: the fill of a cell comes
    // before its text and borders, so the fill does not cover them.
    const QString expected = QStringLiteral(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 1 "
text 3.73 0.61 w=1.04 "Arial" 9 "Product Match List"
text 3.82 0.76 w=0.86 "Arial" 9 "Keywords: mug"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.12 "Arial" 8 "[1]"
text 1.16 1.19 w=0.57 "Arial" 9 B "Mug 1001"
text 7.53 1.19 w=0.22 "Arial" 8 "New"
image 0.50 1.32 1.10 1.62 150x75
text 1.16 1.32 w=0.34 "Arial" 8 "Item #:"
text 1.91 1.32 w=0.38 "Arial" 8 "M-1001"
text 2.94 1.32 w=0.53 "Arial" 8 "TPC: 5101"
text 4.72 1.32 w=0.78 "Arial" 8 "Category: Mugs"
text 7.53 1.32 w=0.36 "Arial" 8 "Special"
text 7.53 1.44 w=0.37 "Arial" 8 "Verified"
text 1.16 1.44 w=0.59 "Arial" 8 "Description:"
text 1.91 1.44 w=0.99 "Arial" 8 "Ceramic mug, 11 oz"
text 1.16 1.57 w=0.57 "Arial" 8 "Line Name:"
text 1.91 1.57 w=0.69 "Arial" 8 "ACME LINE 7"
text 1.16 1.70 w=0.41 "Arial" 8 "Catalog:"
text 1.91 1.70 w=0.59 "Arial" 8 "2024, pg 12"
text 3.31 1.70 w=0.44 "Arial" 8 "TAVO# 7"
text 4.72 1.70 w=0.40 "Arial" 8 "Pers ID:"
text 1.16 1.83 w=0.45 "Arial" 8 "Location:"
text 1.91 1.83 w=1.04 "Arial" 8 "Springfield, IL  62701"
text 4.72 1.83 w=0.31 "Arial" 8 "Email:"
text 5.47 1.83 w=1.09 "Arial" 8 "sales@acme.example"
text 1.16 1.95 w=0.41 "Arial" 8 "Contact:"
text 1.91 1.95 w=0.68 "Arial" 8 "Carla Contact"
text 4.72 1.95 w=0.26 "Arial" 8 "Web:"
text 5.47 1.95 w=0.99 "Arial" 8 "www.acme.example"
text 1.16 2.08 w=0.35 "Arial" 8 "Phone:"
text 1.91 2.08 w=0.76 "Arial" 8 "(800) 555-0100"
text 4.72 2.08 w=0.22 "Arial" 8 "Fax:"
text 5.47 2.08 w=0.76 "Arial" 8 "(217) 555-0101"
rect 1.16 2.23 1.91 2.36 pen=0.00 fill=#ffffff
text 1.24 2.34 w=0.41 "Arial" 8 "Quantity"
line 1.16 2.23 1.16 2.36 pen=0.75
line 1.91 2.23 1.91 2.36 pen=0.75
line 1.16 2.23 1.91 2.23 pen=0.75
rect 1.91 2.23 2.66 2.36 pen=0.00 fill=#ffffff
text 2.09 2.34 w=0.38 "Arial" 8 "100(12)"
line 1.91 2.23 1.91 2.36 pen=0.75
line 2.66 2.23 2.66 2.36 pen=0.75
line 1.91 2.23 2.66 2.23 pen=0.75
rect 2.66 2.23 3.41 2.36 pen=0.00 fill=#ffffff
text 2.94 2.34 w=0.18 "Arial" 8 "250"
line 2.66 2.23 2.66 2.36 pen=0.75
line 3.41 2.23 3.41 2.36 pen=0.75
line 2.66 2.23 3.41 2.23 pen=0.75
line 1.16 2.36 1.91 2.36 pen=0.75
line 1.91 2.36 2.66 2.36 pen=0.75
line 2.66 2.36 3.41 2.36 pen=0.75
rect 1.16 2.36 1.91 2.49 pen=0.00 fill=#ffffff
text 1.24 2.46 w=0.42 "Arial" 8 "Price ($)"
line 1.16 2.36 1.16 2.49 pen=0.75
line 1.91 2.36 1.91 2.49 pen=0.75
rect 1.91 2.36 2.66 2.49 pen=0.00 fill=#ffffff
text 2.17 2.46 w=0.22 "Arial" 8 "5.25"
line 1.91 2.36 1.91 2.49 pen=0.75
line 2.66 2.36 2.66 2.49 pen=0.75
rect 2.66 2.36 3.41 2.49 pen=0.00 fill=#ffffff
text 2.92 2.46 w=0.22 "Arial" 8 "4.75"
line 2.66 2.36 2.66 2.49 pen=0.75
line 3.41 2.36 3.41 2.49 pen=0.75
text 6.59 2.46 w=0.14 "Arial" 8 "3C"
line 1.16 2.49 1.91 2.49 pen=0.75
line 1.91 2.49 2.66 2.49 pen=0.75
line 2.66 2.49 3.41 2.49 pen=0.75
rect 1.16 2.49 1.91 2.62 pen=0.00 fill=#ffffff
text 1.24 2.59 w=0.17 "Arial" 8 "Net"
line 1.16 2.49 1.16 2.62 pen=0.75
line 1.91 2.49 1.91 2.62 pen=0.75
rect 1.91 2.49 2.66 2.62 pen=0.00 fill=#ffffff
text 2.17 2.59 w=0.22 "Arial" 8 "3.15"
line 1.91 2.49 1.91 2.62 pen=0.75
line 2.66 2.49 2.66 2.62 pen=0.75
rect 2.66 2.49 3.41 2.62 pen=0.00 fill=#ffffff
text 2.92 2.59 w=0.22 "Arial" 8 "2.85"
line 2.66 2.49 2.66 2.62 pen=0.75
line 3.41 2.49 3.41 2.62 pen=0.75
line 1.16 2.62 1.91 2.62 pen=0.75
line 1.91 2.62 2.66 2.62 pen=0.75
line 2.66 2.62 3.41 2.62 pen=0.75
rect 1.16 2.62 1.91 2.74 pen=0.00 fill=#ffffff
text 1.24 2.72 w=0.26 "Arial" 8 "Profit"
line 1.16 2.62 1.16 2.74 pen=0.75
line 1.91 2.62 1.91 2.74 pen=0.75
rect 1.91 2.62 2.66 2.74 pen=0.00 fill=#ffffff
text 2.17 2.72 w=0.22 "Arial" 8 "2.10"
line 1.91 2.62 1.91 2.74 pen=0.75
line 2.66 2.62 2.66 2.74 pen=0.75
rect 2.66 2.62 3.41 2.74 pen=0.00 fill=#ffffff
text 2.92 2.72 w=0.22 "Arial" 8 "1.90"
line 2.66 2.62 2.66 2.74 pen=0.75
line 3.41 2.62 3.41 2.74 pen=0.75
line 1.16 2.74 1.91 2.74 pen=0.75
line 1.91 2.74 2.66 2.74 pen=0.75
line 2.66 2.74 3.41 2.74 pen=0.75
)golden") + LetterFooterDump();
    EXPECT_EQ(report::DumpDocument(draw('E', 'A')), expected);
    // The log also fixes the order of the requests: the product, then its supplier, then a 1007
    // request for the product, which the brief report does not make.
    EXPECT_EQ(server.log, (QStringList { "1003 1001", "1004 7", "1007 1001" }));
}

// The texts of one brief block under the options and settings that change them.
TEST_F(ListReportTest, BriefBlockTexts)
{
    using namespace ProductField;
    // 150 characters with commas; the last comma within the first 100 is at 95.
    const QByteArray longText = QByteArray(60, 'a') + ',' + QByteArray(34, 'b') + ','
        + QByteArray(54, 'c');
    // Guards the case built on this text. The commas are at indexes 60 and 95, so the cut keeps 95
    // characters, drops the comma itself and adds "...". Changing a run length without the
    // expected text would otherwise be hard to trace.
    ASSERT_EQ(longText.size(), 150);
    struct Case
    {
        const char *name;
        QList<QPair<int, QByteArray>> fields;
        std::function<void()> arrange;
        QStringList expected; // the block's texts, in drawing order, after "[1]"
    };
    // A flag prints only for the value "1": SpecialAvailable set to "2" gives no "S". Leaving out
    // basic information removes the supplier number, the line name and "Verified" together. In a
    // supplier's list the catalog pages take the place of the supplier number, and the line name
    // is not printed.
    const Case cases[] = {
        { "150 characters cut at the last comma", { { Description, longText } }, [] {},
          { "7", "M-1001 Mug 1001", "N,S", "ACME ", QString::fromLatin1(longText.left(95)) + "...",
            "Verified" } },
        { "exactly 100 characters stay whole", { { Description, QByteArray(100, 'd') } }, [] {},
          { "7", "M-1001 Mug 1001", "N,S", "ACME ", QString(100, u'd'), "Verified" } },
        { "flags: new only", { { SpecialAvailable, "0" }, { Verified, "0" } }, [] {},
          { "7", "M-1001 Mug 1001", "N", "ACME ", "Ceramic mug, 11 oz" } },
        { "flags: none", { { New, "0" }, { SpecialAvailable, "2" } }, [] {},
          { "7", "M-1001 Mug 1001", "ACME ", "Ceramic mug, 11 oz", "Verified" } },
        { "page numbers", {}, [] { Settings.ShowPageNum = true; },
          { "7", "M-1001 Mug 1001", "N,S", "PG 12", "Ceramic mug, 11 oz", "Verified" } },
        { "company names", {}, [] { Settings.ShowCoName = true; },
          { "7", "M-1001 Mug 1001", "N,S", "Acme ", "Ceramic mug, 11 oz", "Verified" } },
        { "supplier list: catalog pages", { { MoreCatalogPages, "13" } },
          [] { Sessions[1].ResultKind = 'S'; },
          { "12,13", "M-1001 Mug 1001", "N,S", "Ceramic mug, 11 oz", "Verified" } },
        { "without the item number", {},
          [] { Settings.PrintListOps = ReportField::ItemNum; },
          { "7", "Mug 1001", "N,S", "ACME ", "Ceramic mug, 11 oz", "Verified" } },
        { "without basic information", {},
          [] { Settings.PrintListOps = ReportField::SuppBasic; },
          { "M-1001 Mug 1001", "N,S", "Ceramic mug, 11 oz" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change global settings through arrange, so these are put back before each one.
        // Without this, "page numbers" would still be in force when "company names" runs.
        Settings.ShowPageNum = Settings.ShowCoName = false;
        Settings.PrintListOps = 0;
        showProducts(1);
        server.products[1001] = productRecord(1001, 7, c.fields);
        // Runs after showProducts, which resets the slot; a ResultKind set earlier would be back
        // at 'P' by the time the report is drawn.
        c.arrange();
        const report::ReportDocument doc = draw('B', 'A');
        ASSERT_EQ(doc.pages.size(), 1u);
        QStringList texts = textsOf(doc.pages.front());
        const qsizetype start = texts.indexOf(QStringLiteral("[1]"));
        ASSERT_GE(start, 0);
        // Takes as many texts after the mark as the case expects. What is drawn later on the page,
        // such as the footer, does not enter the comparison.
        texts = texts.mid(start + 1, c.expected.size());
        EXPECT_EQ(texts, c.expected);
    }
}

// The price table follows the columns that have a quantity; a 'K' price code prints one cell
// over them, and the net and profit rows still follow.
TEST_F(ListReportTest, PriceTableCases)
{
    using namespace ProductField;
    // A table cell is a tenth of the printable width, 0.75 inch, whereas the text columns are laid
    // out in eighths. The label cell takes the first tenth and the price columns follow it.
    constexpr double w = (8.5 - 2 * kMargin) / 10;
    constexpr double tableLeft = kMargin + 0.7 * kUnit;
    struct Case
    {
        const char *name;
        QList<QPair<int, QByteArray>> fields;
        int ops;
        int subtype;
        QStringList rows; // the first text of each row, in order
        QString wide; // the spanning cell's text, or empty
        int columns; // present price columns
    };
    // A quantity of 0 is skipped and the later columns close up: quantities 100, 0, 500 and 1000
    // give three adjacent columns. Zero, empty and negative quantities all count as absent, and
    // when none is left the table is not drawn at all, labels included.
    const Case cases[] = {
        { "three columns", {}, 0, 0, { "Quantity", "Price ($)", "Net", "Profit" }, {}, 3 },
        { "a gap in the quantities", { { Quantity + 1, "0" }, { Quantity + 4, "1000" } }, 0, 0,
          { "Quantity", "Price ($)", "Net", "Profit" }, {}, 3 },
        { "not coded", { { PriceCode, "K" } }, 0, 0, { "Quantity", "Price ($)", "Net", "Profit" },
          "NOT CODED - SEE NET PRICING", 3 },
        { "not coded, subtype 7", { { PriceCode, "2K" } }, 0, 7,
          { "Quantity", "Price ($)", "Net", "Profit" }, "PLEASE CONTACT DISTRIBUTOR", 3 },
        { "without nets", {}, ReportField::Nets, 0, { "Quantity", "Price ($)" }, {}, 3 },
        { "no quantity of at least 1",
          { { Quantity, "0" }, { Quantity + 1, "" }, { Quantity + 2, "-5" } }, 0, 0, {}, {}, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings.PrintListOps = c.ops;
        Settings.Subtype = c.subtype;
        showProducts(1);
        server.products[1001] = productRecord(1001, 7, c.fields);
        const report::ReportDocument doc = draw('E', 'A');
        ASSERT_EQ(doc.pages.size(), 1u);
        const ReportPage &page = doc.pages.front();

        QStringList rowStarts;
        // These pointers refer to items inside doc, which therefore has to stay alive until the
        // end of the loop body.
        QList<const ReportItem *> cells;
        for (const ReportItem &item : page.items) {
            // Each table cell is drawn as a filled rectangle, so the rectangles on the page stand
            // for the cells. One whose left edge lies on the table's edge opens a new row.
            if (item.kind == ItemKind::Rect) {
                cells << &item;
                if (std::abs(item.x - tableLeft) < kTolerance) {
                    // The label cell: the text drawn right after it starts the row.
                    const ReportItem &label = *(&item + 1);
                    // Reaching the next item by address needs the items to lie side by side in
                    // memory and a label's text to be drawn straight after its rectangle. In the
                    // extended golden, for example, the rectangle at 1.16 2.23 is followed by
                    // "Quantity".
                    rowStarts << label.text;
                }
            }
        }
        EXPECT_EQ(rowStarts, c.rows);
        EXPECT_EQ(findText(page, QStringLiteral("Quantity")) != nullptr, c.columns > 0);
        if (c.columns == 0) {
            EXPECT_TRUE(cells.isEmpty());
            continue;
        }
        // Each row's cells reach exactly to the last present column.
        for (const ReportItem *cell : cells)
            EXPECT_LE(cell->x2, tableLeft + (c.columns + 1) * w + kTolerance);
        const ReportItem *wide = c.wide.isEmpty() ? nullptr : findText(page, c.wide);
        EXPECT_EQ(wide != nullptr, !c.wide.isEmpty());
        if (wide) {
            // Looks for the cell that starts after the label column and runs to the last present
            // column. With three columns that is from 1.15625 + 0.75 = 1.90625 to 1.15625 + 4 x
            // 0.75 = 4.15625.
            const auto spanning = std::find_if(cells.begin(), cells.end(), [&](const ReportItem *r) {
                return std::abs(r->x - (tableLeft + w)) < kTolerance
                    && std::abs(r->x2 - (tableLeft + (c.columns + 1) * w)) < kTolerance;
            });
            EXPECT_NE(spanning, cells.end()) << "one cell across the columns";
            // The text must be centred in the wide cell: half of three columns is 1.125, so its
            // middle belongs at 1.90625 + 1.125 = 3.03125.
            EXPECT_NEAR(wide->x + wide->width / 2, tableLeft + w + c.columns * w / 2, 0.01);
            // The catalog prices must give way to the wide cell, not be printed along with it.
            // 5.25 is the first default price and stands for them here.
            EXPECT_EQ(findText(page, QStringLiteral("5.25")), nullptr);
        }
    }
}

// A thumbnail is drawn only from a picture that decodes, and never another product's.
TEST_F(ListReportTest, OnlyPicturesThatDecodeAreDrawn)
{
    showProducts(3);
    server.pictures.insert(1001, jpegOf(60, 120));
    // Key 2 is a position and not a product id, as the ids here begin at 1001. A report that asked
    // for pictures by position would run into this entry.
    server.pictures.insert(2, QByteArray("\xff\xd8 not a picture", 16));
    // These bytes begin like a JPEG but do not decode. Product 1002 comes right after one with a
    // good picture, so a thumbnail carried over from the previous product would show up as a
    // second image.
    server.pictures.insert(1002, QByteArray("\xff\xd8\xff\xe0 broken", 12));
    const report::ReportDocument doc = draw('E', 'A');
    ASSERT_EQ(doc.pages.size(), 1u);
    QList<const ReportItem *> images;
    for (const ReportItem &item : doc.pages.front().items) {
        if (item.kind == ItemKind::Image)
            images << &item;
    }
    ASSERT_EQ(images.size(), 1);
    // 60 x 120 pixels at 75 an inch, shrunk into 0.6 x 0.6 inch: 0.3 x 0.6, under product 1.
    EXPECT_NEAR(images[0]->x2 - images[0]->x, 0.3, kTolerance);
    // With 120 pixels the height is the limiting side: 1.6 inches shrink to 0.6 by the factor
    // 0.375, and the width follows from 0.8 to 0.3.
    EXPECT_NEAR(images[0]->y2 - images[0]->y, 0.6, kTolerance);
    EXPECT_LT(images[0]->y, findText(doc.pages.front(), QStringLiteral("[2]"))->y);
}

// Only the supplier of the previous product is remembered, not all suppliers seen. Five products
// with the suppliers 7, 7, 8, 8, 7 thus need three supplier requests, the last one asking for 7
// again.
TEST_F(ListReportTest, SupplierRecordIsAskedOnlyWhenTheSupplierChanges)
{
    // Entry 0 is a filler, because showProducts asks for the supplier of positions from 1 on.
    const QList<int> suppliers { 0, 7, 7, 8, 8, 7 };
    showProducts(5, [&](int p) { return suppliers[p]; });
    draw('B', 'A');
    EXPECT_EQ(server.log, (QStringList { "1003 1001", "1004 7", "1003 1002", "1003 1003",
                                         "1004 8", "1003 1004", "1003 1005", "1004 7" }));
    // The last product's records stay for the detail window.
    EXPECT_EQ(Sessions[1].ProductText, server.products[1005]);
    EXPECT_EQ(Sessions[1].SupplierText, server.suppliers[7]);
}

// When the connection fails, the page keeps what was already drawn and nothing more is added. The
// missing footer distinguishes such a page from a finished one.
TEST_F(ListReportTest, ALostConnectionEndsTheDrawingWithoutTheFooter)
{
    showProducts(5);
    // Product 1002 has the same supplier as 1001 and needs no request of its own for it, so the
    // fourth request is the one for product 1003. It fails, and because a mark is drawn only after
    // the product's record has arrived, "[3]" does not appear.
    server.connectsAllowed = 3; // product 1001, supplier 7, product 1002
    const report::ReportDocument doc = draw('B', 'A');
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(positionsOf(doc.pages.front()), marks(1, 2));
    EXPECT_EQ(findText(doc.pages.front(), TdmPrint::FooterDate(kNow)), nullptr);
}

// Each size falls short in one direction only, so width and height are shown to be checked
// separately.
TEST_F(ListReportTest, APageSmallerThanSevenAndAHalfByTenInchesAborts)
{
    showProducts(3);
    for (const auto &[width, height] : { std::pair { 7.4, 11.0 }, std::pair { 8.5, 9.9 } }) {
        prompts.shown.clear();
        draw('B', 'A', width, height);
        EXPECT_TRUE(aborted);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.front().caption, QStringLiteral("Invalid Page Size"));
    }
    // The size is checked before any record is requested, so a rejected page costs no traffic at
    // all.
    EXPECT_TRUE(server.log.isEmpty());
}

// Detail pages are drawn by the product detail window, one a page with the product's records
// in the tab; they carry their own footers.
TEST_F(ListReportTest, DetailPagesComeFromTheDetailWindow)
{
    showProducts(4);
    tag({ 2, 4 });
    QStringList calls;
    // The replacement notes its arguments and prints the name from the slot's ProductText. It
    // thereby shows that the right product record was loaded into the tab before each page is
    // built.
    neighbourServices().buildProductDetailReport
        = [&](report::ReportCanvas &canvas, int slot, int position, int options) {
              calls << QStringLiteral("%1 %2 %3").arg(slot).arg(position).arg(options);
              canvas.PrintLeft(RecordField(Sessions[slot].ProductText, ProductField::Name), 1);
          };
    Settings.PrintListOps = ReportField::Ratings;
    const report::ReportDocument doc = draw('D', 'S');
    // The calls carry slot, position in the list and options. The positions are those of the
    // tagged products, 2 and 4, and 16 is the Ratings bit passed on from the settings.
    EXPECT_EQ(calls, (QStringList { "1 2 16", "1 4 16" }));
    ASSERT_EQ(doc.pages.size(), 2u);
    // The page holds nothing but the callback's text, so the list report adds neither its own
    // header nor its footer to detail pages.
    EXPECT_EQ(textsOf(doc.pages[0]), QStringList { "Mug 1002" });
    EXPECT_EQ(textsOf(doc.pages[1]), QStringList { "Mug 1004" });
}

// RunListReport: the options dialog decides the plan; only a print of more than 20 pages asks
// first; each mode goes through the print service with its own title, subject and name.
class RunListReportTest : public ListReportTest
{
protected:
    // Runs after the base constructor, which clears the detail hook, so the replacement set here
    // stays in place. The session directory is pointed at a temporary folder and its old value
    // kept for the destructor.
    RunListReportTest()
    {
        savedSessionDir = SessionTempDir;
        SessionTempDir = dir.path();
        listActionHooks().print = &print;
        // Stands in for the options dialog: it notes whether "selected only" was offered and for
        // which mode, then returns whatever choice holds at that moment. A test can therefore set
        // choice at any time before RunListReport.
        listActionHooks().reportOptions = [this](QWidget *, bool allowSelected, char mode) {
            optionCalls << QStringLiteral("%1 %2").arg(allowSelected).arg(mode);
            return choice;
        };
        neighbourServices().buildProductDetailReport
            = [](report::ReportCanvas &canvas, int, int position, int) {
                  canvas.PrintLeft(QStringLiteral("Detail %1").arg(position), 1);
              };
    }
    // The path is restored in the destructor body, which runs before the members are destroyed, so
    // the setting no longer names the temporary folder when that is removed.
    ~RunListReportTest() override { SessionTempDir = savedSessionDir; }

    QStringList kinds() const { return ShownBoxes(prompts); }

    FakeDesktopShell shell;
    QTemporaryDir dir;
    QString savedSessionDir;
    // Empty by default, which means that the dialog was cancelled. A test that wants a report must
    // fill it.
    std::optional<ListReportChoice> choice;
    QStringList optionCalls;
};

// Detail reports have one page a product, so the number of products is the number of pages. 20 and
// 21 lie on either side of the limit, and the two other modes with 21 pages show that only
// printing asks.
TEST_F(RunListReportTest, ReallyPrintIsAskedOnlyWhenPrintingMoreThanTwentyPages)
{
    struct Case
    {
        const char *name;
        char mode;
        int products;
        bool asked;
    };
    const Case cases[] = {
        { "print 21 pages", 'P', 21, true },
        { "print 20 pages", 'P', 20, false },
        { "export 21 pages", 'E', 21, false },
        { "e-mail 21 pages", 'S', 21, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showProducts(c.products);
        choice = ListReportChoice { .reportType = 'D', .selection = 'A' };
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        prompts.questionAnswers.clear();
        // The answer is No, so the asked case has to end before the first request to the server.
        // The lists are cleared first so that an unused answer from an earlier case is not left
        // over.
        prompts.questionAnswers << false;
        RunListReport(nullptr, 1, c.mode);
        const bool asked = kinds().contains(QStringLiteral("question|Really Print?"));
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(prompts.shown.front().text,
                      QStringLiteral("This document will contain 21 pages.  Are you sure you "
                                     "want to print it?"));
            // No is the default button, so confirming the box without reading it does not start a
            // long print.
            EXPECT_EQ(prompts.questionDefaults, QList { Prompts::Answer::No });
            EXPECT_TRUE(server.log.isEmpty()) << "No prints nothing";
        }
        // The cases that are not asked go on and may leave requests in the log, which would upset
        // the empty-log check of a later case.
        server.log.clear();
    }
}

// Runs the three modes one after the other on the same list. Tagging product 3 makes the dialog
// offer "selected only", noted as a leading 1 in optionCalls, and the chosen selection must reach
// the exported file.
TEST_F(RunListReportTest, EachModeRunsThroughThePrintService)
{
    showProducts(3);
    tag({ 3 });
    choice = ListReportChoice { .reportType = 'B', .selection = 'S' };

    // Export: the remembered format first, titled "Export Report".
    Settings.DefaultExportFilter = 5;
    prompts.fileNames << dir.filePath(QStringLiteral("list.txt"));
    RunListReport(nullptr, 1, 'E');
    EXPECT_EQ(optionCalls, QStringList { "1 E" });
    EXPECT_EQ(prompts.saveFilterIndexes, QList { 5 });
    EXPECT_EQ(kinds(), QStringList { "save|Export Report" });
    const QString text = QString::fromUtf8(ReadFileBytes(dir.filePath(QStringLiteral("list.txt"))));
    EXPECT_TRUE(text.contains(QStringLiteral("PAGE 1 OF 1"))) << text.toStdString();
    // Only the tagged product may be in the file, and it keeps its list position as its mark.
    EXPECT_TRUE(text.contains(QStringLiteral("[3]")));
    EXPECT_FALSE(text.contains(QStringLiteral("[1]")));

    // E-mail: a PDF named "report.pdf" with the subject.
    RunListReport(nullptr, 1, 'S', 0);
    ASSERT_EQ(shell.mails.size(), 1);
    EXPECT_EQ(shell.mails.front().subject, QStringLiteral("Promotional Product Information"));
    ASSERT_EQ(shell.mails.front().attachments.size(), 1);
    EXPECT_TRUE(shell.mails.front().attachments.front().endsWith(QStringLiteral("/report.pdf")));

    // Print: the print dialog (here cancelled).
    prompts.shown.clear();
    RunListReport(nullptr, 1, 'P');
    EXPECT_EQ(kinds(), QStringList { "print|" });
    // This list was not cleared between the runs, so it shows that each of the three modes asked
    // for options exactly once.
    EXPECT_EQ(optionCalls, (QStringList { "1 E", "1 S", "1 P" }));
}

// Covers two ways to stop early. A cancelled dialog ends silently, while a detail report without
// the detail window's hook tells the user with a message; the server is not contacted in either
// case.
TEST_F(RunListReportTest, CancelledOptionsOrMissingDetailWindowRunNothing)
{
    showProducts(3);
    RunListReport(nullptr, 1, 'E');
    EXPECT_EQ(optionCalls, QStringList { "0 E" }) << "no tags: selected-only not offered";
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The fixture installed a replacement, so it has to be taken away here. The dialog must now
    // return a choice, or the run would end at the cancelled options before reaching this check.
    neighbourServices().buildProductDetailReport = nullptr;
    choice = ListReportChoice { .reportType = 'D', .selection = 'A' };
    RunListReport(nullptr, 1, 'E');
    EXPECT_EQ(kinds(), QStringList { "information|The detail page report" });
    EXPECT_TRUE(server.log.isEmpty());
}

} // namespace
