// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The summary file of the tagged products ("Export Excel Summary"): comma-separated values,
// every value in double quotes, each line ended by CR LF, 8-bit text as the records hold it.
// Columns: "#" (the display position), "Supplier", "Line", "TAVO ID", "Product Name",
// "Item #", "TPC", "Category", "Keywords".
//
// The records come from suppliers, so every value is made safe the same way: each double
// quote is doubled (a quote in any column would otherwise end the value early), and a value
// that starts with '=', '+', '-' or '@' gets an apostrophe in front inside its quotes, so a
// spreadsheet shows it as text instead of running it as a formula.

// One value, quoted.
QByteArray CsvSummaryValue(QByteArrayView value);
// The header line, CR LF included.
QByteArray CsvSummaryHeader();
// The line of the product at a display position from its product and supplier records.
QByteArray CsvSummaryLine(int position, QByteArrayView productRecord,
                          QByteArrayView supplierRecord);
