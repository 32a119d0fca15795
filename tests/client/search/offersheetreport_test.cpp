// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/offers/offersheetreport.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/recordreport.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace {

// A fixed time for the report clock, so that whatever the sheet prints from it is the same on each
// run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(15, 7));

SpecialRecord special()
{
    // The fields are separated by tabs. The description has blanks at both ends, which the golden
    // sheet must not show, and is long enough to wrap onto a second line.
    return DecodeSpecialRecord("901\t7\tMug Madness\tMugs, Drinkware\tx\t12/31/2030\t  Buy two mugs, get a third "
           "free while stocks last; every colour of the ceramic range, with the usual imprint "
           "charges waived.  \tY\t");
}

// Builds a supplier record of 42 fields in which those not set here stay empty. The country is a
// parameter because the city line depends on it. The last field is closed with a tab as well.
QByteArray supplier(const QByteArray &country)
{
    QByteArrayList f(42);
    f[0] = "7";
    f[1] = "Acme Mugs Inc.";
    f[2] = "Acme Drinkware";
    f[7] = "12 Kiln Road";
    f[8] = "Springfield";
    f[9] = "IL";
    f[10] = "62701";
    f[11] = country;
    f[17] = "217-555-0100";
    f[18] = "800-555-0100";
    f[19] = "217-555-0199";
    f[20] = "800-555-0199";
    // Mixed case, so that the lower-case addresses on the sheet prove a conversion.
    f[40] = "Sales@AcmeMugs.example";
    f[41] = "WWW.AcmeMugs.example";
    return f.join('\t') + '\t';
}

class SpecialSheetReportTest : public ::testing::Test
{
protected:
    // Pins the settings the sheet could pick up, so that the expected output depends on the
    // records alone. With no personal-ID file, the "Personal ID:" row of the golden sheet has a
    // label and no value.
    SpecialSheetReportTest()
    {
        UseGoldenReportSettings();
        Settings.ShowPageNum = false;
        Settings.ShowCoName = false;
        Settings.Subtype = 0;
        Settings.PersonalIDPath.clear();
        print.SetClock([] { return kNow; });
    }

    // Draws the sheet into a recording and returns the pages. Whether the report was aborted and
    // its title go into members, which each call overwrites, so check them before drawing again.
    // The default size is Letter.
    report::ReportDocument draw(const QByteArray &supplierRecord, double width = 8.5,
                                double height = 11)
    {
        RecordedReport recorded = RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            DrawSpecialSheet(print, canvas, special(), supplierRecord);
        });
        aborted = recorded.aborted;
        title = recorded.title;
        return recorded.document;
    }

    // Declared first, so it is built before the constructor body changes Settings and destroyed
    // after the other members.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
    bool aborted = false;
    QString title;
};

// Gathers the texts of the pages in drawing order, without positions, fonts or lines, for tests
// that care about wording and not layout.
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

// The whole sheet on one Letter page: the rows at the left margin with their values an inch
// to the right, the rule under "Special:", the description indented half a column each side,
// the TAVO number and the toll-free numbers in their columns, e-mail and web address in lower
// case, the city line with a foreign country.
TEST_F(SpecialSheetReportTest, SheetGolden)
{
    // Coordinates are in inches. The heading is centred: 3.89 plus half its width of 0.72 is 4.25,
    // the middle of an 8.5 inch page. The rule under "Special:" is as long as the word, from 0.50
    // to 0.50 + 0.44 = 0.94. The footer is appended from a shared helper, so a change to it does
    // not touch this text.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 3.89 0.61 w=0.72 "Arial" 9 "Special Offer"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.27 "Arial" 9 "Title:"
text 1.50 1.19 w=0.79 "Arial" 9 "Mug Madness"
text 0.50 1.48 w=0.64 "Arial" 9 "Categories:"
text 1.50 1.48 w=0.94 "Arial" 9 "Mugs, Drinkware"
text 0.50 1.76 w=0.65 "Arial" 9 "Expires On:"
text 1.50 1.76 w=0.63 "Arial" 9 "12/31/2030"
text 0.50 2.05 w=0.44 "Arial" 9 "Special:"
line 0.50 2.19 0.94 2.19 pen=0.75
text 0.97 2.48 w=6.25 "Arial" 9 "Buy two mugs, get a third free while stocks last; every colour of the ceramic range, with the usual imprint charges"
text 0.97 2.63 w=0.42 "Arial" 9 "waived."
line 0.50 3.34 8.00 3.34 pen=0.75
text 0.50 3.63 w=0.49 "Arial" 9 "Supplier:"
text 1.50 3.63 w=0.90 "Arial" 9 "Acme Mugs Inc."
text 6.13 3.63 w=0.50 "Arial" 9 "TAVO# 7"
text 0.50 3.78 w=0.64 "Arial" 9 "Line Name:"
text 1.50 3.78 w=0.92 "Arial" 9 "Acme Drinkware"
text 0.50 3.92 w=0.69 "Arial" 9 "Personal ID:"
text 0.50 4.21 w=0.61 "Arial" 9 "Telephone:"
text 1.50 4.21 w=0.78 "Arial" 9 "217-555-0100"
text 4.25 4.21 w=0.71 "Arial" 9 "Toll-Free Tel:"
text 5.25 4.21 w=0.78 "Arial" 9 "800-555-0100"
text 0.50 4.35 w=0.24 "Arial" 9 "Fax:"
text 1.50 4.35 w=0.78 "Arial" 9 "217-555-0199"
text 4.25 4.35 w=0.76 "Arial" 9 "Toll-Free Fax:"
text 5.25 4.35 w=0.78 "Arial" 9 "800-555-0199"
text 0.50 4.64 w=0.35 "Arial" 9 "Email:"
text 1.50 4.64 w=1.54 "Arial" 9 "sales@acmemugs.example"
text 0.50 4.78 w=0.78 "Arial" 9 "Web Address:"
text 1.50 4.78 w=1.42 "Arial" 9 "www.acmemugs.example"
text 0.50 5.07 w=0.75 "Arial" 9 "Mail Address:"
text 1.50 5.07 w=0.72 "Arial" 9 "12 Kiln Road"
text 1.50 5.21 w=1.68 "Arial" 9 "Springfield, IL  62701  Canada"
)golden") + LetterFooterDump();
    const report::ReportDocument doc = draw(supplier("Canada"));
    EXPECT_FALSE(aborted);
    EXPECT_EQ(title, QStringLiteral("TAVO Zidede Special Offer"));
    EXPECT_EQ(report::DumpDocument(doc), expected);
}

// A supplier in the US gets no country on the city line; subtype 7 accounts get no
// "Supplier:" row but still the TAVO number.
TEST_F(SpecialSheetReportTest, CountryAndSubtypeRows)
{
    // One row per combination of account subtype and supplier country, with what must then be on
    // the sheet.
    struct Case
    {
        const char *name;
        int subtype;
        QByteArray country;
        bool supplierRow;
        QString cityLine;
    };
    const Case cases[] = {
        { "US supplier", 0, "US", true, QStringLiteral("Springfield, IL  62701") },
        { "foreign supplier", 0, "Canada", true, QStringLiteral("Springfield, IL  62701  Canada") },
        { "subtype 7", 7, "US", false, QStringLiteral("Springfield, IL  62701") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set after the fixture's constructor, which put it at 0. Each test gets a fresh fixture,
        // so the 7 of the last case does not carry over to the next test's constructor settings.
        Settings.Subtype = c.subtype;
        const QStringList texts = textsOf(draw(supplier(c.country)));
        // The list is searched for whole texts, not parts of them. "Springfield, IL  62701"
        // therefore does not match a line that goes on with "Canada", and the US case fails if a
        // country is printed.
        EXPECT_EQ(texts.contains(QStringLiteral("Supplier:")), c.supplierRow);
        // The company name must go together with its label. The line name "Acme Drinkware" is a
        // different text and cannot satisfy this check by accident.
        EXPECT_EQ(texts.contains(QStringLiteral("Acme Mugs Inc.")), c.supplierRow);
        EXPECT_TRUE(texts.contains(QStringLiteral("TAVO# 7")));
        EXPECT_TRUE(texts.contains(c.cityLine));
    }
}

TEST_F(SpecialSheetReportTest, APageSmallerThanTheSheetAbortsIt)
{
    // The width is that of Letter and the height is 1.5 inches short, so the height alone causes
    // the abort.
    draw(supplier("US"), 8.5, 9.5);
    EXPECT_TRUE(aborted);
    // Stops the test here if no prompt was shown, since the next line reads the first one.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid Page Size"));
}

} // namespace
