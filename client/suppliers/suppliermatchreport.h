// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/suppliers/suppliermatches.h"

#include "common/protocol/suppliermatchcodec.h"

#include <QString>

#include <functional>
#include <optional>

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The supplier match list's report: three lines a supplier, twelve suppliers a page, on a page
// of at least 10 by 7.5 inches (a smaller one aborts it). Everything it prints is copied in,
// so the report never reaches back into the window that started it.
struct SupplierListReportInput
{
    QList<SupplierMatchEntry> entries;
    QList<SupplierMatchFacts> facts;
    char range = 'A'; // 'A' all, 'F' first page only, 'S' the tagged suppliers
    int rowsToPrint = 0;
    int pageCount = 0;
    QString description; // the product search's description: the header's second line
};

// Where the rows come from: false from connect ends the report there (without footer); a
// supplier the server has no row for prints nothing but still counts as a printed row.
struct SupplierListReportSource
{
    std::function<bool()> connect;
    std::function<std::optional<SupplierListRow>(qint32 supplierId)> fetchRow;
    std::function<QString(const QString &supplierNumber)> personalId;
    // Lets pending messages run after each supplier; may be empty.
    std::function<void()> yield;
};

inline constexpr double SupplierListReportMinWidth = 7.5;
inline constexpr double SupplierListReportMinHeight = 10;
inline constexpr double SupplierListReportPoints = 8;

void DrawSupplierListReport(TdmPrint &print, report::ReportCanvas &canvas,
                            const SupplierListReportInput &input,
                            const SupplierListReportSource &source);
