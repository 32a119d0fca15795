// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/matchlist/listreportplan.h"

#include <QString>

class ProductRecord;
class SupplierRecord;
class TdmPrint;
struct SessionRec;
namespace report {
class ReportCanvas;
}

// Draws one product list report on a canvas: the page headers ("PAGE n OF m" with the planned
// page count), each product's brief or extended block, or its detail page through the product
// detail window's hook, and the footers. Each product costs one record request (and one
// supplier request when its supplier differs from the one before), so the records are left
// in the tab's ProductText and SupplierText as the detail window expects.
class ListReportDrawer
{
public:
    ListReportDrawer(TdmPrint &print, report::ReportCanvas &canvas, SessionRec &tab, int slot,
                     const ListReportPlan &plan);

    // The whole report. A page smaller than 7.5 x 10 inches aborts it; a lost connection ends
    // it where it is, without the closing footer.
    void draw();

private:
    // Positions from the left margin, in units of an eighth of the printable width.
    double at(double units) const { return units * m_unit; }
    ProductRecord product() const;
    SupplierRecord supplier() const;
    bool supplierListed() const;

    void startPage();
    void briefBlock();
    void extendedBlock();
    void thumbnail();
    void supplierLines();
    void contactLines();

    TdmPrint &m_print;
    report::ReportCanvas &m_canvas;
    SessionRec &m_tab;
    int m_slot;
    ListReportPlan m_plan;
    int m_ops = 0;
    bool m_contact = false;
    bool m_nets = false;
    bool m_priceCode = false;
    bool m_itemNum = false;
    bool m_basic = false;
    double m_unit = 0;
    double m_x2 = 0;
    int m_pageNumber = 1;
};
