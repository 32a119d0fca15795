// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/supplierlistscodec.h"

#include <QList>
#include <QString>

class QWidget;
class TdmPrint;

namespace report {
class ReportCanvas;
}

// The supplier preference-group list of the main window's Reports menu: the suppliers of each
// of the account's preference groups (command 1080), as a PDF opened on the desktop.

// The members drawn on the canvas: a header on every page, a heading "Group <n>" (with the
// group's label) before each group's suppliers, a footer on every page; a page smaller than
// 7.5 x 10 inches aborts the report.
void PrefGroupsReportPrint(TdmPrint &print, report::ReportCanvas &canvas,
                           const QList<PrefGroupMemberLine> &members);

// The whole command: asks first, connects, asks the server, then says there is nothing to
// print or exports SessionTempDir + "/SuppReport.pdf" through dmPrint and opens it. A request
// that failed (TCM has told the user) or a reply without records to draw makes no report.
void RunPrefGroupsReport(QWidget *owner = nullptr);

// The file the report is written to.
QString PrefGroupsReportFile();
