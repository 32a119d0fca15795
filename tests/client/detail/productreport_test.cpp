// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productreport.h"

#include "client/base/settings.h"
#include "client/catalog/productrecord.h"
#include "client/print/dmprint.h"
#include "client/print/reportoptions.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/session/sessions.h"
#include "client/widgets/pictureview.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/detail/productfixture.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/recordreport.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
namespace P = ProductField;
namespace S = SupplierField;

namespace {

// The print object's clock answers with this moment, so whatever the report takes from the clock
// is the same on every run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(15, 7));

// Collects the texts page by page in the order they were drawn, not by position. Tests depend on
// that order when they compare whole lists or look at the text that follows a label.
QStringList textsOf(const report::ReportDocument &doc)
{
    QStringList texts;
    for (const report::ReportPage &page : doc.pages) {
        for (const report::ReportItem &item : page.items) {
            if (item.kind == report::ItemKind::Text)
                texts << item.text;
        }
    }
    return texts;
}

// Counts over all pages, so an image that moved to a second page is still found.
int countOf(const report::ReportDocument &doc, report::ItemKind kind)
{
    int count = 0;
    for (const report::ReportPage &page : doc.pages) {
        for (const report::ReportItem &item : page.items)
            count += item.kind == kind ? 1 : 0;
    }
    return count;
}

// Full-width horizontal lines between the header's and the footer's rules.
int bodyRules(const report::ReportDocument &doc)
{
    // The limits fit a letter page with rules from 0.50 to 8.00. The header's rule at 0.90 falls
    // outside the y range, and the table's lines, such as 2.75 to 3.50, are too short to count. In
    // the full report the rule at 7.39 above the supplier block does count. Another page size
    // would need other limits.
    int rules = 0;
    for (const report::ReportPage &page : doc.pages) {
        for (const report::ReportItem &item : page.items) {
            if (item.kind == report::ItemKind::Line && item.y > 1.0 && item.y < 10.0
                && item.x < 0.51 && item.x2 > 7.99 && qAbs(item.y2 - item.y) < 1e-6)
                ++rules;
        }
    }
    return rules;
}

// Holds a complete product and supplier ready to draw. A test changes input or Settings first and
// then calls draw() or texts(); each call draws the report afresh, so one test can compare several
// variants.
class ProductReportTest : public ::testing::Test
{
protected:
    ProductReportTest()
    {
        // The members are already constructed when this body runs, so the globals guard exists
        // before the first setting is changed.
        UseGoldenReportSettings();
        UsePlainPricing();
        Settings.UseRegularPhoneNums = false;
        Settings.PersonalIDPath.clear();
        print.SetClock([] { return kNow; });
        input.product = ProductRecordText(FullProductFields());
        input.supplier = SupplierRecordText(ReportSupplierFields());
        // The two images differ in size so that a dump tells them apart: 150x75 is the product's
        // picture, drawn 2.00 by 1.00 inches, and 40x20 the verified logo, drawn 0.50 by 0.25.
        input.picture = QImage(150, 75, QImage::Format_RGB32);
        input.picture.fill(Qt::red);
        input.verifiedLogo = QImage(40, 20, QImage::Format_RGB32);
        input.verifiedLogo.fill(Qt::green);
        // Contacts without a phone of their own fall back on the current tab's supplier.
        Sessions[CurSession].SupplierText = input.supplier;
    }

    // Records the report on a page of the given size in inches, letter by default. Besides
    // returning the document it overwrites aborted and title, so those two describe the latest
    // draw and mean nothing before the first.
    report::ReportDocument draw(double width = 8.5, double height = 11)
    {
        RecordedReport recorded = RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            DrawProductDetailReport(print, canvas, input);
        });
        aborted = recorded.aborted;
        title = recorded.title;
        return recorded.document;
    }
    // Draws again on each call. A test that needs the texts from before a change must keep the
    // list it got earlier.
    QStringList texts() { return textsOf(draw()); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
    ProductReportInput input;
    bool aborted = false;
    QString title;
};

TEST_F(ProductReportTest, FullProductGolden)
{
    // Must come before the title check, because draw() is what fills title.
    const report::ReportDocument doc = draw();
    EXPECT_EQ(title, u"TAVO Zidede Product Detail"_s);
    // The ratings run over to a second page, which has no header of its own.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 3.78 0.61 w=0.94 "Arial" 9 "Travel Mug & Lid"
text 3.83 0.76 w=0.84 "Arial" 9 "Item # TPC123"
line 0.50 0.90 8.00 0.90 pen=0.75
image 5.50 1.81 7.50 2.81 150x75
text 0.50 1.51 w=1.33 "Arial" 12 B "Travel Mug & Lid"
text 0.50 2.02 w=0.46 "Arial" 10 " Item #:"
text 1.50 2.02 w=0.39 "Arial" 10 "M-100"
text 3.31 2.02 w=0.86 "Arial" 10 "TPC: TPC123"
text 0.50 2.34 w=0.55 "Arial" 10 " TAVO #:"
text 1.50 2.34 w=0.31 "Arial" 10 "4711"
text 3.31 2.34 w=1.01 "Arial" 10 "Cat Page: 12,14"
text 0.50 2.66 w=0.64 "Arial" 10 " Category:"
text 1.50 2.66 w=0.34 "Arial" 10 "Mugs"
rect 0.50 1.86 4.50 2.82 pen=0.75 fill=none
text 0.50 3.14 w=3.10 "Arial" 10 "Preferred Product; New Product; Special Available"
text 0.50 3.30 w=0.73 "Arial" 10 "Description:"
text 1.50 3.30 w=1.56 "Arial" 10 "Double-walled steel mug."
text 0.50 3.46 w=0.44 "Arial" 10 "Colors:"
text 1.50 3.46 w=0.61 "Arial" 10 "Red, Blue"
text 0.50 3.62 w=0.54 "Arial" 10 "Themes:"
text 1.50 3.62 w=0.38 "Arial" 10 "Travel"
text 2.83 4.10 w=0.45 "Arial" 8 "Quantity¹"
line 2.75 4.00 2.75 4.13 pen=0.75
line 3.50 4.00 3.50 4.13 pen=0.75
line 2.75 4.00 3.50 4.00 pen=0.75
text 3.78 4.10 w=0.18 "Arial" 8 "100"
line 3.50 4.00 3.50 4.13 pen=0.75
line 4.25 4.00 4.25 4.13 pen=0.75
line 3.50 4.00 4.25 4.00 pen=0.75
text 4.43 4.10 w=0.38 "Arial" 8 "250(12)"
line 4.25 4.00 4.25 4.13 pen=0.75
line 5.00 4.00 5.00 4.13 pen=0.75
line 4.25 4.00 5.00 4.00 pen=0.75
text 5.28 4.10 w=0.18 "Arial" 8 "500"
line 5.00 4.00 5.00 4.13 pen=0.75
line 5.75 4.00 5.75 4.13 pen=0.75
line 5.00 4.00 5.75 4.00 pen=0.75
line 2.75 4.13 3.50 4.13 pen=0.75
line 3.50 4.13 4.25 4.13 pen=0.75
line 4.25 4.13 5.00 4.13 pen=0.75
line 5.00 4.13 5.75 4.13 pen=0.75
text 2.83 4.23 w=0.62 "Arial" 8 "List Price ($)"
line 2.75 4.13 2.75 4.26 pen=0.75
line 3.50 4.13 3.50 4.26 pen=0.75
text 3.77 4.23 w=0.22 "Arial" 8 "5.50"
line 3.50 4.13 3.50 4.26 pen=0.75
line 4.25 4.13 4.25 4.26 pen=0.75
text 4.52 4.23 w=0.22 "Arial" 8 "5.00"
line 4.25 4.13 4.25 4.26 pen=0.75
line 5.00 4.13 5.00 4.26 pen=0.75
text 5.27 4.23 w=0.22 "Arial" 8 "4.50"
line 5.00 4.13 5.00 4.26 pen=0.75
line 5.75 4.13 5.75 4.26 pen=0.75
text 7.06 4.23 w=0.14 "Arial" 8 "3D"
line 2.75 4.26 3.50 4.26 pen=0.75
line 3.50 4.26 4.25 4.26 pen=0.75
line 4.25 4.26 5.00 4.26 pen=0.75
line 5.00 4.26 5.75 4.26 pen=0.75
text 2.83 4.36 w=0.42 "Arial" 8 "Price ($)"
line 2.75 4.25 2.75 4.38 pen=0.75
line 3.50 4.25 3.50 4.38 pen=0.75
text 3.77 4.36 w=0.22 "Arial" 8 "5.00"
line 3.50 4.25 3.50 4.38 pen=0.75
line 4.25 4.25 4.25 4.38 pen=0.75
text 4.52 4.36 w=0.22 "Arial" 8 "4.50"
line 4.25 4.25 4.25 4.38 pen=0.75
line 5.00 4.25 5.00 4.38 pen=0.75
text 5.27 4.36 w=0.22 "Arial" 8 "4.00"
line 5.00 4.25 5.00 4.38 pen=0.75
line 5.75 4.25 5.75 4.38 pen=0.75
text 7.06 4.36 w=0.14 "Arial" 8 "3C"
line 2.75 4.38 3.50 4.38 pen=0.75
line 3.50 4.38 4.25 4.38 pen=0.75
line 4.25 4.38 5.00 4.38 pen=0.75
line 5.00 4.38 5.75 4.38 pen=0.75
text 2.83 4.48 w=0.17 "Arial" 8 "Net"
line 2.75 4.38 2.75 4.51 pen=0.75
line 3.50 4.38 3.50 4.51 pen=0.75
text 3.77 4.48 w=0.22 "Arial" 8 "3.00"
line 3.50 4.38 3.50 4.51 pen=0.75
line 4.25 4.38 4.25 4.51 pen=0.75
text 4.52 4.48 w=0.22 "Arial" 8 "2.70"
line 4.25 4.38 4.25 4.51 pen=0.75
line 5.00 4.38 5.00 4.51 pen=0.75
text 5.27 4.48 w=0.22 "Arial" 8 "2.40"
line 5.00 4.38 5.00 4.51 pen=0.75
line 5.75 4.38 5.75 4.51 pen=0.75
line 2.75 4.51 3.50 4.51 pen=0.75
line 3.50 4.51 4.25 4.51 pen=0.75
line 4.25 4.51 5.00 4.51 pen=0.75
line 5.00 4.51 5.75 4.51 pen=0.75
text 2.83 4.61 w=0.26 "Arial" 8 "Profit"
line 2.75 4.51 2.75 4.64 pen=0.75
line 3.50 4.51 3.50 4.64 pen=0.75
text 3.77 4.61 w=0.22 "Arial" 8 "2.00"
line 3.50 4.51 3.50 4.64 pen=0.75
line 4.25 4.51 4.25 4.64 pen=0.75
text 4.52 4.61 w=0.22 "Arial" 8 "1.80"
line 4.25 4.51 4.25 4.64 pen=0.75
line 5.00 4.51 5.00 4.64 pen=0.75
text 5.27 4.61 w=0.22 "Arial" 8 "1.60"
line 5.00 4.51 5.00 4.64 pen=0.75
line 5.75 4.51 5.75 4.64 pen=0.75
line 2.75 4.64 3.50 4.64 pen=0.75
line 3.50 4.64 4.25 4.64 pen=0.75
line 4.25 4.64 5.00 4.64 pen=0.75
line 5.00 4.64 5.75 4.64 pen=0.75
text 2.83 4.74 w=0.42 "Arial" 8 "Addtl Clr"
line 2.75 4.64 2.75 4.76 pen=0.75
line 3.50 4.64 3.50 4.76 pen=0.75
text 3.77 4.74 w=0.22 "Arial" 8 "0.25"
line 3.50 4.64 3.50 4.76 pen=0.75
line 4.25 4.64 4.25 4.76 pen=0.75
text 4.52 4.74 w=0.22 "Arial" 8 "0.20"
line 4.25 4.64 4.25 4.76 pen=0.75
line 5.00 4.64 5.00 4.76 pen=0.75
text 5.27 4.74 w=0.22 "Arial" 8 "0.15"
line 5.00 4.64 5.00 4.76 pen=0.75
line 5.75 4.64 5.75 4.76 pen=0.75
text 7.06 4.74 w=0.14 "Arial" 8 "3C"
line 2.75 4.76 3.50 4.76 pen=0.75
line 3.50 4.76 4.25 4.76 pen=0.75
line 4.25 4.76 5.00 4.76 pen=0.75
line 5.00 4.76 5.75 4.76 pen=0.75
text 3.84 4.87 w=0.83 "Arial" 8 "(Custom Pricing)"
text 0.50 5.15 w=0.91 "Arial" 10 "Price Includes:"
text 1.50 5.15 w=1.28 "Arial" 10 "One colour, one side"
text 0.50 5.31 w=0.93 "Arial" 10 "Extra Charges:"
text 1.50 5.31 w=2.60 "Arial" 10 "Setup: 45.00 (C); Repeat Setup: 30.00 (V)"
text 0.50 5.63 w=0.79 "Arial" 10 "Imprint Area:"
text 1.50 5.63 w=0.30 "Arial" 10 "2 x 3"
text 4.25 5.63 w=1.21 "Arial" 10 "Decoration Method:"
text 5.75 5.63 w=1.07 "Arial" 10 "Screen print (SP)"
text 0.50 5.95 w=0.84 "Arial" 10 "Catalog Year:"
text 1.50 5.95 w=0.31 "Arial" 10 "2026"
text 2.38 5.95 w=0.76 "Arial" 10 "Cat Expires:"
text 3.38 5.95 w=0.70 "Arial" 10 "12/31/2026"
text 0.50 6.27 w=0.77 "Arial" 10 "Compliance:"
text 1.50 6.27 w=1.10 "Arial" 10 "Prop 65; BPA free"
text 0.50 6.43 w=0.54 "Arial" 10 "Made In:"
text 1.50 6.43 w=0.29 "Arial" 10 "USA"
text 2.38 6.43 w=1.83 "Arial" 10 "Environmentally Friendly: Yes"
text 5.19 6.43 w=0.72 "Arial" 10 "Recyclable:"
text 6.19 6.43 w=0.18 "Arial" 10 "No"
text 0.50 6.75 w=0.69 "Arial" 10 "Packaging:"
text 1.50 6.75 w=2.77 "Arial" 10 "Bulk.  48 units per carton.  20 lbs. per carton."
image 7.50 6.79 8.00 7.04 40x20
text 0.50 6.91 w=0.71 "Arial" 10 "Prod. Time:"
text 1.50 6.91 w=1.13 "Arial" 10 "5 - 7 working days"
text 4.25 6.91 w=0.87 "Arial" 10 "Rush Service:"
text 5.25 6.91 w=1.13 "Arial" 10 "1 - 2 working days"
text 0.50 7.23 w=0.64 "Arial" 10 "Comment:"
text 1.50 7.23 w=3.32 "Arial" 10 "¹ Pcs/unit in parentheses; Priced per unit; Hand wash."
line 0.50 7.39 8.00 7.39 pen=0.75
text 5.66 7.71 w=0.51 "Arial" 10 "TAVO #:"
text 6.66 7.71 w=0.31 "Arial" 10 "4711"
text 5.66 7.87 w=0.37 "Arial" 10 "UPIC:"
text 6.66 7.87 w=0.40 "Arial" 10 "ACME"
text 5.66 8.03 w=0.50 "Arial" 10 "Pers ID:"
text 0.50 7.71 w=0.71 "Arial" 10 "Line Name:"
text 1.50 7.71 w=0.84 "Arial" 10 "Acme & Sons"
text 0.50 8.19 w=0.55 "Arial" 10 "Supplier:"
text 1.50 8.19 w=1.36 "Arial" 10 "Acme Promotions Inc."
text 0.50 8.35 w=0.84 "Arial" 10 "Mail Address:"
text 1.50 8.35 w=1.98 "Arial" 10 "1 Main St, Springfield, IL  62701"
text 0.50 8.67 w=0.39 "Arial" 10 "Email:"
text 1.50 8.67 w=1.11 "Arial" 10 "sales@acme.com"
text 0.50 8.83 w=0.86 "Arial" 10 "Web Address:"
text 1.50 8.83 w=0.97 "Arial" 10 "www.acme.com"
text 0.50 9.15 w=0.68 "Arial" 10 "Telephone:"
text 1.50 9.15 w=1.85 "Arial" 10 "217-555-0100 ; 800-555-0100"
text 4.25 9.15 w=0.27 "Arial" 10 "Fax:"
text 4.75 9.15 w=0.87 "Arial" 10 "217-555-0199"
text 0.50 9.47 w=0.52 "Arial" 10 "Contact:"
text 1.50 9.47 w=2.80 "Arial" 10 "Carl Contact; carl@acme.com; 217-555-0111"
text 0.50 9.79 w=0.73 "Arial" 10 "Art Contact:"
text 1.50 9.79 w=2.49 "Arial" 10 "Art Artist; art@acme.com; 800-555-0100"
)golden")
        + LetterFooterDump() + QString::fromUtf8(R"golden(page 8.50 11.00
text 0.50 0.63 w=0.51 "Arial" 10 "Ratings:"
text 1.50 0.63 w=0.86 "Arial" 10 "Overall(12): B"
)golden")
        + LetterFooterDump();
    // Compares every item with its position, width and font, in drawing order. Moving one block
    // therefore changes the lines of all that is laid out below it, and a reordered but identical
    // looking page fails as well.
    EXPECT_EQ(report::DumpDocument(doc), expected);
}

// Every part the options can drop, dropped, or a subtype 7 account whatever its options (or a
// caller that forgot them) ask: what remains is the product itself, without rules between the
// supplier blocks or the verified logo.
TEST_F(ProductReportTest, WhatRemainsOfTheProduct)
{
    // Kept apart from the other product texts because the item number is one of the parts an
    // option drops, while a subtype 7 account still gets it.
    const QStringList itemNumber = { u" Item #:"_s, u"M-100"_s };
    // The lists below follow the drawing order, since the result is compared as one whole list. A
    // text that is added, lost or moved fails the case.
    const QStringList product = {
        // name, numbers, marks
        u"TPC: TPC123"_s,
        u" Category:"_s,
        u"Mugs"_s,
        u"Preferred Product; New Product; Special Available"_s,
        u"Description:"_s,
        u"Double-walled steel mug."_s,
        u"Colors:"_s,
        u"Red, Blue"_s,
        u"Themes:"_s,
        u"Travel"_s,
        // the table
        u"Quantity\u00b9"_s,
        u"100"_s,
        u"250(12)"_s,
        u"500"_s,
    };
    // The prices are 5.00, 4.50 and 4.00 against list prices of 5.50, 5.00 and 4.50. The first
    // pair differs, so the row is there unless an option drops it.
    const QStringList listRow = { u"List Price ($)"_s, u"5.50"_s, u"5.00"_s, u"4.50"_s };
    const QStringList priceRow = { u"Price ($)"_s, u"5.00"_s, u"4.50"_s, u"4.00"_s };
    const QStringList runCharges = { u"Addtl Clr"_s, u"0.25"_s, u"0.20"_s, u"0.15"_s };
    const QStringList details = {
        u"Imprint Area:"_s,
        u"2 x 3"_s,
        u"Decoration Method:"_s,
        u"Screen print (SP)"_s,
        u"Compliance:"_s,
        u"Prop 65; BPA free"_s,
        u"Made In:"_s,
        u"USA"_s,
        u"Environmentally Friendly: Yes"_s,
        u"Recyclable:"_s,
        u"No"_s,
        u"Packaging:"_s,
        u"Bulk.  48 units per carton.  20 lbs. per carton."_s,
        u"Prod. Time:"_s,
        u"5 - 7 working days"_s,
        u"Rush Service:"_s,
        u"1 - 2 working days"_s,
        u"Comment:"_s,
        u"\u00b9 Pcs/unit in parentheses; Priced per unit; Hand wash."_s,
    };
    // What the whole page holds above the footer, built from the parts each case keeps: the
    // item number, and the list price row with the price codes.
    const auto page = [&](bool withItemNumber, bool withCodes) {
        // The product name is expected twice: once in the page header and once as the heading of
        // the body.
        QStringList texts = { u"Travel Mug & Lid"_s, u"Item # TPC123"_s, u"Travel Mug & Lid"_s };
        if (withItemNumber)
            texts << itemNumber;
        texts << product;
        // One flag serves for both the list price row and the codes because the two cases agree on
        // them: the first drops both and the second keeps both.
        if (withCodes)
            texts << listRow << u"3D"_s;
        texts << priceRow;
        if (withCodes)
            texts << u"3C"_s;
        texts << runCharges;
        if (withCodes)
            texts << u"3C"_s;
        // The charges lose their codes in the middle of a text, so the whole string changes
        // instead of an entry being left out.
        texts << u"(Custom Pricing)"_s << u"Price Includes:"_s << u"One colour, one side"_s
              << u"Extra Charges:"_s
              << (withCodes ? u"Setup: 45.00 (C); Repeat Setup: 30.00 (V)"_s
                            : u"Setup: 45.00; Repeat Setup: 30.00"_s)
              << details;
        return texts;
    };
    struct Case
    {
        const char *name;
        int exclusions;
        bool subtype7;
        QStringList expected;
    };
    // 127 has the seven lowest bits set, one for each option. The second case asks for no
    // exclusion at all, so whatever is missing there was dropped because of the account.
    const Case cases[] = {
        { "every option", 127, false, page(false, false) },
        { "subtype 7 asking for everything", 0, true, page(true, true) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        input.exclusions = c.exclusions;
        input.subtype7 = c.subtype7;
        const report::ReportDocument doc = draw();
        const QStringList all = textsOf(doc);
        // The footer's texts are the last four of a page. Cutting them once from the end also
        // requires the report to fit on one page: with a second page, the first page's footer
        // would stay in the middle of the list and the comparison would fail.
        EXPECT_EQ(all.mid(0, all.size() - 4), c.expected); // less the footer
        // With the supplier blocks gone there is nothing left to separate, so the rule that the
        // full report draws at 7.39 must be gone too.
        EXPECT_EQ(bodyRules(doc), 0);
        // The picture, but not the verified logo.
        EXPECT_EQ(countOf(doc, report::ItemKind::Image), 1);
    }
}

// Each option drops its own part and nothing else.
TEST_F(ProductReportTest, EachExclusionDropsItsPart)
{
    struct Case
    {
        int bit;
        QStringList gone;
    };
    // The texts are matched as whole items, so "Net" is not found inside a longer text and each
    // entry must be spelled exactly as drawn, including the leading blank of " Item #:".
    const Case cases[] = {
        { ReportField::SuppContact, { u"Supplier:"_s, u"Mail Address:"_s, u"Contact:"_s } },
        { ReportField::Nets, { u"Net"_s, u"Profit"_s } },
        { ReportField::PriceCodes, { u"3C"_s, u"3D"_s } },
        { ReportField::ItemNum, { u" Item #:"_s, u"M-100"_s } },
        { ReportField::Ratings, { u"Ratings:"_s } },
        { ReportField::SuppBasic,
          { u" TAVO #:"_s, u"Cat Page: 12,14"_s, u"Catalog Year:"_s, u"Line Name:"_s,
            u"Pers ID:"_s } },
        { ReportField::ListPrices, { u"List Price ($)"_s } },
    };
    // Drawn before an option is set, as the full report that each case is compared with.
    const QStringList all = texts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bit);
        // Assigned, not added to the previous value, so each round tests its option alone.
        input.exclusions = c.bit;
        const QStringList some = texts();
        for (const QString &text : c.gone) {
            // Checked against the full report first; otherwise a misspelled text would count as
            // dropped although it was never drawn.
            EXPECT_TRUE(all.contains(text)) << text.toStdString();
            EXPECT_FALSE(some.contains(text)) << text.toStdString();
        }
        // Shows that a report was drawn at all, since an empty page would also lack the dropped
        // texts.
        EXPECT_TRUE(some.contains(u"Description:"_s));
    }
    // Codes inside the charges go with the price codes.
    EXPECT_TRUE(all.contains(u"Setup: 45.00 (C); Repeat Setup: 30.00 (V)"_s));
}

// A subtype 7 account's report never carries nets, profit or the supplier, even when its
// options (or a caller that forgot them) ask for everything; what it does carry is checked
// with the product's other trimmed pages above.
TEST_F(ProductReportTest, Subtype7GetsNoNetsAndNoSupplier)
{
    // Zero excludes nothing, so the account alone must be what removes the parts below.
    input.exclusions = 0;
    input.subtype7 = true;
    const QStringList all = texts();
    // Besides the labels, some values are looked for, so that a figure without its label is
    // noticed too: 3.00 is the net of the first column and "Acme & Sons" the line name.
    for (const QString &text :
         { u"Net"_s, u"Profit"_s, u"3.00"_s, u"Supplier:"_s, u"Acme Promotions Inc."_s,
           u"Mail Address:"_s, u"Contact:"_s, u"Ratings:"_s, u"Line Name:"_s, u"Acme & Sons"_s,
           u"UPIC:"_s, u" TAVO #:"_s, u"Catalog Year:"_s })
        EXPECT_FALSE(all.contains(text)) << text.toStdString();
    EXPECT_TRUE(all.contains(u"Price ($)"_s));
    EXPECT_TRUE(all.contains(u"List Price ($)"_s));
    // For a subtype 7 account four bits are added to what was asked, turning 0 into 51. Any other
    // account gets its own options back unchanged, here 64.
    EXPECT_EQ(EffectiveReportExclusions(0, true), 1 | 2 | 16 | 32);
    EXPECT_EQ(EffectiveReportExclusions(64, false), 64);
}

// Uncoded catalog prices: one cell over the columns, nets still printed; the list price row
// only when the list prices are coded.
TEST_F(ProductReportTest, NotCodedPrices)
{
    struct Case
    {
        const char *name;
        QByteArray listCode;
        bool subtype7;
        QString priceCell;
        bool listRow;
        bool nets;
    };
    // The price code is K in all three cases. They vary in the list price code and the account,
    // which decide the list price row, the wording of the wide cell and whether nets and profit
    // are printed.
    const Case cases[] = {
        { "list coded", "3D", false, u"NOT CODED - SEE NET PRICING"_s, true, true },
        { "list uncoded", "K", false, u"NOT CODED - SEE NET PRICING"_s, false, true },
        { "subtype 7", "K", true, u"PLEASE CONTACT DISTRIBUTOR"_s, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so no code is carried over from the one before.
        auto fields = FullProductFields();
        fields[P::PriceCode] = "K";
        fields[P::ListPriceCode] = c.listCode;
        input.product = ProductRecordText(fields);
        input.subtype7 = c.subtype7;
        const QStringList all = texts();
        // Finds the price row itself, because "List Price ($)" is a different item and does not
        // match.
        const qsizetype row = all.indexOf(u"Price ($)"_s);
        // Stops here when the row is missing: the index would be -1, and the lookups relative to
        // it would read unrelated texts from the top of the page.
        ASSERT_GE(row, 0);
        // The cell is drawn right after its label, so it is the next text in the list.
        EXPECT_EQ(all.value(row + 1), c.priceCell);
        EXPECT_EQ(all.contains(u"List Price ($)"_s), c.listRow);
        EXPECT_EQ(all.contains(u"Net"_s), c.nets);
        EXPECT_EQ(all.contains(u"Profit"_s), c.nets);
        // 5.00 may rightly appear elsewhere, as it is also the second list price. What must not
        // happen is that it follows the wide cell as the first column's price.
        EXPECT_FALSE(all.contains(u"5.00"_s) && all.value(row + 2) == u"5.00"_s);
    }
}

// The list price row shows only when the first list price differs from the first price.
TEST_F(ProductReportTest, ListPriceRowOnlyWhenDifferent)
{
    auto fields = FullProductFields();
    // Makes the first list price equal to the first price. The second column still differs, 5.00
    // against 4.50, yet the row disappears, so the first column alone decides.
    fields[P::ListPrice] = "5.00";
    input.product = ProductRecordText(fields);
    EXPECT_FALSE(texts().contains(u"List Price ($)"_s));
    Settings.CatPriceType = 1; // catalog less 10 percent
    Settings.CatPercent = 10;
    // The first price is now shown as 4.50, which differs from the list price of 5.00 again, so
    // the row returns without a change to the record.
    EXPECT_TRUE(texts().contains(u"List Price ($)"_s));
}

TEST_F(ProductReportTest, NoQuantitiesNoTableNoNote)
{
    auto fields = FullProductFields();
    // Removes the quantity of every column and leaves the prices, codes and run charges in the
    // record. The table depends on the quantities, so all its rows must go, and the custom pricing
    // line below it with them.
    for (int j = 0; j < P::PriceColumns; ++j)
        fields.erase(P::Quantity + j);
    input.product = ProductRecordText(fields);
    const QStringList all = texts();
    for (const QString &text : { u"Quantity"_s, u"Quantity\u00b9"_s, u"Price ($)"_s,
                                 u"(Custom Pricing)"_s, u"Addtl Clr"_s })
        EXPECT_FALSE(all.contains(text)) << text.toStdString();
    // The blocks after the table are still drawn.
    EXPECT_TRUE(all.contains(u"Price Includes:"_s));
    // Without a shown column there are no pieces to note.
    EXPECT_TRUE(all.contains(u"Hand wash."_s));
}

TEST_F(ProductReportTest, SmallPageAbortsAfterTheMessage)
{
    // A page of 7 by 9 inches is too small for the report. The user gets a message, the report is
    // marked as aborted and no text is drawn.
    const report::ReportDocument doc = draw(7, 9);
    EXPECT_TRUE(aborted);
    // Must hold before the first prompt is read; it also shows that the message appears just once.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).caption, u"Invalid Page Size"_s);
    EXPECT_TRUE(textsOf(doc).isEmpty());
}

// Wherever a long description leaves the table, it never runs into the footer: it moves to
// the next page whole. The same for the supplier numbers beside the line name.
TEST_F(ProductReportTest, BlocksNeverRunIntoTheFooter)
{
    // Lines of text are 0.16 inches apart, so each further description line pushes what follows
    // down by that much. Twenty steps cover about 3.2 inches, which brings the following blocks to
    // the foot of the page at many different heights.
    for (int lines = 26; lines <= 46; ++lines) {
        SCOPED_TRACE(lines);
        auto fields = FullProductFields();
        QByteArrayList description;
        for (int n = 0; n < lines; ++n)
            description << "Line " + QByteArray::number(n);
        // Line breaks within the field become separate lines in the report, which is how the
        // height of the block is controlled here.
        fields[P::Description] = description.join('\n');
        input.product = ProductRecordText(fields);
        const report::ReportDocument doc = draw();
        for (const report::ReportPage &page : doc.pages) {
            // Every page ends with the footer's five items, so a page with fewer would not have a
            // complete footer.
            ASSERT_GE(page.items.size(), 5u);
            // Leaves out the last five items, which belong to the footer itself. The sum is on the
            // left because size() is unsigned, and subtracting from it could wrap around.
            for (size_t i = 0; i + 5 < page.items.size(); ++i) {
                const report::ReportItem &item = page.items[i];
                // A text's y is its baseline, so the descent is added to get its lowest point. For
                // other items the lower of the two ends counts, whichever way they were drawn.
                const double bottom = item.kind == report::ItemKind::Text
                    ? item.y + item.descent
                    : std::max(item.y, item.y2);
                EXPECT_LT(bottom, 10.07) << item.text.toStdString();
            }
        }
    }
}

// Records that are empty or hold no numbers draw a report of empty values, never a crash.
TEST_F(ProductReportTest, EmptyAndMalformedRecords)
{
    // The records are empty, a single field without separators, and a row of fields that are
    // either a letter or empty. None of them yields a quantity.
    for (const QByteArray &record :
         { QByteArray(), QByteArray("garbage"), QByteArray("x\tx\tx\tx\t\t\t\t\t\t\t\t\t\t") }) {
        input.product = record;
        input.supplier = record;
        const QStringList all = texts();
        // Bad data does not abort the report: its fixed labels are drawn, and the price table is
        // left out for want of quantities.
        EXPECT_FALSE(aborted);
        EXPECT_TRUE(all.contains(u"Price Includes:"_s));
        EXPECT_FALSE(all.contains(u"Price ($)"_s));
    }
}

TEST(ChargesTextTest, SeparatorsCodesAndAdjustment)
{
    // Plain TEST without the fixture, so the guard is a local here and has to come before the
    // first change to Settings.
    ClientGlobalsGuard globals;
    UsePlainPricing();
    struct Case
    {
        const char *name;
        std::map<int, QByteArray> fields;
        bool codes;
        bool adjust;
        QString text;
    };
    // Each amount is written with two decimals, and its code follows in parentheses when codes are
    // wanted. Charges that are zero or not a number are left out together with their separator.
    // The order of the result is fixed by the charges themselves: the map sorts its entries by
    // field number, however they are listed here.
    const Case cases[] = {
        { "none", {}, true, false, QString() },
        { "zero and malformed amounts",
          { { P::SetupCharge, "0" }, { P::DieCharge, "x" } },
          true,
          false,
          QString() },
        { "setup and repeat",
          { { P::SetupCharge, "45" },
            { P::SetupChargeCode, "C" },
            { P::RepeatSetupCharge, "30" },
            { P::RepeatSetupChargeCode, "V" } },
          false,
          false,
          u"Setup: 45.00; Repeat Setup: 30.00"_s },
        { "all with codes, in order",
          { { P::AddColorCharge, "5" },
            { P::AddColorChargeCode, "A" },
            { P::ToolingCharge, "4" },
            { P::ToolingChargeCode, "B" },
            { P::DieCharge, "3" },
            { P::DieChargeCode, "C" },
            { P::PlateCharge, "2" },
            { P::PlateChargeCode, "D" },
            { P::ScreenCharge, "1.5" },
            { P::ScreenChargeCode, "E" } },
          true,
          false,
          u"Screen: 1.50 (E); Plate: 2.00 (D); Die: 3.00 (C); Tooling: 4.00 (B); "
          "Addtl Color: 5.00 (A)"_s },
        { "adjusted when asked",
          { { P::SetupCharge, "40" }, { P::SetupChargeCode, "C" } },
          true,
          true,
          u"Setup: 44.00 (C)"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings are assigned in every round, so an adjusted case leaves nothing
        // behind for the next. With type 2 and 10 percent, a setup charge of 40 becomes 44.00.
        Settings.AdjustExtraCharges = c.adjust;
        Settings.CatPriceType = c.adjust ? 2 : 0;
        Settings.CatPercent = c.adjust ? 10 : 0;
        EXPECT_EQ(ChargesText(ProductRecord(ProductRecordText(c.fields)), c.codes), c.text);
    }
}

// The list's detail pages take the large picture only when it shows the product drawn.
class SlotProductReportTest : public ProductReportTest
{
protected:
    SlotProductReportTest()
    {
        // The base constructor has already run, so print and input are filled and can be used
        // here. The report for a slot takes no print object or input as arguments, so what it
        // needs is put into the globals: the print object, the records of session 1 and the
        // picture window.
        dmPrint = &print;
        Sessions[1].ProductText = input.product;
        Sessions[1].SupplierText = input.supplier;
        big = new TfrmBigQPic;
        frmBigQPic = big;
    }
    // Runs before the base class is destroyed, so the window goes while the globals guard and the
    // print object still exist.
    ~SlotProductReportTest() override { delete big; }

    // The window's picture, as after a successful fetch of the product with that name.
    void showBigPicture(const QString &name, const QString &code)
    {
        // Gives the window the name and code of its product; the picture is then set directly, so
        // the test does not depend on an image being loaded.
        big->LoadPicture(4711, 5001, 'L', "LB", name, code, false);
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        big->Pic->setPicture(picture);
        big->Pic->show();
    }
    // Draws the report of session 1 with the given options. The title is set first, as the list
    // does for its own report, and read back inside the callback, where the canvas is at hand.
    report::ReportDocument drawSlot(int options)
    {
        return RecordReport(8.5, 11,
                            [&](report::ReportCanvas &canvas) {
                                canvas.SetTitle(u"TAVO Zidede Product List"_s);
                                DrawSlotProductReport(canvas, 1, 3, options);
                                title = canvas.Title();
                            })
            .document;
    }

    TfrmBigQPic *big = nullptr;
};

// Without a picture in the window no image is drawn, and neither is one that belongs to another
// product. The mismatch changes both the name and the code, so it does not tell which of the two
// decides.
TEST_F(SlotProductReportTest, PictureOnlyOfTheSameProduct)
{
    EXPECT_EQ(countOf(drawSlot(0), report::ItemKind::Image), 0);
    showBigPicture(u"Another Product"_s, u"TPC999"_s);
    EXPECT_EQ(countOf(drawSlot(ReportField::SuppBasic), report::ItemKind::Image), 0);
    showBigPicture(u"Travel Mug & Lid"_s, u"TPC123"_s);
    EXPECT_EQ(countOf(drawSlot(ReportField::SuppBasic), report::ItemKind::Image), 1);
    // The list's title must survive, unlike in the report drawn on its own, which sets a title
    // itself.
    EXPECT_EQ(title, u"TAVO Zidede Product List"_s);
}

TEST_F(SlotProductReportTest, OptionsAndAccountApply)
{
    // Here the account comes from Settings, not from an input field. Options of 0 ask for
    // everything, yet nets and supplier must still be missing.
    Settings.Subtype = 7;
    const QStringList all = textsOf(drawSlot(0));
    EXPECT_FALSE(all.contains(u"Net"_s));
    EXPECT_FALSE(all.contains(u"Supplier:"_s));
    // Back to an ordinary account, so the item number is missing because of the option alone, and
    // the supplier returns once nothing is excluded.
    Settings.Subtype = 0;
    EXPECT_FALSE(textsOf(drawSlot(ReportField::ItemNum)).contains(u" Item #:"_s));
    EXPECT_TRUE(textsOf(drawSlot(0)).contains(u"Supplier:"_s));
}

} // namespace
