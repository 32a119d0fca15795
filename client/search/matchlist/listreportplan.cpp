// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listreportplan.h"

#include "client/print/reportoptions.h"

namespace {

// Works out how many products fit on a page and how many pages a report needs, from the options
// and counts alone. PlanListReport takes the page size from ListReportPerPage and rounds up to
// whole pages.
int included(int listOps, int bit)
{
    return (listOps & bit) == 0 ? 1 : 0;
}

} // namespace

int ListReportPerPage(char type, int listOps)
{
    switch (type) {
    case 'E':
        // Whole-number division: all three parts give 8 - 9 / 2 = 4, nets alone 8 - 4 / 2 = 6.
        return 8
            - (4 * included(listOps, ReportField::Nets)
               + 2 * included(listOps, ReportField::SuppContact)
               + 3 * included(listOps, ReportField::SuppBasic))
            / 2;
    case 'D':
        return 1;
    default:
        return 20;
    }
}

ListReportPlan PlanListReport(char type, char range, int listOps, int shownCount, int tagCount)
{
    ListReportPlan plan;
    plan.type = type;
    plan.range = range;
    plan.perPage = ListReportPerPage(type, listOps);
    switch (range) {
    case 'F':
        plan.products = plan.perPage;
        break;
    case 'S':
        plan.products = tagCount;
        break;
    default:
        plan.products = shownCount;
        break;
    }
    // Rounds up: 21 products at 20 per page give 40 / 20 = 2 pages, and 0 products give 0.
    plan.pages = (plan.products + plan.perPage - 1) / plan.perPage;
    return plan;
}
