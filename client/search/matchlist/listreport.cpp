// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listreport.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listactions.h"
#include "client/search/matchlist/listreportdrawer.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "platform/prompts.h"

// Runs the product list report from the options question to the print, export or e-mail call.
// RunListReport settles a plan from the tab's counts, lets its checks and the page question end
// the run early, and hands the output object a callback that draws through ListReportPrint. The
// callback finds the tab again by its slot, so both functions test the slot's bounds.
void ListReportPrint(TdmPrint &print, report::ReportCanvas &canvas, int slot,
                     const ListReportPlan &plan)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    ListReportDrawer(print, canvas, Sessions[slot], slot, plan).draw();
}

void RunListReport(QWidget *owner, int slot, char mode, int sendFormat)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    const SessionRec &tab = Sessions[slot];
    const std::optional<ListReportChoice> choice
        = listhooks::ReportOptions(owner, tab.TagCount > 0, mode);
    if (!choice)
        return;
    // The counts are taken before drawing starts. Type and range come from the answer, while
    // PrintListOps decides how many products of an extended list fit on a page.
    const ListReportPlan plan = PlanListReport(choice->reportType, choice->selection,
                                               Settings.PrintListOps, tab.ShownCount,
                                               tab.TagCount);
    // Detail pages are drawn by the product detail window; without it the pages would be
    // empty.
    if (plan.type == 'D' && !neighbourServices().buildProductDetailReport) {
        ShowNotAvailableYet(QStringLiteral("The detail page report"));
        return;
    }
    // Only mode 'P' asks, and only above the limit: 20 pages go straight on, 21 raise the
    // question.
    if (mode == 'P' && plan.pages > kListReportPagesWithoutQuestion
        && !Prompts::instance().question(
            QStringLiteral("Really Print?"),
            QStringLiteral("This document will contain ") + QString::number(plan.pages)
                + QStringLiteral(" pages.  Are you sure you want to print it?"),
            owner, Prompts::Answer::No))
        return;

    TdmPrint *print = listhooks::Print();
    if (!print)
        return;
    // The print pointer, slot and plan are captured by value, so the callback does not depend on
    // this function's locals.
    const TReportPrintEvent event = [print, slot, plan](report::ReportCanvas &canvas) {
        ListReportPrint(*print, canvas, slot, plan);
    };
    switch (mode) {
    case 'E':
        print->Export({ .formatIndex = Settings.DefaultExportFilter, .title = QStringLiteral("Report") },
                      event);
        break;
    case 'P':
        print->Print({ .engineStatus = true }, event);
        break;
    case 'S':
        print->Email({ .format = sendFormat,
                       .baseName = QStringLiteral("report"),
                       .subject = QStringLiteral("Promotional Product Information") },
                     event);
        break;
    default:
        break;
    }
}
