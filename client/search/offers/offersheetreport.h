// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/specialscodec.h"

#include <QByteArray>

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The special offer sheet: one special (command 1027) with its supplier's
// record (command 1004) on a page at least 7.5 by 10 inches; a smaller page aborts the report
// after the print service has told the user. Accounts of subtype 7 get no "Supplier:" row.
void DrawSpecialSheet(TdmPrint &print, report::ReportCanvas &canvas,
                      const SpecialRecord &special, const QByteArray &supplier);
