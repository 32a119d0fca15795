// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/productdetails.h"
#include "client/catalog/productprices.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The product detail report: one product with its prices and its supplier, printed, saved or
// mailed from the product detail window, and drawn once per product by the product list's
// detail report. It reads only the records and settings it is handed, never a window, so
// every caller gets the same page:
//
//   dmPrint->Print({}, [&](report::ReportCanvas &c) {
//       DrawProductDetailReport(*dmPrint, c, { .product = tab.ProductText,
//                                              .supplier = tab.SupplierText,
//                                              .exclusions = Settings.PrintDtlOps,
//                                              .picture = shownPicture,
//                                              .subtype7 = IsSubtype7() });
//   });
struct ProductReportInput
{
    QByteArray product; // the product record
    QByteArray supplier; // the supplier record of its supplier
    int exclusions = 0; // ReportField bits (Settings.PrintDtlOps): a set bit leaves a part out
    QImage picture; // the large picture if shown, else the thumbnail if shown, else null
    QImage verifiedLogo; // drawn when the product is verified and the basic info is printed
    bool subtype7 = false; // IsSubtype7()
    bool showsNets = true; // for the product text: the window shows its net rows
};

// The parts a subtype 7 account never gets on paper, whatever its options say: the net and
// profit rows and everything about the supplier (contact block, basic info, ratings).
int EffectiveReportExclusions(int exclusions, bool subtype7);

// Draws one product from the canvas's current page on: header, picture, prices, details,
// supplier and footer. A page smaller than 7.5 x 10 inches aborts the run (the print service
// has told the user).
void DrawProductDetailReport(TdmPrint &print, report::ReportCanvas &canvas,
                             const ProductReportInput &input);

// Runs the product detail report as the window's commands ask: 'P' prints it, 'E' exports it
// in the default export format, 'S' mails it in sendFormat (0 PDF, 1 Word, 2 JPEG); draw draws
// the page. Any other mode runs nothing.
void RunProductReport(TdmPrint &print, char mode, int sendFormat,
                      const std::function<void(report::ReportCanvas &)> &draw);

// The product list's detail report: the slot's ProductText and SupplierText with the list's
// option bits, and the large picture window's picture when it shows this very product (a
// picture window left open on another product must not lend it its picture). The list's run
// keeps its own title.
void DrawSlotProductReport(report::ReportCanvas &canvas, int slot, int position, int options);
