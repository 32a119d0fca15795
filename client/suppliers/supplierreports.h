// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/supplierrecord.h"
#include "common/protocol/supplierpolicyrecord.h"

#include <QString>
#include <QStringList>

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The four reports of the supplier information window, printed, mailed and exported through
// the print service. Which one runs follows the window's active tab:
//
//   const SupplierReportKind kind = SupplierReportForTab(tab);
//   dmPrint->Email({ .format = 0, .baseName = SupplierReportNamesOf(kind).attachment, ... },
//                  [&](report::ReportCanvas &c) { DrawSupplierReport(*dmPrint, c, kind, input); });
//
// Every report needs a page of at least 7.5 by 10 inches; a smaller one aborts it after the
// print service has told the user. Each breaks its pages itself: a page that runs full gets
// the footer, and the next one the header again, numbered "PAGE n OF m" where the report
// numbers its pages (the count is found by laying the report out once beforehand).
enum class SupplierReportKind {
    SupplierInformation,
    ArtInformation,
    CatalogIndex,
    GeneralInformation
};

// The tab of the window that is active when the user prints, sends or exports.
enum class SupplierInfoTab { Other, GeneralInfo, Artwork, CatalogIndex };

SupplierReportKind SupplierReportForTab(SupplierInfoTab tab);

struct SupplierReportNames
{
    QString title; // the report job's title
    QString subtitle; // the header's second line
    QString attachment; // the e-mail attachment's name, without extension
    QString subject; // the e-mail's subject
    QString exportName; // the export dialog is titled "Export " + exportName
};
const SupplierReportNames &SupplierReportNamesOf(SupplierReportKind kind);

// What the reports read: the shown supplier, its policies (empty when none were fetched for
// it: the policy lines then print empty), the catalog index entries as the tab lists them, and
// the user's personal ID for the supplier.
struct SupplierReportInput
{
    SupplierRecord record;
    SupplierPolicyRecord policies;
    QStringList catalogIndex;
    QString personalId;
};

// Contact phones without a number of their own fall back on the supplier's numbers
// (FormatContactPhone).
void DrawSupplierInformationReport(TdmPrint &print, report::ReportCanvas &canvas,
                                   const SupplierReportInput &input);
void DrawArtInformationReport(TdmPrint &print, report::ReportCanvas &canvas,
                              const SupplierReportInput &input);
// 45 entries a page.
void DrawCatalogIndexReport(TdmPrint &print, report::ReportCanvas &canvas,
                            const SupplierReportInput &input);
// Headed with the line name and no page numbers.
void DrawGeneralInformationReport(TdmPrint &print, report::ReportCanvas &canvas,
                                  const SupplierReportInput &input);

void DrawSupplierReport(TdmPrint &print, report::ReportCanvas &canvas, SupplierReportKind kind,
                        const SupplierReportInput &input);
