// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/supplierlistscodec.h"

#include <QList>
#include <QString>

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The fields the "Supplier Personal Information" report prints besides each supplier's first
// line (number, name, TAVO #).
struct SupplierListFields
{
    bool prefGroup = true;
    bool csRep = true;
    bool myInfo = true;
    bool persNote = true;
    bool contactInfo = true;
    bool address = true;
};

// The report's drawing routine: every page headed "Supplier List" with its own number, one
// block of lines a supplier, a block never split over two pages (it starts a new page when
// fewer lines are left than it takes, unless the page holds no supplier yet), the footer on
// every page that holds a supplier. A page smaller than 7.5 x 10 inches aborts the report.
void DrawSupplierPersonalInfoReport(TdmPrint &print, report::ReportCanvas &canvas,
                            const QList<SupplierReportRecord> &suppliers,
                            const SupplierListFields &fields);

// "CS Rep: " text: the representative, then its details in parentheses when there are any.
QString RepresentativeText(const SupplierReportRecord &supplier);
// The address line: street, city, state and zip, the country unless it is "US" or empty.
QString AddressLine(const SupplierReportRecord &supplier);
// "Group n" with the group's label when the user named it; empty for no group.
QString GroupText(int group);
