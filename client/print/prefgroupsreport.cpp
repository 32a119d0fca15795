// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/prefgroupsreport.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/shellhelpers.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"
#include "platform/report/reportcanvas.h"

namespace {

// A group's start takes two blank lines, its heading and its first supplier.
constexpr int kLinesPerBlock = 4;
// Point size of the supplier lines and the starting font for headings; bodyFont() is the one place
// that applies it.
constexpr double kBodyPoints = 10;

// Sets the canvas to the user's font from Settings. The report calls it after a page header and
// after a group heading, so that supplier lines start from this font and not from what was set
// just before them.
void bodyFont(report::ReportCanvas &canvas)
{
    canvas.SetFont({ .family = Settings.FontName, .pointSize = kBodyPoints });
}

// Group numbers count from 1 and the label list from 0: group 3 reads PrefGroupLabel[2]. With the
// label "Pens" the result is "Group 3 - Pens"; with an empty label, or a number beyond the list,
// it is plain "Group 3".
QString groupHeading(int group)
{
    QString heading = QStringLiteral("Group ") + QString::number(group);
    // The number comes from the caller's data, so both ends are tested before it is used as an
    // index: group 0 would otherwise turn into a huge size_t.
    if (group >= 1 && group <= int(Settings.PrefGroupLabel.size())) {
        const QString &label = Settings.PrefGroupLabel[size_t(group - 1)];
        if (!label.isEmpty())
            heading += QStringLiteral(" - ") + label;
    }
    return heading;
}

} // namespace

QString PrefGroupsReportFile()
{
    return SessionTempDir + QStringLiteral("/SuppReport.pdf");
}

void PrefGroupsReportPrint(TdmPrint &print, report::ReportCanvas &canvas,
                           const QList<PrefGroupMemberLine> &members)
{
    // Tested before anything is drawn, so a page that is too small ends the report without a
    // header or a line on it.
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    canvas.SetTitle(QStringLiteral("TAVO Zidede Supplier Preference Group List"));
    // One eighth of the width between the margins. Headings start at half a unit, supplier numbers
    // at one and names at two, so the columns scale with the page.
    const double u = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) / 8;

    // Counts the suppliers on the current page. Zero means that the page has no header yet, which
    // is how both the first page and a page after a break get theirs.
    int linesOnPage = 0;
    int previousGroup = 0;
    // Needed beside previousGroup, which starts at 0: a first member in group 0 would otherwise
    // look like a continuation and get no heading.
    bool firstGroup = true;
    for (const PrefGroupMemberLine &member : members) {
        const int group = member.group;
        const QByteArray &number = member.supplierNumber;
        const QByteArray &name = member.supplierName;

        // Tested before each supplier, not just at a group's start, so a heading is not left at
        // the foot of a page without a supplier below it.
        if (print.BodyLinesLeft(canvas) < kLinesPerBlock) {
            print.PrintFooter(canvas);
            print.NewPage(canvas);
            linesOnPage = 0;
        }
        if (linesOnPage == 0) {
            // Every page shows its own number.
            print.PrintHeader(canvas,
                              { .title = QStringLiteral("Supplier List"),
                                .subtitle = QStringLiteral("Preference Groups"),
                                .pageNumber = QString::number(canvas.CurrentPage()) });
            bodyFont(canvas);
        }
        // Members are drawn in the order given, and a heading appears when the number changes:
        // groups 1, 1, 2 give two headings. previousGroup survives a page break, so a group that
        // runs on is not headed again.
        if (firstGroup || group != previousGroup) {
            if (!firstGroup)
                print.NewLines(canvas, 2);
            canvas.SetBold(true);
            canvas.SetUnderline(true);
            print.PrintText(canvas, groupHeading(group), { .x = 0.5 * u, .newLines = 1 });
            bodyFont(canvas);
            firstGroup = false;
            previousGroup = group;
        }
        // The number leaves the line open and the name ends it, which puts both on one line. Both
        // are Windows-1252 bytes and are converted for drawing.
        print.PrintText(canvas, Win1252Codec::toUnicode(number), { .x = u });
        print.PrintText(canvas, Win1252Codec::toUnicode(name), { .x = 2 * u, .newLines = 1 });
        ++linesOnPage;
    }
    // Closes the last page; earlier pages got their footer just before NewPage(). An empty list
    // drew no header and so gets no footer either.
    if (linesOnPage > 0)
        print.PrintFooter(canvas);
}

void RunPrefGroupsReport(QWidget *owner)
{
    if (!Prompts::instance().question(
            QStringLiteral("Generate Report?"),
            QStringLiteral("This report will print a list of suppliers that are in each of your "
                           "preference groups.  The report will be be a PDF that will open in "
                           "Adobe Reader following completion of the report.  Do you want to "
                           "generate the report?"),
            owner)) {
        return;
    }
    if (!CM || !CM->EnsureConnected())
        return;
    const ServerCall<PrefGroupList> reply = calls::prefGroupList(*CM);
    // An empty reply is a request that failed, and TCM has said why: no empty report.
    if (!reply.answered())
        return;
    // The count is optional. A missing one does not equal 0, so it passes the "nothing to print"
    // message and is caught by the next test.
    const std::optional<int> count = reply.value.count;
    if (count == 0) {
        ShowInfoBox(QStringLiteral("Nothing to print"),
                    QStringLiteral("There are no suppliers in preference groups right now."),
                    owner);
        return;
    }
    // A reply that is not a list of records has nothing to draw.
    if (!count || *count < 0 || !dmPrint)
        return;

    const QString file = PrefGroupsReportFile();
    // The drawing callback holds its own copy of the member list. It uses dmPrint directly, which
    // the test above found to be set.
    const ReportRunResult result
        = dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter,
                            .title = QStringLiteral("Supplier Report"),
                            .presetFile = file },
                          [members = reply.value.members](report::ReportCanvas &canvas) {
                              PrefGroupsReportPrint(*dmPrint, canvas, members);
                          });
    // Opens the same path that was handed over as presetFile, and just when the export reports
    // that it is done.
    if (result.done())
        ShellOpenFile(file);
}
