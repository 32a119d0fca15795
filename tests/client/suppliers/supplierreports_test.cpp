// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierreports.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/supplierinfohooks.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/recordreport.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
namespace F = SupplierField;
namespace P = SupplierPolicyField;

namespace {

// Tests the four printed supplier reports on two levels. The first fixture draws a report from
// SupplierReportInput onto a recording canvas and compares the recorded items, either as a whole
// dump or by looking up the value beside a label. The second drives a real supplier window with a
// scripted peer, fake prompts and a fake desktop, and checks which report the active tab prints,
// exports or mails. Both start from supplierFields(), change single fields through WithField() and
// give the print service a fixed clock, so that the output does not depend on the day of the run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(15, 7));

// A supplier with every field the four reports read.
std::map<int, QByteArray> supplierFields()
{
    // The map is keyed by field number, so a test can replace one field by name. A charge or grade
    // uses two neighbouring fields: PmsCharge "25" with "C" after it prints as "25.00 (C)". Some
    // fields are left out on purpose of the layouts' empty cases, such as a phone for the owner or
    // a charge per job, and adding one changes the expected dumps below.
    return {
        { F::Number, "4711" },
        { F::CompanyName, "Acme Promotions Inc." },
        { F::LineName, "Acme & Sons" },
        { F::Owner, "Ada Owner" },
        { F::Contact, "Carl Contact" },
        { F::MailStreet, "1 Main St" },
        { F::MailCity, "Springfield" },
        { F::MailState, "IL" },
        { F::MailZip, "62701" },
        { F::MailCountry, "US" },
        { F::ShipStreet, "9 Dock Rd" },
        { F::ShipCity, "Toronto" },
        { F::ShipState, "ON" },
        { F::ShipZip, "M5V 1A1" },
        { F::ShipCountry, "Canada" },
        { F::Phone, "217-555-0100" },
        { F::TollFreePhone, "800-555-0100" },
        { F::Fax, "217-555-0199" },
        { F::TollFreeFax, "800-555-0199" },
        { F::CatalogYear, "2026" },
        { F::CatalogYearText, "2026 Catalog" },
        { F::CatalogExpiry, "12/31/2026" },
        { F::CatalogCurrency, "USD" },
        { F::RushService, "S" },
        { F::ProductionTimeLow, "5" },
        { F::ProductionTimeHigh, "10" },
        { F::DirectoryNote, "Closed on Fridays." },
        { F::SalesPolicy, "R" },
        { F::SalesPolicyRemark, "call first" },
        { F::ElectronicArt, "1" },
        { F::ArtContact, "Art Artist" },
        { F::ArtMinDpi, "300" },
        { F::ArtFormats, "EPS, AI, PDF" },
        { F::UnionShop, "Y" },
        { F::PpaiNumber, "123456" },
        { F::Upic, "ACME" },
        { F::PppcNumber, "7788" },
        { F::Email, "Sales@Acme.COM" },
        { F::Web, "WWW.Acme.com" },
        { F::CreditCards, "Visa, MC" },
        { F::ProductQualityGrade, "A" },
        { F::ProductQualityGrade + 1, "5" },
        { F::CompositeGrade, "B" },
        { F::RatingReports, "12" },
        { F::ArtContactEmail, "Art@Acme.com" },
        { F::ArtContactPhone, "217-555-0155" },
        { F::OwnerEmail, "ADA@acme.com" },
        { F::ContactEmail, "carl@acme.com" },
        { F::ContactPhone, "217-555-0111" },
        { F::ContactExtension, "42" },
        { F::SalesManager, "Sam Sales" },
        { F::SalesManagerEmail, "Sam@Acme.com" },
        { F::SalesManagerPhone, "217-555-0122" },
        { F::ServiceManager, "Sue Service" },
        { F::ServiceManagerPhone, "217-555-0133" },
        { F::CreditManager, "Cree Credit" },
        { F::CreditManagerPhone, "217-555-0144" },
        { F::CreditManagerExtension, "7" },
        { F::OpensAt, "8:00 AM" },
        { F::ClosesAt, "5:00 PM" },
        { F::TimeZone, "CST" },
        { F::YearEstablished, "1950" },
        { F::AnnualSales, "$5M" },
        { F::Employees, "40" },
        { F::MyContact, "Mia Mine" },
        { F::MyNote, "Ask for the show discount." },
        { F::MyPrefGroup, "2" },
        { F::MyCatalogOnHand, "2025" },
        { F::MyCustomerNumber, "C-991" },
        { F::GeographicMarket, "USA, Canada" },
        { F::NaftaProficient, "1" },
        { F::MinorityOwned, "1" },
        { F::MyContactPhone, "555-0101" },
        { F::MyContactEmail, "mia@acme.com" },
        { F::SmartCompliant, "1" },
        { F::PmsMatching, "0" },
        { F::ArtPlatforms, "Mac, PC" },
        { F::ArtSoftware, "Illustrator" },
        { F::PmsCharge, "25" },
        { F::PmsCharge + 1, "C" },
        { F::CopyChangeCharge, "20" },
        { F::CopyChangeCharge + 1, "C" },
        { F::ArtChargeHour, "65" },
        { F::ArtChargeHour + 1, "G" },
        { F::ProofCharge, "15" },
        { F::ProofCharge + 1, "C" },
        { F::SpecSampleCharge, "40.5" },
        { F::SpecSampleCharge + 1, "V" },
    };
}

QByteArray policyRecord()
{
    // The number must match the supplier's 4711. Each text differs from the others, so a value
    // printed beside the wrong label shows up in the dumps.
    QByteArrayList f(P::Count);
    f[P::Number] = "4711";
    f[P::ArtInformation] = "Vector art preferred.";
    f[P::CopyChanges] = "$20 per change";
    f[P::Cancellations] = "Before production only";
    f[P::OrderChanges] = "Call customer service";
    f[P::CoOp] = "Not available";
    f[P::LessThanMinimum] = "$50 charge";
    f[P::Proofs] = "Paper proofs free";
    f[P::ImprintMethods] = "Screen print";
    f[P::ImprintColours] = "PMS matched";
    f[P::AdditionalImprints] = "$0.25 each";
    f[P::Overruns] = "5%";
    f[P::Shipping] = "FOB Springfield";
    f[P::Warranties] = "Lifetime";
    f[P::Returns] = "With authorisation";
    f[P::PaymentTerms] = "Net 30";
    f[P::Other] = "None";
    return f.join('\t') + '\t';
}

QStringList indexEntries(int count)
{
    QStringList entries;
    // Both %1 marks are filled by the first arg(), right-aligned to three places, and %2 by the
    // second with leading zeros: n = 7 gives "  7  P007 Page   7". Every entry is unique, which
    // the paging tests rely on when they pick entries out of a page.
    for (int n = 1; n <= count; ++n)
        entries << u"%1  P%2 Page %1"_s.arg(n, 3).arg(n, 3, 10, QChar(u'0'));
    return entries;
}

QStringList textsOf(const report::ReportPage &page)
{
    QStringList texts;
    // The texts come in the order they were recorded, not sorted by position, and ruled lines are
    // skipped. Tests that count back from the end of this list depend on that order.
    for (const report::ReportItem &item : page.items) {
        if (item.kind == report::ItemKind::Text)
            texts << item.text;
    }
    return texts;
}

QStringList textsOf(const report::ReportDocument &doc)
{
    QStringList texts;
    // Pages follow one another without a mark between them; a test that cares about page breaks
    // has to use the overload for a single page.
    for (const report::ReportPage &page : doc.pages)
        texts += textsOf(page);
    return texts;
}

// The page text right of the header's first line ("PAGE 1 OF 2 "); empty when there is none.
QString pageTextOf(const report::ReportPage &page)
{
    // Finds the first text that starts with "PAGE ". The general information report prints none,
    // so an empty result is a valid answer and not an error.
    for (const QString &text : textsOf(page)) {
        if (text.startsWith(u"PAGE "_s))
            return text;
    }
    return {};
}

// One page of a document, dumped as a golden.
QString dumpPage(const report::ReportDocument &doc, int page)
{
    report::ReportDocument one;
    // The page number counts from 1, as in the printed header, while the container counts from 0.
    // The page is copied into a document of its own, so the dump has the same form as that of a
    // one-page report.
    one.pages.push_back(doc.pages.at(page - 1));
    return report::DumpDocument(one);
}

// The value printed right of a label on the label's line: the next text on the same baseline.
QString valueBeside(const report::ReportDocument &doc, const QString &label)
{
    // The first label with this text wins, so labels that occur several times, such as "Email:" or
    // "Phone:", always give their first occurrence. The result is whatever text was recorded
    // directly after the label on the same line.
    for (const report::ReportPage &page : doc.pages) {
        // Written as i + 1 < size because size is unsigned: size - 1 on an empty page would wrap
        // round to a huge number.
        for (size_t i = 0; i + 1 < page.items.size(); ++i) {
            const report::ReportItem &item = page.items[i];
            if (item.kind == report::ItemKind::Text && item.text == label) {
                const report::ReportItem &next = page.items[i + 1];
                // The two items must share a baseline, within a small tolerance for floating-point
                // positions, and the second must lie to the right. With an empty value the next
                // item is usually the label one row down, which fails this test and gives an empty
                // string.
                if (next.kind == report::ItemKind::Text && qAbs(next.y - item.y) < 1e-6
                    && next.x > item.x)
                    return next.text;
                return QString();
            }
        }
    }
    // Kept different from an empty string, so a test can tell a line that was left out from a line
    // printed without a value.
    return u"<no label>"_s;
}

// Draws reports without a window or a connection. The constructor sets up a complete input; a test
// changes the part of it that matters, calls draw() and reads the returned document together with
// aborted and title.
class SupplierReportsTest : public ::testing::Test
{
protected:
    SupplierReportsTest()
    {
        // The golden settings come first, and the two lines after it then set what these reports
        // depend on beyond them. The dumps contain positions, text widths and a footer, so a
        // change in these settings would move nearly every line.
        UseGoldenReportSettings();
        Settings.UseRegularPhoneNums = false;
        Settings.PersonalIDPath.clear();
        print.SetClock([] { return kNow; });
        input.record = SupplierRecord(SupplierRecordText(supplierFields()));
        input.policies = SupplierPolicyRecord(policyRecord());
        input.catalogIndex = indexEntries(3);
        input.personalId = u"ACME1"_s;
    }

    // Runs one report on a page of the given size, US letter by default. The recording is returned
    // as a document, while the abort flag and the title are left in the fixture, so they describe
    // the latest call only.
    report::ReportDocument draw(SupplierReportKind kind, double width = 8.5, double height = 11)
    {
        // Contacts without a phone of their own fall back on the current tab's supplier.
        Sessions[CurSession].SupplierText = input.record.bytes();
        // The lambda refers to input and kind instead of copying them, and the result is read
        // after RecordReport() has returned.
        RecordedReport recorded = RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            DrawSupplierReport(print, canvas, kind, input);
        });
        aborted = recorded.aborted;
        title = recorded.title;
        return recorded.document;
    }

    // Declared first, so it is built before the constructor body changes Settings and is destroyed
    // after all the other members.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
    SupplierReportInput input;
    bool aborted = false;
    QString title;
};

// Compares the whole page, so any moved, added or missing item fails. To change the layout on
// purpose, work out the new positions and edit the dump; the footer is shared by the reports and
// comes from LetterFooterDump().
TEST_F(SupplierReportsTest, SupplierInformationGolden)
{
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 1 "
text 3.23 0.61 w=2.04 "Arial" 9 "Acme Promotions Inc. (TAVO #4711)"
text 3.69 0.76 w=1.12 "Arial" 9 "Supplier Information"
line 0.50 0.90 8.00 0.90 pen=0.75
text 6.13 1.19 w=0.38 "Arial" 8 "TAVO #"
text 6.88 1.19 w=0.25 "Arial" 8 "4711"
text 6.13 1.32 w=0.30 "Arial" 8 "UPIC:"
text 6.88 1.32 w=0.32 "Arial" 8 "ACME"
text 6.13 1.44 w=0.34 "Arial" 8 "PPAI #"
text 6.88 1.44 w=0.37 "Arial" 8 "123456"
text 6.13 1.57 w=0.39 "Arial" 8 "PPPC #"
text 6.88 1.57 w=0.25 "Arial" 8 "7788"
text 0.50 1.19 w=0.83 "Arial" 8 "Company Name:"
text 1.75 1.19 w=1.08 "Arial" 8 "Acme Promotions Inc."
text 0.50 1.32 w=0.57 "Arial" 8 "Line Name:"
text 1.75 1.32 w=0.67 "Arial" 8 "Acme & Sons"
text 0.50 1.44 w=0.61 "Arial" 8 "Personal ID:"
text 1.75 1.44 w=0.38 "Arial" 8 "ACME1"
text 0.50 1.83 w=0.54 "Arial" 8 "Telephone:"
text 1.75 1.83 w=0.69 "Arial" 8 "217-555-0100"
text 4.25 1.83 w=0.63 "Arial" 8 "Toll-Free Tel:"
text 5.50 1.83 w=0.69 "Arial" 8 "800-555-0100"
text 0.50 1.95 w=0.22 "Arial" 8 "Fax:"
text 1.75 1.95 w=0.69 "Arial" 8 "217-555-0199"
text 4.25 1.95 w=0.68 "Arial" 8 "Toll-Free Fax:"
text 5.50 1.95 w=0.69 "Arial" 8 "800-555-0199"
text 0.50 2.21 w=0.34 "Arial" 8 "E-Mail:"
text 1.75 2.21 w=0.88 "Arial" 8 "sales@acme.com"
text 0.50 2.34 w=0.69 "Arial" 8 "Web Address:"
text 1.75 2.34 w=0.78 "Arial" 8 "www.acme.com"
text 0.50 2.59 w=0.67 "Arial" 8 "Mail Address:"
text 1.75 2.59 w=0.47 "Arial" 8 "1 Main St"
text 1.75 2.72 w=1.04 "Arial" 8 "Springfield, IL  62701"
text 0.50 2.97 w=0.68 "Arial" 8 "Ship Address:"
text 1.75 2.97 w=0.52 "Arial" 8 "9 Dock Rd"
text 1.75 3.10 w=1.56 "Arial" 8 "Toronto, ON  M5V 1A1  Canada"
text 0.50 3.35 w=0.63 "Arial" 8 "Sales Policy:"
text 1.75 3.35 w=1.01 "Arial" 8 "Restricted -- call first"
text 4.25 3.35 w=0.86 "Arial" 8 "Year Established:"
text 5.50 3.35 w=0.25 "Arial" 8 "1950"
text 0.50 3.48 w=0.57 "Arial" 8 "Prod. Time:"
text 1.75 3.48 w=0.96 "Arial" 8 "5 - 10 working days"
text 4.25 3.48 w=0.81 "Arial" 8 "Minority-Owned:"
text 5.50 3.48 w=0.18 "Arial" 8 "Yes"
text 0.50 3.61 w=0.69 "Arial" 8 "Rush Service:"
text 1.75 3.61 w=0.73 "Arial" 8 "Selected Items"
text 4.25 3.61 w=0.90 "Arial" 8 "Avg Annual Sales:"
text 5.50 3.61 w=0.22 "Arial" 8 "$5M"
text 0.50 3.74 w=0.61 "Arial" 8 "Union Shop:"
text 1.75 3.74 w=0.18 "Arial" 8 "Yes"
text 4.25 3.74 w=0.91 "Arial" 8 "No. of Employees:"
text 5.50 3.74 w=0.12 "Arial" 8 "40"
text 0.50 3.86 w=0.81 "Arial" 8 "Business Hours:"
text 1.75 3.86 w=1.23 "Arial" 8 "8:00 AM to 5:00 PM CST"
text 0.50 4.12 w=0.65 "Arial" 8 "Credit Cards:"
text 1.75 4.12 w=0.45 "Arial" 8 "Visa, MC"
text 0.50 4.37 w=0.67 "Arial" 8 "Catalog Year:"
text 1.75 4.37 w=0.66 "Arial" 8 "2026 Catalog"
text 4.25 4.37 w=0.63 "Arial" 8 "Cat. Expires:"
text 5.50 4.37 w=0.55 "Arial" 8 "12/31/2026"
text 0.50 4.50 w=0.48 "Arial" 8 "Currency:"
text 1.75 4.50 w=0.23 "Arial" 8 "USD"
text 0.50 4.76 w=0.62 "Arial" 8 "Owner/Pres:"
text 1.75 4.76 w=0.55 "Arial" 8 "Ada Owner"
text 4.25 4.76 w=0.68 "Arial" 8 "Main Contact:"
text 5.50 4.76 w=0.62 "Arial" 8 "Carl Contact"
text 0.50 4.88 w=0.31 "Arial" 8 "Email:"
text 1.75 4.88 w=0.81 "Arial" 8 "ada@acme.com"
text 4.25 4.88 w=0.31 "Arial" 8 "Email:"
text 5.50 4.88 w=0.80 "Arial" 8 "carl@acme.com"
text 0.50 5.01 w=0.35 "Arial" 8 "Phone:"
text 1.75 5.01 w=0.69 "Arial" 8 "800-555-0100"
text 4.25 5.01 w=0.35 "Arial" 8 "Phone:"
text 5.50 5.01 w=0.90 "Arial" 8 "217-555-0111 x42"
text 0.50 5.27 w=0.53 "Arial" 8 "Sales Mgr:"
text 1.75 5.27 w=0.54 "Arial" 8 "Sam Sales"
text 4.25 5.27 w=0.74 "Arial" 8 "Cust Serv Mgr:"
text 5.50 5.27 w=0.60 "Arial" 8 "Sue Service"
text 0.50 5.39 w=0.31 "Arial" 8 "Email:"
text 1.75 5.39 w=0.83 "Arial" 8 "sam@acme.com"
text 4.25 5.39 w=0.31 "Arial" 8 "Email:"
text 0.50 5.52 w=0.35 "Arial" 8 "Phone:"
text 1.75 5.52 w=0.69 "Arial" 8 "217-555-0122"
text 4.25 5.52 w=0.35 "Arial" 8 "Phone:"
text 5.50 5.52 w=0.69 "Arial" 8 "217-555-0133"
text 0.50 5.78 w=0.55 "Arial" 8 "Credit Mgr:"
text 1.75 5.78 w=0.57 "Arial" 8 "Cree Credit"
text 4.25 5.78 w=0.59 "Arial" 8 "Art Contact:"
text 5.50 5.78 w=0.42 "Arial" 8 "Art Artist"
text 0.50 5.90 w=0.31 "Arial" 8 "Email:"
text 4.25 5.90 w=0.31 "Arial" 8 "Email:"
text 5.50 5.90 w=0.75 "Arial" 8 "art@acme.com"
text 0.50 6.03 w=0.35 "Arial" 8 "Phone:"
text 1.75 6.03 w=0.84 "Arial" 8 "217-555-0144 x7"
text 4.25 6.03 w=0.35 "Arial" 8 "Phone:"
text 5.50 6.03 w=0.69 "Arial" 8 "217-555-0155"
text 0.50 6.29 w=0.41 "Arial" 8 "Ratings:"
text 1.75 6.29 w=1.44 "Arial" 8 "Overall(12): B ; Prd Qlty(5): A"
text 0.50 6.54 w=0.26 "Arial" 8 "Note:"
text 1.75 6.54 w=0.92 "Arial" 8 "Closed on Fridays."
text 0.50 6.80 w=0.59 "Arial" 8 "My Contact:"
text 1.75 6.80 w=1.89 "Arial" 8 "Mia Mine (555-0101; mia@acme.com)"
text 4.25 6.80 w=0.53 "Arial" 8 "My Cust #:"
text 5.50 6.80 w=0.30 "Arial" 8 "C-991"
text 0.50 6.92 w=0.44 "Arial" 8 "My Note:"
text 1.75 6.92 w=1.29 "Arial" 8 "Ask for the show discount."
text 0.50 7.05 w=0.57 "Arial" 8 "Pref Group:"
text 1.75 7.05 w=0.06 "Arial" 8 "2"
text 4.25 7.05 w=0.83 "Arial" 8 "Catalog In Hand:"
text 5.50 7.05 w=0.25 "Arial" 8 "2025"
)golden") + LetterFooterDump();
    const report::ReportDocument doc = draw(SupplierReportKind::SupplierInformation);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(title, u"TAVO Zidede Supplier Information"_s);
    EXPECT_EQ(report::DumpDocument(doc), expected);
}

TEST_F(SupplierReportsTest, ArtInformationGolden)
{
    // Label and value pairs start at 0.50, 3.00 and 5.50, each value 1.25 further right. The
    // charge per job is not in the fixture, so its label stands alone at 3.00 2.63. Charge "40.5"
    // with letter V prints as "40.50 (V)". From "Art Info:" on, the values come from the policy
    // record, above it from the supplier record.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 1 "
text 3.23 0.61 w=2.04 "Arial" 9 "Acme Promotions Inc. (TAVO #4711)"
text 3.71 0.76 w=1.08 "Arial" 9 "Artwork Information"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.66 "Arial" 9 "Art Contact:"
text 1.75 1.19 w=0.47 "Arial" 9 "Art Artist"
text 0.50 1.33 w=0.35 "Arial" 9 "Email:"
text 1.75 1.33 w=0.85 "Arial" 9 "art@acme.com"
text 0.50 1.48 w=0.40 "Arial" 9 "Phone:"
text 1.75 1.48 w=0.78 "Arial" 9 "217-555-0155"
text 0.50 1.76 w=0.77 "Arial" 9 "Electronic Art:"
text 1.75 1.76 w=0.25 "Arial" 9 "YES"
text 0.50 1.91 w=0.78 "Arial" 9 "Minimum DPI:"
text 1.75 1.91 w=0.21 "Arial" 9 "300"
text 0.50 2.05 w=1.02 "Arial" 9 "Sm@rt Compliant:"
text 1.75 2.05 w=0.20 "Arial" 9 "Yes"
text 0.50 2.19 w=1.18 "Arial" 9 "PMS Color Matching:"
text 1.75 2.19 w=0.16 "Arial" 9 "No"
text 0.50 2.48 w=0.75 "Arial" 9 "PMS Charge:"
text 1.75 2.48 w=0.52 "Arial" 9 "25.00 (C)"
text 3.00 2.48 w=1.22 "Arial" 9 "Art Charge (per hour):"
text 4.25 2.48 w=0.53 "Arial" 9 "65.00 (G)"
text 5.50 2.48 w=0.33 "Arial" 9 "Proof:"
text 6.75 2.48 w=0.52 "Arial" 9 "15.00 (C)"
text 0.50 2.63 w=1.24 "Arial" 9 "Copy Change Charge:"
text 1.75 2.63 w=0.52 "Arial" 9 "20.00 (C)"
text 3.00 2.63 w=1.14 "Arial" 9 "Art Charge (per job):"
text 5.50 2.63 w=0.78 "Arial" 9 "Spec Sample:"
text 6.75 2.63 w=0.51 "Arial" 9 "40.50 (V)"
text 0.50 2.91 w=0.69 "Arial" 9 "Art Formats:"
text 1.75 2.91 w=0.75 "Arial" 9 "EPS, AI, PDF"
text 0.50 3.20 w=0.56 "Arial" 9 "Platforms:"
text 1.75 3.20 w=0.48 "Arial" 9 "Mac, PC"
text 0.50 3.49 w=0.53 "Arial" 9 "Software:"
text 1.75 3.49 w=0.51 "Arial" 9 "Illustrator"
text 0.50 3.78 w=0.44 "Arial" 9 "Art Info:"
text 1.75 3.78 w=1.11 "Arial" 9 "Vector art preferred."
text 0.50 4.06 w=0.83 "Arial" 9 "Copy Charges:"
text 1.75 4.06 w=0.87 "Arial" 9 "$20 per change"
text 0.50 4.35 w=0.87 "Arial" 9 "Imprint Method:"
text 1.75 4.35 w=0.67 "Arial" 9 "Screen print"
text 0.50 4.64 w=0.81 "Arial" 9 "Imprint Colors:"
text 1.75 4.64 w=0.79 "Arial" 9 "PMS matched"
text 0.50 4.93 w=0.79 "Arial" 9 "Add'l Imprints:"
text 1.75 4.93 w=0.62 "Arial" 9 "$0.25 each"
)golden") + LetterFooterDump();
    const report::ReportDocument doc = draw(SupplierReportKind::ArtInformation);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(title, u"TAVO Zidede Supplier Art Information"_s);
    EXPECT_EQ(report::DumpDocument(doc), expected);
}

TEST_F(SupplierReportsTest, GeneralInformationGolden)
{
    // This report differs from the others in its header: no page text, and the line name "Acme &
    // Sons" instead of the company name. The market line is built from two supplier fields, "USA,
    // Canada" and the NAFTA flag, joined by a semicolon; the other lines come from the policies.
    // The two closing remarks are printed whatever the policies say.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 3.46 0.61 w=1.58 "Arial" 9 "Acme & Sons (TAVO #4711)"
text 3.70 0.76 w=1.10 "Arial" 9 "General Information"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.33 w=0.89 "Arial" 9 "Order Changes:"
text 1.75 1.33 w=1.19 "Arial" 9 "Call customer service"
text 0.50 1.62 w=0.79 "Arial" 9 "Cancellations:"
text 1.75 1.62 w=1.25 "Arial" 9 "Before production only"
text 0.50 1.91 w=1.06 "Arial" 9 "Co-Op/Self-Promo:"
text 1.75 1.91 w=0.72 "Arial" 9 "Not available"
text 0.50 2.19 w=0.78 "Arial" 9 "Proofs/Specs:"
text 1.75 2.19 w=0.97 "Arial" 9 "Paper proofs free"
text 0.50 2.48 w=0.85 "Arial" 9 "Less Than Min:"
text 1.75 2.48 w=0.63 "Arial" 9 "$50 charge"
text 0.50 2.77 w=0.92 "Arial" 9 "Over/Underruns:"
text 1.75 2.77 w=0.18 "Arial" 9 "5%"
text 0.50 3.06 w=0.72 "Arial" 9 "Geo. Market:"
text 1.75 3.06 w=1.78 "Arial" 9 "USA, Canada; NAFTA Proficient"
text 0.50 3.34 w=0.52 "Arial" 9 "Shipping:"
text 1.75 3.34 w=0.88 "Arial" 9 "FOB Springfield"
text 0.50 3.63 w=0.63 "Arial" 9 "Warranties:"
text 1.75 3.63 w=0.44 "Arial" 9 "Lifetime"
text 0.50 3.92 w=0.90 "Arial" 9 "Payment Terms:"
text 1.75 3.92 w=0.37 "Arial" 9 "Net 30"
text 0.50 4.21 w=0.47 "Arial" 9 "Returns:"
text 1.75 4.21 w=1.00 "Arial" 9 "With authorisation"
text 0.50 4.49 w=0.35 "Arial" 9 "Other:"
text 1.75 4.49 w=0.30 "Arial" 9 "None"
text 0.50 5.21 w=3.79 "Arial" 9 "* This may not be a complete list of the supplier's charges & policies."
text 0.50 5.36 w=2.97 "Arial" 9 "* Please verify all charges & policies with the supplier."
)golden") + LetterFooterDump();
    const report::ReportDocument doc = draw(SupplierReportKind::GeneralInformation);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(title, u"TAVO Zidede Supplier General Information"_s);
    EXPECT_EQ(report::DumpDocument(doc), expected);
}

TEST_F(SupplierReportsTest, CatalogIndexGolden)
{
    // The entries are printed just as they are in the input, one a row from 1.76 down, with their
    // leading spaces kept. The block with the number, line name and personal ID stands above them
    // on the first page only, as the second-page dump further down shows.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 1 "
text 3.23 0.61 w=2.04 "Arial" 9 "Acme Promotions Inc. (TAVO #4711)"
text 3.86 0.76 w=0.77 "Arial" 9 "Catalog Index"
line 0.50 0.90 8.00 0.90 pen=0.75
text 6.13 1.19 w=0.43 "Arial" 9 "TAVO#:"
text 7.13 1.19 w=0.28 "Arial" 9 "4711"
text 0.50 1.19 w=0.64 "Arial" 9 "Line Name:"
text 1.50 1.19 w=0.76 "Arial" 9 "Acme & Sons"
text 0.50 1.33 w=0.69 "Arial" 9 "Personal ID:"
text 1.50 1.33 w=0.43 "Arial" 9 "ACME1"
text 0.50 1.76 w=1.00 "Arial" 9 "  1  P001 Page   1"
text 0.50 1.91 w=1.00 "Arial" 9 "  2  P002 Page   2"
text 0.50 2.05 w=1.00 "Arial" 9 "  3  P003 Page   3"
)golden") + LetterFooterDump();
    const report::ReportDocument doc = draw(SupplierReportKind::CatalogIndex);
    EXPECT_FALSE(aborted);
    EXPECT_EQ(title, u"TAVO Zidede Supplier Catalog Index"_s);
    EXPECT_EQ(report::DumpDocument(doc), expected);
}

// 45 entries fill one page; the 46th opens page 2 under the header again, numbered; an empty
// index still prints its page with the name block.
TEST_F(SupplierReportsTest, CatalogIndexPages)
{
    struct Case
    {
        int entries;
        QStringList pageTexts; // the header's page text of each page
        QString lastOnFirstPage; // the last body text of page 1
    };
    // The counts sit on the edges: 45 just fits, 46 is one too many, and 91 = 45 + 45 + 1 needs a
    // third page. So page 2 takes no more than 45 entries either, although its body starts higher
    // up without the name block.
    const Case cases[] = {
        { 0, { u"PAGE 1 OF 1 "_s }, u"ACME1"_s },
        { 45, { u"PAGE 1 OF 1 "_s }, indexEntries(45).last() },
        { 46, { u"PAGE 1 OF 2 "_s, u"PAGE 2 OF 2 "_s }, indexEntries(45).last() },
        { 91, { u"PAGE 1 OF 3 "_s, u"PAGE 2 OF 3 "_s, u"PAGE 3 OF 3 "_s },
          indexEntries(45).last() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries);
        input.catalogIndex = indexEntries(c.entries);
        const report::ReportDocument doc = draw(SupplierReportKind::CatalogIndex);
        // A fatal check, because the loop below uses the page number to index the expected texts
        // and would run past their end if there were extra pages.
        ASSERT_EQ(doc.pages.size(), size_t(c.pageTexts.size()));
        QStringList printed;
        for (size_t n = 0; n < doc.pages.size(); ++n) {
            const QStringList texts = textsOf(doc.pages[n]);
            EXPECT_EQ(pageTextOf(doc.pages[n]), c.pageTexts.at(qsizetype(n)));
            // Every page ends with the footer.
            EXPECT_EQ(texts.last(), u"Acme Promotions (4321)"_s);
            // Only texts that are index entries are collected, in printing order over all pages.
            // Header, name block and footer drop out, since none of them equals an entry.
            for (const QString &text : texts) {
                if (input.catalogIndex.contains(text))
                    printed << text;
            }
            if (n == 0) {
                // The footer makes up the last four texts of a page, so the fifth from the end is
                // the last one of the body. For an empty index that is the personal ID "ACME1"
                // from the name block.
                EXPECT_EQ(texts.at(texts.size() - 5), c.lastOnFirstPage);
            }
        }
        // One comparison covers three mistakes at a page break: an entry lost, printed twice or
        // printed out of order.
        EXPECT_EQ(printed, input.catalogIndex);
    }
}

// Page 2 of a 46-entry index: the header again with its page number, the 46th entry at the top
// of the body, the footer.
TEST_F(SupplierReportsTest, CatalogIndexSecondPageGolden)
{
    // One entry more than a page holds, so page 2 has a single entry. It starts at 1.19, the
    // height at which the name block begins on page 1.
    input.catalogIndex = indexEntries(46);
    const report::ReportDocument doc = draw(SupplierReportKind::CatalogIndex);
    ASSERT_EQ(doc.pages.size(), 2u);
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 2 OF 2 "
text 3.23 0.61 w=2.04 "Arial" 9 "Acme Promotions Inc. (TAVO #4711)"
text 3.86 0.76 w=0.77 "Arial" 9 "Catalog Index"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=1.07 "Arial" 9 " 46  P046 Page  46"
)golden") + LetterFooterDump();
    EXPECT_EQ(dumpPage(doc, 2), expected);
}

// A note that does not fit under the contacts moves with its label to a second page, which is
// headed like the first and numbered; the rest of the report follows it there.
TEST_F(SupplierReportsTest, ALongNoteBreaksThePageUnderARepeatedHeader)
{
    QStringList lines;
    // The 40 lines are joined by carriage returns alone, and each is expected as a separate
    // printed row. On page 2 the first stands at 1.19 and the last at 6.16, so the note is about 5
    // inches high; begun at 6.54, its place on page 1, it would run to about 11.5 on a page of 11.
    for (int n = 1; n <= 40; ++n)
        lines << u"Note line %1"_s.arg(n);
    input.record = SupplierRecord(
        SupplierRecordText(WithField(supplierFields(), F::DirectoryNote, lines.join(u'\r').toLatin1())));
    const report::ReportDocument doc = draw(SupplierReportKind::SupplierInformation);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(pageTextOf(doc.pages[0]), u"PAGE 1 OF 2 "_s);
    const QStringList first = textsOf(doc.pages[0]);
    // Counting back from the end: four footer texts, then the value of the ratings line, then its
    // label as the sixth. If the footer gets another text, this offset changes with it.
    EXPECT_EQ(first.at(first.size() - 6), u"Ratings:"_s); // the last line before the note
    EXPECT_FALSE(first.contains(u"Note:"_s));
    // The label moves along with the first line of the note and both stand at the top of the body.
    // The personal fields follow after a blank row, 6.16 to 6.41, in the same columns as on a
    // one-page report.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 2 OF 2 "
text 3.23 0.61 w=2.04 "Arial" 9 "Acme Promotions Inc. (TAVO #4711)"
text 3.69 0.76 w=1.12 "Arial" 9 "Supplier Information"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.26 "Arial" 8 "Note:"
text 1.75 1.19 w=0.53 "Arial" 8 "Note line 1"
text 1.75 1.32 w=0.53 "Arial" 8 "Note line 2"
text 1.75 1.44 w=0.53 "Arial" 8 "Note line 3"
text 1.75 1.57 w=0.53 "Arial" 8 "Note line 4"
text 1.75 1.70 w=0.53 "Arial" 8 "Note line 5"
text 1.75 1.83 w=0.53 "Arial" 8 "Note line 6"
text 1.75 1.95 w=0.53 "Arial" 8 "Note line 7"
text 1.75 2.08 w=0.53 "Arial" 8 "Note line 8"
text 1.75 2.21 w=0.53 "Arial" 8 "Note line 9"
text 1.75 2.34 w=0.59 "Arial" 8 "Note line 10"
text 1.75 2.46 w=0.59 "Arial" 8 "Note line 11"
text 1.75 2.59 w=0.59 "Arial" 8 "Note line 12"
text 1.75 2.72 w=0.59 "Arial" 8 "Note line 13"
text 1.75 2.84 w=0.59 "Arial" 8 "Note line 14"
text 1.75 2.97 w=0.59 "Arial" 8 "Note line 15"
text 1.75 3.10 w=0.59 "Arial" 8 "Note line 16"
text 1.75 3.23 w=0.59 "Arial" 8 "Note line 17"
text 1.75 3.35 w=0.59 "Arial" 8 "Note line 18"
text 1.75 3.48 w=0.59 "Arial" 8 "Note line 19"
text 1.75 3.61 w=0.59 "Arial" 8 "Note line 20"
text 1.75 3.74 w=0.59 "Arial" 8 "Note line 21"
text 1.75 3.86 w=0.59 "Arial" 8 "Note line 22"
text 1.75 3.99 w=0.59 "Arial" 8 "Note line 23"
text 1.75 4.12 w=0.59 "Arial" 8 "Note line 24"
text 1.75 4.25 w=0.59 "Arial" 8 "Note line 25"
text 1.75 4.37 w=0.59 "Arial" 8 "Note line 26"
text 1.75 4.50 w=0.59 "Arial" 8 "Note line 27"
text 1.75 4.63 w=0.59 "Arial" 8 "Note line 28"
text 1.75 4.76 w=0.59 "Arial" 8 "Note line 29"
text 1.75 4.88 w=0.59 "Arial" 8 "Note line 30"
text 1.75 5.01 w=0.59 "Arial" 8 "Note line 31"
text 1.75 5.14 w=0.59 "Arial" 8 "Note line 32"
text 1.75 5.27 w=0.59 "Arial" 8 "Note line 33"
text 1.75 5.39 w=0.59 "Arial" 8 "Note line 34"
text 1.75 5.52 w=0.59 "Arial" 8 "Note line 35"
text 1.75 5.65 w=0.59 "Arial" 8 "Note line 36"
text 1.75 5.78 w=0.59 "Arial" 8 "Note line 37"
text 1.75 5.90 w=0.59 "Arial" 8 "Note line 38"
text 1.75 6.03 w=0.59 "Arial" 8 "Note line 39"
text 1.75 6.16 w=0.59 "Arial" 8 "Note line 40"
text 0.50 6.41 w=0.59 "Arial" 8 "My Contact:"
text 1.75 6.41 w=1.89 "Arial" 8 "Mia Mine (555-0101; mia@acme.com)"
text 4.25 6.41 w=0.53 "Arial" 8 "My Cust #:"
text 5.50 6.41 w=0.30 "Arial" 8 "C-991"
text 0.50 6.54 w=0.44 "Arial" 8 "My Note:"
text 1.75 6.54 w=1.29 "Arial" 8 "Ask for the show discount."
text 0.50 6.67 w=0.57 "Arial" 8 "Pref Group:"
text 1.75 6.67 w=0.06 "Arial" 8 "2"
text 4.25 6.67 w=0.83 "Arial" 8 "Catalog In Hand:"
text 5.50 6.67 w=0.25 "Arial" 8 "2025"
)golden") + LetterFooterDump();
    EXPECT_EQ(dumpPage(doc, 2), expected);
}

// A note longer than a page starts where it stands and goes on over the next pages, each
// headed and footed; no line is lost.
TEST_F(SupplierReportsTest, ANoteLongerThanAPageGoesOnUnderEachHeader)
{
    QStringList lines;
    // 120 rows of about 0.13 inch need over 15 inches, more than any single page offers. Moving
    // the note to a fresh page, as with 40 lines, would not make it fit, so it is split instead.
    for (int n = 1; n <= 120; ++n)
        lines << u"Note line %1"_s.arg(n);
    input.record = SupplierRecord(
        SupplierRecordText(WithField(supplierFields(), F::DirectoryNote, lines.join(u'\r').toLatin1())));
    const report::ReportDocument doc = draw(SupplierReportKind::SupplierInformation);
    ASSERT_EQ(doc.pages.size(), 3u);
    QStringList printed;
    for (size_t n = 0; n < doc.pages.size(); ++n) {
        const QStringList texts = textsOf(doc.pages[n]);
        // Each page states the total of 3, so the number of pages has to be known when the header
        // of page 1 is printed or filled in.
        EXPECT_EQ(pageTextOf(doc.pages[n]), u"PAGE %1 OF 3 "_s.arg(n + 1));
        EXPECT_EQ(texts.at(1), u"Acme Promotions Inc. (TAVO #4711)"_s);
        EXPECT_EQ(texts.at(2), u"Supplier Information"_s);
        EXPECT_EQ(texts.last(), u"Acme Promotions (4321)"_s);
        for (const QString &text : texts) {
            if (text.startsWith(u"Note line "_s))
                printed << text;
        }
    }
    // Compares the rows of all pages with the input in order, so a row dropped or repeated at
    // either page break fails the test.
    EXPECT_EQ(printed, lines);
    // The note starts on the first page, right of its label.
    EXPECT_EQ(valueBeside(doc, u"Note:"_s), u"Note line 1"_s);
    // What comes after the note is still printed, below its last row.
    EXPECT_EQ(valueBeside(doc, u"Pref Group:"_s), u"2"_s);
}

// The values the layouts choose by field, each beside its label ("<no label>": the line is
// left out).
TEST_F(SupplierReportsTest, ValuesChosenByField)
{
    // Each row changes one field of the full supplier and names the label to look at. The name is
    // used for the trace only, so that a failure tells which row it came from.
    struct Case
    {
        const char *name;
        SupplierReportKind kind;
        int field;
        QByteArray value;
        QString label;
        QString expected;
    };
    using K = SupplierReportKind;
    // Several rows show which field decides. A sales policy letter other than those known reads as
    // "Open". An empty opening time drops the hours line although the closing time is still set.
    // The no-products flag wins over a valid catalog year, and year 1994 counts as no catalog, the
    // same limit that HasCurrentCatalog() has. A DPI of 0 leaves its line out, while an electronic
    // art value of 0 prints "MAYBE".
    const Case cases[] = {
        { "no ship address", K::SupplierInformation, F::ShipStreet, "", u"Ship Address:"_s,
          u"Same"_s },
        { "ship address", K::SupplierInformation, F::ShipStreet, "9 Dock Rd", u"Ship Address:"_s,
          u"9 Dock Rd"_s },
        { "franchised", K::SupplierInformation, F::SalesPolicy, "F", u"Sales Policy:"_s,
          u"Franchised -- call first"_s },
        { "open", K::SupplierInformation, F::SalesPolicy, "x", u"Sales Policy:"_s,
          u"Open -- call first"_s },
        { "no remark", K::SupplierInformation, F::SalesPolicyRemark, "", u"Sales Policy:"_s,
          u"Restricted"_s },
        { "rush yes", K::SupplierInformation, F::RushService, "Y", u"Rush Service:"_s, u"Yes"_s },
        { "rush none", K::SupplierInformation, F::RushService, "", u"Rush Service:"_s, u"No"_s },
        { "no union", K::SupplierInformation, F::UnionShop, "N", u"Union Shop:"_s, u"No"_s },
        { "no hours", K::SupplierInformation, F::OpensAt, "", u"Business Hours:"_s,
          u"<no label>"_s },
        { "no products", K::SupplierInformation, F::NoProducts, "1", u"Catalog Year:"_s,
          u"Supplier does not have products"_s },
        { "old catalog", K::SupplierInformation, F::CatalogYear, "1994", u"Catalog Year:"_s,
          u"Not Yet Available"_s },
        { "my contact phone only", K::SupplierInformation, F::MyContactEmail, "",
          u"My Contact:"_s, u"Mia Mine (555-0101)"_s },
        { "my contact email only", K::SupplierInformation, F::MyContactPhone, "",
          u"My Contact:"_s, u"Mia Mine (mia@acme.com)"_s },
        { "art no", K::ArtInformation, F::ElectronicArt, "-1", u"Electronic Art:"_s, u"NO"_s },
        { "art not stated", K::ArtInformation, F::ElectronicArt, "0", u"Electronic Art:"_s,
          u"MAYBE"_s },
        { "no dpi", K::ArtInformation, F::ArtMinDpi, "0", u"Minimum DPI:"_s, u"<no label>"_s },
        { "worldwide", K::GeneralInformation, F::GeographicMarket, "", u"Geo. Market:"_s,
          u"Worldwide; NAFTA Proficient"_s },
        { "not nafta", K::GeneralInformation, F::NaftaProficient, "0", u"Geo. Market:"_s,
          u"USA, Canada"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from supplierFields() in every pass, so the change made for one row does
        // not reach the next.
        input.record = SupplierRecord(SupplierRecordText(WithField(supplierFields(), c.field, c.value)));
        EXPECT_EQ(valueBeside(draw(c.kind), c.label), c.expected);
    }
    // Without a ship address no city line follows "Same".
    input.record = SupplierRecord(SupplierRecordText(WithField(supplierFields(), F::ShipStreet, "")));
    // The fixture still has the ship city, state and zip here; the empty street alone decides that
    // the address is "Same" and that the rest is not printed.
    EXPECT_FALSE(textsOf(draw(SupplierReportKind::SupplierInformation))
                     .contains(u"Toronto, ON  M5V 1A1  Canada"_s));
}

// A left value too long for its column is cut before the right column's label instead of
// printing over it.
TEST_F(SupplierReportsTest, LongLeftValuesStopBeforeTheRightColumn)
{
    // Long enough to pass the right column: the value starts at 1.75 and the next label stands at
    // 4.25, which leaves 2.5 inches at 8 point.
    const QByteArray remark = "Sells only to distributors with $25,000 or more a year in "
                              "orders, verified by the credit department every spring";
    input.record
        = SupplierRecord(SupplierRecordText(WithField(supplierFields(), F::SalesPolicyRemark, remark)));
    const report::ReportDocument doc = draw(SupplierReportKind::SupplierInformation);
    const QString value = valueBeside(doc, u"Sales Policy:"_s);
    EXPECT_TRUE(value.startsWith(u"Restricted -- Sells only"_s)) << value.toStdString();
    EXPECT_TRUE(value.endsWith(u"..."_s)) << value.toStdString();
    double valueEnd = 0, rightLabel = 0;
    for (const report::ReportItem &item : doc.pages.at(0).items) {
        if (item.kind != report::ItemKind::Text)
            continue;
        // The right edge is the item's start plus its recorded width, and the label's start is
        // what it is compared with. Both are taken from the first page, where the sales policy
        // line is printed.
        if (item.text == value)
            valueEnd = item.x + item.width;
        if (item.text == u"Year Established:"_s)
            rightLabel = item.x;
    }
    // Shows that the label was found at all. If it were missing, the 0 it started with would make
    // the comparison below meaningless.
    ASSERT_GT(rightLabel, 0);
    EXPECT_LT(valueEnd, rightLabel);
}

// Without policies for the supplier the general information prints its labels with empty
// values; the market, from the supplier record, is still there. The artwork report likewise.
TEST_F(SupplierReportsTest, NoPoliciesPrintEmptyLines)
{
    // A default record is what the report gets when the policies were not fetched. It belongs to
    // no supplier, and each of its texts reads as empty.
    input.policies = SupplierPolicyRecord();
    const report::ReportDocument general = draw(SupplierReportKind::GeneralInformation);
    EXPECT_FALSE(aborted);
    for (const QString &label :
         { u"Order Changes:"_s, u"Cancellations:"_s, u"Co-Op/Self-Promo:"_s, u"Proofs/Specs:"_s,
           u"Less Than Min:"_s, u"Over/Underruns:"_s, u"Shipping:"_s, u"Warranties:"_s,
           u"Payment Terms:"_s, u"Returns:"_s, u"Other:"_s }) {
        SCOPED_TRACE(label.toStdString());
        // valueBeside() gives an empty string only when the label itself was printed, so this
        // proves that the lines are kept and not left out, which would give "<no label>".
        EXPECT_EQ(valueBeside(general, label), QString());
    }
    EXPECT_EQ(valueBeside(general, u"Geo. Market:"_s), u"USA, Canada; NAFTA Proficient"_s);
    EXPECT_TRUE(textsOf(general).contains(
        u"* Please verify all charges & policies with the supplier."_s));

    const report::ReportDocument art = draw(SupplierReportKind::ArtInformation);
    for (const QString &label : { u"Art Info:"_s, u"Copy Charges:"_s, u"Imprint Method:"_s,
                                  u"Imprint Colors:"_s, u"Add'l Imprints:"_s })
        EXPECT_EQ(valueBeside(art, label), QString()) << label.toStdString();
    // The art formats come from the supplier record and are not touched by the missing policies.
    EXPECT_EQ(valueBeside(art, u"Art Formats:"_s), u"EPS, AI, PDF"_s);
}

// Each report needs 7.5 by 10 inches: a smaller page aborts it after the service's message,
// with nothing drawn.
TEST_F(SupplierReportsTest, APageSmallerThanTheReportAbortsIt)
{
    using K = SupplierReportKind;
    for (const K kind : { K::SupplierInformation, K::ArtInformation, K::CatalogIndex,
                          K::GeneralInformation }) {
        // Each size breaks just one limit, 9.9 below the height of 10 and 7.4 below the width of
        // 7.5, so both are shown to count on their own for every report.
        for (const auto &[width, height] : { std::pair { 8.5, 9.9 }, std::pair { 7.4, 11.0 } }) {
            SCOPED_TRACE(int(kind));
            // The fake keeps every box it has shown. Without this the count of 1 below would fail
            // from the second pass on.
            prompts.shown.clear();
            const report::ReportDocument doc = draw(kind, width, height);
            EXPECT_TRUE(aborted);
            EXPECT_TRUE(textsOf(doc).isEmpty());
            ASSERT_EQ(prompts.shown.size(), 1);
            EXPECT_EQ(prompts.shown[0].caption, u"Invalid Page Size"_s);
        }
    }
    // A page of exactly the minimum is enough.
    prompts.shown.clear();
    // 7.5 by 10 passes, so the limits themselves are allowed and a comparison must not refuse
    // equal sizes.
    draw(K::SupplierInformation, 7.5, 10);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Which report the active tab prints, and its names.
TEST(SupplierReportNames, ActiveTabChoosesTheReport)
{
    struct Case
    {
        SupplierInfoTab tab;
        SupplierReportKind kind;
        SupplierReportNames names;
    };
    // The five names are, in order, the title, subtitle, attachment, subject and exportName. They
    // look alike but are not interchangeable: for the general information the subject is "Supplier
    // General Information" while the export name lacks "Supplier". The Other row stands for the
    // tabs that have no report of their own.
    const Case cases[] = {
        { SupplierInfoTab::CatalogIndex, SupplierReportKind::CatalogIndex,
          { u"TAVO Zidede Supplier Catalog Index"_s, u"Catalog Index"_s, u"catindex"_s,
            u"Catalog Index"_s, u"Catalog Index"_s } },
        { SupplierInfoTab::GeneralInfo, SupplierReportKind::GeneralInformation,
          { u"TAVO Zidede Supplier General Information"_s, u"General Information"_s,
            u"geninfo"_s, u"Supplier General Information"_s, u"General Information"_s } },
        { SupplierInfoTab::Artwork, SupplierReportKind::ArtInformation,
          { u"TAVO Zidede Supplier Art Information"_s, u"Artwork Information"_s, u"artinfo"_s,
            u"Artwork Information"_s, u"Art Information"_s } },
        { SupplierInfoTab::Other, SupplierReportKind::SupplierInformation,
          { u"TAVO Zidede Supplier Information"_s, u"Supplier Information"_s, u"suppinfo"_s,
            u"Supplier Information"_s, u"Supplier Information"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names.attachment.toStdString());
        // Fatal, because comparing the names of a wrongly chosen report would only add misleading
        // failures.
        ASSERT_EQ(SupplierReportForTab(c.tab), c.kind);
        const SupplierReportNames &names = SupplierReportNamesOf(c.kind);
        EXPECT_EQ(names.title, c.names.title);
        EXPECT_EQ(names.subtitle, c.names.subtitle);
        EXPECT_EQ(names.attachment, c.names.attachment);
        EXPECT_EQ(names.subject, c.names.subject);
        EXPECT_EQ(names.exportName, c.names.exportName);
    }
}

// The window prints, mails and exports the report of its active tab through dmPrint.
class SuppInfReportsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the client's state exists for as
        // long as the window does.
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Settings.FontName = QStringLiteral("Arial");
        Settings.LeftMargin = Settings.RightMargin = 0.5;
        Settings.TopMargin = Settings.BottomMargin = 0.5;
        Settings.Header.clear();
        Settings.HeaderLogo = false;
        Settings.PersonalIDPath.clear();
        // The save dialog is expected to open on this filter, and exportText() reads the resulting
        // file as plain text. A different number here would break the content checks.
        Settings.DefaultExportFilter = 5;
        // Files written for mails go to the test's own temporary folder, which is removed with the
        // fixture. The stale-file test depends on this being the same folder.
        SessionTempDir = folder.path();
        print.SetClock([] { return kNow; });
        // The window prints through the global pointer, so it has to point to the fixture's
        // service, with its fixed clock, before any report is run.
        dmPrint = &print;
        OpenSupplierInfoSession(&tabs);
        window = std::make_unique<TfrmSuppInf>(1);
        // The record is stored in session 1, the one the window was created for, before
        // ShowSupplier() runs.
        Sessions[1].SupplierText = SupplierRecordText(supplierFields());
        window->ShowSupplier(nullptr, 0, true, false);
    }
    void TearDown() override
    {
        // The window goes first, while the tab strip and the print service it works with still
        // exist. Next the session code lets go of the tab strip, a member that is about to be
        // destroyed, and the neighbour services are set back to empty ones.
        window.reset();
        SetSessionTabStrip(nullptr);
        neighbourServices() = NeighbourServices {};
        LoggedInPeerTest::TearDown();
    }
    // Makes the tab the active one without loading what it shows.
    void activate(QWidget *tab)
    {
        // The blocker holds back the tab control's change signal, so the window's reaction to a
        // tab change, which may ask the server, does not run. It ends with the method, and later
        // changes made directly signal again.
        const QSignalBlocker block(window->PageControl1);
        window->PageControl1->setCurrentWidget(tab);
    }
    // Exports the active tab's report as text and returns the file's text.
    QString exportText(const QString &name)
    {
        const QString path = folder.filePath(name);
        // The answer for the save dialog must be queued before the click, because the call runs
        // the export to its end and returns the result.
        prompts.fileNames.enqueue(path);
        const ReportRunResult result = window->ExportRptClick();
        EXPECT_TRUE(result.done()) << result.error.toStdString();
        QFile file(path);
        // An ASSERT cannot be used in a method that returns a value, so a missing file gives an
        // empty text, which then fails the caller's checks for expected content.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    // Members are destroyed in reverse order, so the window, declared last, goes before the tab
    // strip, the print service and the folder even if TearDown() did not reset it.
    QTemporaryDir folder;
    FakeDesktopShell shell;
    TdmPrint print;
    FakeTabStrip tabs;
    std::unique_ptr<TfrmSuppInf> window;
};

TEST_F(SuppInfReportsTest, TheActiveTabPicksTheReportAndItsNames)
{
    struct Case
    {
        QWidget *tab;
        SupplierReportKind kind;
    };
    // The basic, contact and personal tabs have no report of their own and share the supplier
    // information. The index tab comes last, so it is still active for the print checks after the
    // loop.
    const Case cases[] = {
        { window->tabs()->BasicTab, SupplierReportKind::SupplierInformation },
        { window->tabs()->ContactTab, SupplierReportKind::SupplierInformation },
        { window->tabs()->PersTab, SupplierReportKind::SupplierInformation },
        { window->tabs()->GenInfoTab, SupplierReportKind::GeneralInformation },
        { window->tabs()->ArtTab, SupplierReportKind::ArtInformation },
        { window->tabs()->CatIndexTab, SupplierReportKind::CatalogIndex },
    };
    for (const Case &c : cases) {
        const SupplierReportNames &names = SupplierReportNamesOf(c.kind);
        SCOPED_TRACE(names.attachment.toStdString());
        // No replies are scripted and no connection is made in this test, so tabs must be changed
        // without letting them load.
        activate(c.tab);

        // Cleared in every pass, so that the first box and the filter list below belong to this
        // tab's export and not to an earlier one.
        prompts.shown.clear();
        prompts.saveFilterIndexes.clear();
        const QString text = exportText(names.attachment + u".txt"_s);
        ASSERT_FALSE(prompts.shown.isEmpty());
        EXPECT_EQ(prompts.shown[0].caption, u"Export "_s + names.exportName);
        // The dialog was offered once and with the filter from Settings.DefaultExportFilter, which
        // SetUp() set to 5.
        EXPECT_EQ(prompts.saveFilterIndexes, QList<int> { 5 });
        EXPECT_TRUE(text.contains(names.subtitle)) << text.toStdString();

        // Cleared before sending, so the single mail counted next is the one from this tab.
        shell.mails.clear();
        // The number chooses the attachment's format: 1 gives a .doc here, and the last test of
        // the class shows 0 giving a PDF and 2 giving JPEG pictures.
        EXPECT_TRUE(window->SendRptClick(1).done());
        ASSERT_EQ(shell.mails.size(), 1);
        EXPECT_EQ(shell.mails[0].subject, names.subject);
        EXPECT_TRUE(shell.mails[0].recipient.isEmpty());
        ASSERT_EQ(shell.mails[0].attachments.size(), 1);
        EXPECT_EQ(QFileInfo(shell.mails[0].attachments[0]).fileName(),
                  names.attachment + u".doc"_s);
    }
    // Print goes through the print dialog: cancelled there, nothing is printed.
    EXPECT_EQ(window->PrintRptClick().status, ReportRunResult::Status::Cancelled);
    EXPECT_EQ(prompts.shown.last().kind, u"print"_s);
    const QString printed = folder.filePath(u"printed.pdf"_s);
    // With an answer queued, the output goes to a file instead of a printer, so its size can serve
    // as proof that something was printed.
    prompts.printAnswers.enqueue({ .outputFile = printed });
    EXPECT_TRUE(window->PrintRptClick().done());
    EXPECT_GT(QFileInfo(printed).size(), 0);
    // Covers the whole test: neither the exports, the mails nor the printing opened a file on the
    // desktop.
    EXPECT_TRUE(shell.files.isEmpty());
}

// Contacts without a phone of their own show the window's supplier's number, also while
// another tab is the current one.
TEST_F(SuppInfReportsTest, ContactPhonesFallBackOnTheWindowsOwnSupplier)
{
    Sessions[2].SupplierText
        = SupplierRecordText(WithField(supplierFields(), F::TollFreePhone, "888-000-0000"));
    // The window belongs to session 1, but session 2 is now current and has a different toll-free
    // number. A report that looked up the current session would print 888-000-0000 for the owner,
    // who has no phone in the fixture.
    CurSession = 2;
    activate(window->tabs()->BasicTab);
    const QString text = exportText(u"supplier.txt"_s);
    EXPECT_TRUE(text.contains(u"800-555-0100"_s));
    // This is the telling check, since 800-555-0100 also appears on the toll-free line. The 888
    // number exists in session 2 alone, so finding it would mean that the wrong session was read.
    EXPECT_FALSE(text.contains(u"888-000-0000"_s)) << text.toStdString();
    // The export must leave the user's current tab as it was, whatever it does to find the right
    // supplier.
    EXPECT_EQ(CurSession, 2);
}

// The catalog index report lists what the tab lists; the general information prints the
// policies the window fetched for this supplier.
TEST_F(SuppInfReportsTest, ReportsPrintWhatTheTabsLoaded)
{
    QByteArrayList policy(P::Count);
    policy[P::Number] = "4711";
    policy[P::Shipping] = "FOB Springfield";
    peer.expectRequest(Command::CatalogIndex, Int32Bytes(4711))
        .sendReply(WireFrame::textPayload("  1  P001 Pens\t  2  P002 Caf\xe9 mugs\t"));
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(4711))
        .sendReply(policy.join('\t') + '\t');
    connectToPeer();

    // Set directly and not through activate(), because here the change signal is wanted: it makes
    // the window fetch the tab's content before the export.
    window->PageControl1->setCurrentWidget(window->tabs()->CatIndexTab);
    const QString index = exportText(u"index.txt"_s);
    EXPECT_TRUE(index.contains(u"1  P001 Pens"_s)) << index.toStdString();
    EXPECT_TRUE(index.contains(u"2  P002 Caf\u00e9 mugs"_s)) << index.toStdString();

    // The same again for the policies; the export that follows has only the fetched record to take
    // "FOB Springfield" from.
    window->PageControl1->setCurrentWidget(window->tabs()->GenInfoTab);
    EXPECT_TRUE(exportText(u"general.txt"_s).contains(u"FOB Springfield"_s));
    // Both scripted requests were used up, so the tabs really asked and the texts did not come
    // from elsewhere.
    expectPeerDone();
}

// Policies fetched for one supplier are never printed for another: when the window shows
// supplier 12 and its policies could not be fetched, the lines print empty.
TEST_F(SuppInfReportsTest, AnotherSuppliersPoliciesAreNotPrinted)
{
    QByteArrayList policy(P::Count);
    policy[P::Number] = "4711";
    policy[P::Shipping] = "FOB Springfield";
    // Only two requests are scripted: the policies of 4711 and the record of 12. There is no reply
    // for the policies of 12, so the test has to avoid opening that tab normally once the supplier
    // has changed.
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(4711))
        .sendReply(policy.join('\t') + '\t');
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(12))
        .sendReply(SupplierRecordText(WithField(supplierFields(), F::Number, "12")));
    connectToPeer();
    // Opened with its signal, so the window fetches and keeps the policies of 4711. They are the
    // leftovers that must not be printed later.
    window->PageControl1->setCurrentWidget(window->tabs()->GenInfoTab);
    // Leaves the policies tab before the supplier changes, so that loading 12 needs its record
    // alone.
    activate(window->tabs()->BasicTab);
    ASSERT_TRUE(window->LoadSupplier(12, true));
    expectPeerDone();

    activate(window->tabs()->GenInfoTab); // its policies not fetched
    const QString text = exportText(u"general.txt"_s);
    // The header shows that the report is about the new supplier; without this check, the missing
    // shipping text could also come from an empty report.
    EXPECT_TRUE(text.contains(u"(TAVO #12)"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"FOB Springfield"_s)) << text.toStdString();
}

// The window hands the desktop nothing of its own: a failed export reports failure and opens
// nothing, and a mail attaches only what this run wrote, never an older file of that name.
TEST_F(SuppInfReportsTest, OnlyFilesThisRunWroteLeaveTheWindow)
{
    // A plain file takes the place of a folder, so a report path below it cannot be created. This
    // fails in the same way whatever rights the user running the test has.
    QFile blocker(folder.filePath(u"notafolder"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.fileNames.enqueue(folder.filePath(u"notafolder/report.pdf"_s));
    const ReportRunResult failed = window->ExportRptClick();
    EXPECT_EQ(failed.status, ReportRunResult::Status::Failed);
    // A failed run lists no files, so a caller that opens or mails what is listed has nothing to
    // act on.
    EXPECT_TRUE(failed.files.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"notafolder/report.pdf"_s)));
    EXPECT_TRUE(shell.files.isEmpty());
    EXPECT_TRUE(shell.mails.isEmpty());

    // The file has the name the report would get as a PDF attachment and lies in the session's
    // temporary folder, so it is in the way of the mail below.
    QFile stale(folder.filePath(u"suppinfo.pdf"_s));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an older report");
    stale.close();
    // Format 0 is the PDF. Sending has to work although a file of that name exists already.
    EXPECT_TRUE(window->SendRptClick(0).done());
    ASSERT_EQ(shell.mails.size(), 1);
    ASSERT_EQ(shell.mails[0].attachments.size(), 1);
    QFile attached(shell.mails[0].attachments[0]);
    ASSERT_TRUE(attached.open(QIODevice::ReadOnly));
    // Checks the content and not the name, since the run may overwrite the old file or choose
    // another name. "%PDF" is how a PDF file starts; the stale file starts with "an older report".
    EXPECT_TRUE(attached.readAll().startsWith("%PDF"));
    EXPECT_TRUE(shell.files.isEmpty());

    // JPEG: one picture a page, named after the report.
    shell.mails.clear();
    EXPECT_TRUE(window->SendRptClick(2).done());
    ASSERT_EQ(shell.mails.size(), 1);
    ASSERT_EQ(shell.mails[0].attachments.size(), 1);
    // Pictures get the page number added to the report's name, so this one-page report gives a
    // single attachment ending in _pg1.
    EXPECT_EQ(QFileInfo(shell.mails[0].attachments[0]).fileName(), u"suppinfo_pg1.jpg"_s);
}

} // namespace
