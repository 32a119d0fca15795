// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/matchlist/listreportplan.h"

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The product list report of a slot's match list (its print, export and e-mail run through
// RunListReport in listactions.h).

// The drawing routine of a run: the report of the slot's shown products as planned, with
// the field options of Settings.PrintListOps (ListReportDrawer).
void ListReportPrint(TdmPrint &print, report::ReportCanvas &canvas, int slot,
                     const ListReportPlan &plan);
