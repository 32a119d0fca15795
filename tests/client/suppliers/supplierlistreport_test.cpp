// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierlistreport.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/suppliers/frmsupprptoptions.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/recordreport.h"
#include "tests/support/fakedesktopshell.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Covers the supplier list with personal information, from its single lines of text to the
// finished PDF. The first fixture draws supplier records straight onto a recording canvas and
// compares the recorded items with golden text, page breaks included. The second drives the
// options dialog against a scripted peer: the ticked boxes become a request, the reply becomes a
// report, and the file goes to a fake desktop shell. In that part the peer's script is written
// before the connection is made. Both use this fixed time as the printer's clock, because the
// footer prints the date.
const QDateTime kNow(QDate(2024, 3, 5), QTime(15, 7));

// The full record: every optional line of the report has something to print. It has a regular and
// an 800 phone number, so the golden page shows which of them wins, and a country of "US", which
// the address line leaves out.
SupplierReportRecord acme()
{
    return { "Acme Pen Co.", 1001, "1 Main St", "Chicago", "IL", "60661", "US", "312-555-0100",
             "800-555-0100", "312-555-0199", "", "sales@acme.example", "Sam Rivera",
             "(312) 555-0150", "sam@acme.example", "C-10442", 2, 2025,
             "Good for rush mug orders." };
}

// The sparse record: no fax, email, representative name, group, catalog year or note, but a second
// representative detail without a first. It shows which labels stay when their value is missing
// and which lines vanish.
SupplierReportRecord maple()
{
    return { "Maple Leaf Bags", 1003, "9 Dock Rd", "Toronto", "ON", "M5V 1A1", "CANADA",
             "416-555-0100", "", "", "", "", "", "", "ML desk", "ML-0087", 0, 0, "" };
}

void reportSettings()
{
    // Comes first so that the values set below it stand, whatever the shared golden settings hold.
    UseGoldenReportSettings();
    Settings.ShowPageNum = false;
    Settings.ShowCoName = false;
    Settings.UseRegularPhoneNums = false;
    // The label at index 1 belongs to group 2, the group of acme(), and yields "Group 2 -
    // Preferred" on the page.
    Settings.PrefGroupLabel
        = { QString(), QStringLiteral("Preferred"), QString(), QString(), QString() };
}

class SupplierPersonalInfoReportTest : public ::testing::Test
{
protected:
    SupplierPersonalInfoReportTest()
    {
        reportSettings();
        print.SetClock([] { return kNow; });
    }

    // Default fields print every line, and the default size is portrait Letter in inches. The
    // recorder supplies the canvas and runs the drawing inside the callback, so the same code
    // serves whole pages and sizes that are too small.
    RecordedReport draw(const QList<SupplierReportRecord> &suppliers,
                        const SupplierListFields &fields = {}, double width = 8.5,
                        double height = 11)
    {
        return RecordReport(width, height, [&](report::ReportCanvas &canvas) {
            DrawSupplierPersonalInfoReport(print, canvas, suppliers, fields);
        });
    }

    // Members are built in this order before the constructor body runs, so the guard exists before
    // reportSettings changes the global Settings, and it is the last of the three to be destroyed.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
};

QStringList textsOf(const report::ReportPage &page)
{
    QStringList texts;
    for (const report::ReportItem &item : page.items) {
        if (item.kind == report::ItemKind::Text)
            texts << item.text;
    }
    return texts;
}

TEST_F(SupplierPersonalInfoReportTest, LineTexts)
{
    // One copy loses its details step by step: two are joined by a semicolon within the brackets,
    // a single one stands alone there, and with none the brackets go too.
    SupplierReportRecord s = acme();
    EXPECT_EQ(RepresentativeText(s), u"Sam Rivera ((312) 555-0150; sam@acme.example)"_s);
    s.repDetail1.clear();
    EXPECT_EQ(RepresentativeText(s), u"Sam Rivera (sam@acme.example)"_s);
    s.repDetail2.clear();
    EXPECT_EQ(RepresentativeText(s), u"Sam Rivera"_s);
    EXPECT_EQ(AddressLine(acme()), u"1 Main St, Chicago, IL 60661"_s);
    EXPECT_EQ(AddressLine(maple()), u"9 Dock Rd, Toronto, ON M5V 1A1, CANADA"_s);
    // An empty country reads the same as "US": both end the address at the postal code, while
    // "CANADA" is added after a comma.
    s.country.clear();
    EXPECT_EQ(AddressLine(s), u"1 Main St, Chicago, IL 60661"_s);
    EXPECT_EQ(GroupText(0), QString());
    EXPECT_EQ(GroupText(-1), QString());
    EXPECT_EQ(GroupText(1), u"Group 1"_s);
    EXPECT_EQ(GroupText(2), u"Group 2 - Preferred"_s);
}

TEST_F(SupplierPersonalInfoReportTest, PageGolden)
{
    const RecordedReport recorded = draw({ acme(), maple() });
    EXPECT_FALSE(recorded.aborted);
    EXPECT_EQ(recorded.title, u"TAVO Zidede Supplier List"_s);
    // Lines are 0.16 inch apart, and one empty line separates suppliers: the note at 2.15 is
    // followed by [2] at 2.47. For the second supplier the Fax and Email labels stay without a
    // value, while its group and note print nothing at all. "CS Rep:  (ML desk)" has two spaces
    // because the name between them is empty.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.52 0.61 w=0.48 "Arial" 9 "PAGE 1 "
text 3.91 0.61 w=0.69 "Arial" 9 "Supplier List"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.15 "Arial" 10 "[1]"
text 0.97 1.19 w=0.94 "Arial" 10 B "Acme Pen Co."
text 4.25 1.19 w=0.78 "Arial" 10 "TAVO# 1001"
text 6.13 1.19 w=1.21 "Arial" 10 "Group 2 - Preferred"
text 0.97 1.35 w=1.79 "Arial" 10 "1 Main St, Chicago, IL 60661"
text 0.97 1.51 w=1.35 "Arial" 10 "Phone: 800-555-0100"
text 4.25 1.51 w=1.18 "Arial" 10 "Fax: 312-555-0199"
text 0.97 1.67 w=1.80 "Arial" 10 "Email: sales@acme.example"
text 0.97 1.83 w=3.76 "Arial" 10 "CS Rep: Sam Rivera ((312) 555-0150; sam@acme.example)"
text 0.97 1.99 w=1.33 "Arial" 10 "Customer #: C-10442"
text 4.25 1.99 w=1.43 "Arial" 10 "Catalog on Hand: 2025"
text 0.97 2.15 w=2.00 "Arial" 10 "Note: Good for rush mug orders."
text 0.50 2.47 w=0.15 "Arial" 10 "[2]"
text 0.97 2.47 w=1.10 "Arial" 10 B "Maple Leaf Bags"
text 4.25 2.47 w=0.78 "Arial" 10 "TAVO# 1003"
text 0.97 2.63 w=2.74 "Arial" 10 "9 Dock Rd, Toronto, ON M5V 1A1, CANADA"
text 0.97 2.79 w=1.35 "Arial" 10 "Phone: 416-555-0100"
text 4.25 2.79 w=0.31 "Arial" 10 "Fax: "
text 0.97 2.95 w=0.43 "Arial" 10 "Email: "
text 0.97 3.11 w=1.22 "Arial" 10 "CS Rep:  (ML desk)"
text 0.97 3.27 w=1.35 "Arial" 10 "Customer #: ML-0087"
text 4.25 3.27 w=1.12 "Arial" 10 "Catalog on Hand: "
)golden")
        + LetterFooterDump();
    EXPECT_EQ(report::DumpDocument(recorded.document), expected);
}

// With every field box unticked a supplier takes its first line and an empty line.
TEST_F(SupplierPersonalInfoReportTest, OnlyTheFirstLinesWithoutFieldBoxes)
{
    const RecordedReport recorded
        = draw({ acme(), maple() }, { false, false, false, false, false, false });
    ASSERT_EQ(recorded.document.pages.size(), 1u);
    const QStringList texts = textsOf(recorded.document.pages[0]);
    // The header's texts come before "[1]", so the body is cut from there. Three texts for each
    // supplier prove that the unticked fields left not even a label behind.
    const QStringList body = texts.mid(texts.indexOf(u"[1]"_s), 6);
    EXPECT_EQ(body,
              (QStringList { u"[1]"_s, u"Acme Pen Co."_s, u"TAVO# 1001"_s, u"[2]"_s,
                             u"Maple Leaf Bags"_s, u"TAVO# 1003"_s }));
    double y1 = 0, y2 = 0;
    for (const report::ReportItem &item : recorded.document.pages[0].items) {
        if (item.text == u"[1]"_s)
            y1 = item.y;
        if (item.text == u"[2]"_s)
            y2 = item.y;
    }
    // At a pitch of 0.16 inch the distance is about 0.32, well inside both limits. One line alone
    // would fall below the lower limit and three would pass the upper one.
    EXPECT_GT(y2 - y1, 0.25); // two lines of 10 points
    EXPECT_LT(y2 - y1, 0.40);
}

// Many suppliers: each page headed again with its own number, no block split over two pages,
// the footer on every page.
TEST_F(SupplierPersonalInfoReportTest, PagesBreakBetweenSuppliersWithTheHeaderRepeated)
{
    QList<SupplierReportRecord> suppliers;
    for (int n = 0; n < 40; ++n) {
        // Even positions take the sparse record and odd ones the full one, and every fifth gets a
        // note of 312 characters that wraps. Blocks therefore differ in height, and page breaks
        // fall at uneven places.
        SupplierReportRecord s = n % 2 ? acme() : maple();
        s.tavoNumber = 2000 + n;
        if (n % 5 == 0)
            s.note = QByteArray("A longer note that wraps. ").repeated(12);
        suppliers << s;
    }
    const RecordedReport recorded = draw(suppliers);
    const auto &pages = recorded.document.pages;
    // Asserted rather than expected, because the second page is taken by index further down.
    ASSERT_GE(pages.size(), 3u);
    int seen = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList texts = textsOf(pages[p]);
        EXPECT_EQ(texts.count(u"Supplier List"_s), 1);
        EXPECT_TRUE(texts.contains(u"PAGE %1 "_s.arg(p + 1))) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.count(TdmPrint::FooterDate(kNow)), 1);
        // Every block on the page is whole: its number, then its "Email:" and "Customer #:".
        for (const QString &t : texts) {
            if (t.startsWith(u'[') && t.endsWith(u']'))
                ++seen;
        }
        // A block's number, Email and Customer # lines must be equally many on every page. A block
        // cut in two would leave its number on one page and a later label on the next. The labels
        // print even when blank, so the sparse records count as well.
        const int blocks = int(std::count_if(texts.begin(), texts.end(), [](const QString &t) {
            return t.startsWith(u'[') && t.endsWith(u']');
        }));
        EXPECT_EQ(texts.filter(u"Customer #: "_s).size(), blocks);
        EXPECT_EQ(texts.filter(u"Email: "_s).size(), blocks);
    }
    // Adding up the numbers over all pages catches a supplier that was dropped at a page break or
    // drawn twice.
    EXPECT_EQ(seen, 40);

    // The top of page 2: the header again, then the first supplier that did not fit on page 1.
    report::ReportDocument second;
    // Wrapping the page in a document of its own makes the dump begin with this page's header, so
    // its lines can be counted from 0.
    second.pages.push_back(pages[1]);
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.52 0.61 w=0.48 "Arial" 9 "PAGE 2 "
text 3.91 0.61 w=0.69 "Arial" 9 "Supplier List"
line 0.50 0.90 8.00 0.90 pen=0.75
text 0.50 1.19 w=0.15 "Arial" 10 "[7]"
text 0.97 1.19 w=1.10 "Arial" 10 B "Maple Leaf Bags"
text 4.25 1.19 w=0.78 "Arial" 10 "TAVO# 2006"
text 0.97 1.35 w=2.74 "Arial" 10 "9 Dock Rd, Toronto, ON M5V 1A1, CANADA"
text 0.97 1.51 w=1.35 "Arial" 10 "Phone: 416-555-0100"
text 4.25 1.51 w=0.31 "Arial" 10 "Fax: "
text 0.97 1.67 w=0.43 "Arial" 10 "Email: "
text 0.97 1.83 w=1.22 "Arial" 10 "CS Rep:  (ML desk)"
text 0.97 1.99 w=1.35 "Arial" 10 "Customer #: ML-0087"
text 4.25 1.99 w=1.12 "Arial" 10 "Catalog on Hand: ")golden");
    // Sections 0 to 13 are the first 14 lines: the page size, three header items and the ten texts
    // of block [7]. That block is n = 6, an even position, hence the sparse record with number
    // 2006.
    EXPECT_EQ(report::DumpDocument(second).section(u'\n', 0, 13), expected);
}

TEST_F(SupplierPersonalInfoReportTest, APageSmallerThanTheReportAbortsIt)
{
    // The smallest page is 7.5 by 10 inches. Each side is tried 0.1 inch short by itself, then
    // both at exactly the limit, which must still pass.
    EXPECT_TRUE(draw({ acme() }, {}, 7.4, 11).aborted);
    EXPECT_TRUE(draw({ acme() }, {}, 8.5, 9.9).aborted);
    EXPECT_FALSE(draw({ acme() }, {}, 7.5, 10).aborted);
}

class SuppRptOptionsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and what follows builds on it. The report settings
        // must be in place before a test creates the dialog, which reads the group labels while it
        // is constructed.
        LoggedInPeerTest::SetUp();
        reportSettings();
        print.SetClock([] { return kNow; });
        // The dialog prints through this global pointer, so aiming it at the fixture's printer
        // gives it the fixed clock.
        dmPrint = &print;
        // The dialog writes SuppReport.pdf into this folder. A temporary directory for each test
        // keeps one test's file from being taken for another's.
        SessionTempDir = session.path();
    }

    void expectReport(const QByteArray &request, const QByteArray &reply)
    {
        peer.expectRequest(Command::SupplierReport, WireFrame::textPayload(request))
            .sendReply(reply);
    }

    TdmPrint print;
    FakeDesktopShell shell;
    QTemporaryDir session;
};

TEST_F(SuppRptOptionsTest, ControlsAndTexts)
{
    Settings.PrefGroupLabel
        = { QString(), QString(), QStringLiteral("Local"), QString(), QString() };
    TfrmSuppRptOptions form(nullptr);
    EXPECT_EQ(form.windowTitle(), u"Supplier Report Options"_s);
    EXPECT_EQ(form.GroupBox1->title(), u" Suppliers to Include "_s);
    EXPECT_EQ(form.Pref[0]->text(), u"Pref Group 1"_s);
    EXPECT_EQ(form.Pref[2]->text(), u"Pref Group 3 - Local"_s);
    for (const QCheckBox *box : form.Pref)
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form.PersInfo->text(), u"All suppliers with personal information"_s);
    for (const QCheckBox *box :
         { form.IncludePrefGroup, form.IncludeCSRep, form.IncludeMyInfo, form.IncludePersNote,
           form.IncludeContactInfo, form.IncludeAddress })
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_EQ(form.IncludeMyInfo->text(), u"My Customer # and Catalog On Hand"_s);
    EXPECT_TRUE(form.SortCoName->isChecked());
    EXPECT_EQ(form.OKBtn->text(), u"&OK"_s);
    EXPECT_EQ(form.CancelBtn->text(), u"&Cancel"_s);
}

TEST_F(SuppRptOptionsTest, NothingTickedAsksForCriteriaWithoutARequest)
{
    // The peer is told to hear nothing for 200 milliseconds, so a request sent in spite of the
    // empty selection would fail the test.
    peer.expectSilence(200);
    connectToPeer();
    TfrmSuppRptOptions form(nullptr);
    form.OKBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"warning|No suppliers selected"_s });
    expectPeerDone();
}

TEST_F(SuppRptOptionsTest, ChoicesMakeTheRequestAndNoMatchStaysOpen)
{
    // A request has three fields parted by tabs: the ticked groups joined by commas, 1 or 0 for
    // personal information, and a sort letter. Groups 2 and 4 sorted by company give "2,4", "0"
    // and "C". With no group ticked the first field is empty but its tab remains.
    const struct
    {
        QList<int> groups;
        bool persInfo;
        int sort; // 0 company, 1 TAVO #, 2 group
        const char *request;
    } cases[] = {
        { { 2, 4 }, false, 0, "2,4\t0\tC" },
        { {}, true, 1, "\t1\tS" },
        { { 1, 5 }, true, 2, "1,5\t1\tP" },
    };
    // All three exchanges are scripted before connecting, in the order in which the dialogs below
    // will ask. The reply "0" is the one that means no supplier matched.
    for (const auto &c : cases)
        expectReport(c.request, WireFrame::textPayload("0"));
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        // Earlier rounds leave their message behind, and the check below expects exactly one.
        prompts.shown.clear();
        TfrmSuppRptOptions form(nullptr);
        // Groups count from 1 and the boxes from 0, so group 4 ticks Pref[3].
        for (const int g : c.groups)
            form.Pref[g - 1]->setChecked(true);
        form.PersInfo->setChecked(c.persInfo);
        (c.sort == 1       ? form.SortTAVONum
             : c.sort == 2 ? form.SortPrefGroup
                           : form.SortCoName)
            ->setChecked(true);
        form.OKBtnClick();
        EXPECT_EQ(boxes(), QStringList { u"information|Nothing to print"_s });
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(shell.files.isEmpty());
    expectPeerDone();
}

TEST_F(SuppRptOptionsTest, TheReportIsWrittenAsPdfAndOpened)
{
    expectReport("\t1\tC", EncodeSupplierReportReply({ acme(), maple() }));
    connectToPeer();
    TfrmSuppRptOptions form(nullptr);
    form.PersInfo->setChecked(true);
    form.OKBtnClick();
    const QString file = session.filePath(u"SuppReport.pdf"_s);
    ASSERT_EQ(shell.files.size(), 1);
    // Both paths are cleaned before comparing, so a difference in separators or a doubled slash
    // does not count as another file.
    EXPECT_EQ(QDir::cleanPath(shell.files[0].path), QDir::cleanPath(file));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Looking at the first bytes shows that a real PDF was written, not just an empty file with
    // the right name.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    expectPeerDone();
}

// A report that could not be written opens nothing, not even what an earlier run left under
// the same name.
TEST_F(SuppRptOptionsTest, OnlyAFileThisRunWroteIsOpened)
{
    // A folder where the file should go: it can be neither removed nor written.
    ASSERT_TRUE(QDir(session.path()).mkpath(u"SuppReport.pdf"_s));
    // The reply is a good one with one supplier, so nothing but the blocked file name can stop the
    // report.
    expectReport("\t1\tC", EncodeSupplierReportReply({ acme() }));
    connectToPeer();
    TfrmSuppRptOptions form(nullptr);
    form.PersInfo->setChecked(true);
    form.OKBtnClick();
    EXPECT_TRUE(shell.files.isEmpty());
    EXPECT_NE(form.result(), QDialog::Accepted);
    expectPeerDone();
}

TEST_F(SuppRptOptionsTest, ADialogClosedWhileItsRequestWaitsIsNotTouched)
{
    // The reply is held back for 300 milliseconds, which leaves a gap for the timer below to
    // delete the dialog at 50.
    peer.expectRequest(Command::SupplierReport, WireFrame::textPayload("\t1\tC"))
        .wait(300)
        .sendReply(EncodeSupplierReportReply({ acme() }));
    connectToPeer();
    // On the heap, because the timer deletes it. The QPointer turns null at that moment and is the
    // one thing the test may still ask afterwards.
    QPointer<TfrmSuppRptOptions> form = new TfrmSuppRptOptions(nullptr);
    form->PersInfo->setChecked(true);
    QTimer::singleShot(50, [&] { delete form.data(); });
    // The dialog is destroyed while this call is still running and waiting for its reply. After
    // the wait the handler must not use any member, and the report must not be written or opened.
    form->OKBtnClick();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(shell.files.isEmpty());
    expectPeerDone();
}

} // namespace
