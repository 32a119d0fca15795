// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// What a run of the product list report covers, decided before it draws: the page headers
// announce Pages from the start, so the count comes from the options, not from the drawing.
struct ListReportPlan
{
    char type = 'B'; // 'B' brief list, 'E' extended list, 'D' one detail page per product
    char range = 'A'; // 'A' every shown product, 'S' the tagged ones, 'F' the first page only
    int perPage = 20;
    int products = 0;
    int pages = 0;
};

// Products per page: 20 for the brief list, 1 for detail pages; the extended list gives
// room to each part it includes (Settings.PrintListOps: a set bit leaves the part out), from
// 8 with none of nets, contact and basic information down to 4 with all three.
int ListReportPerPage(char type, int listOps);

// The plan of a report of the type over the range of a list showing shownCount products of
// which tagCount are tagged.
ListReportPlan PlanListReport(char type, char range, int listOps, int shownCount, int tagCount);

// Printing asks first above this many pages.
inline constexpr int kListReportPagesWithoutQuestion = 20;
