// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>

class QWidget;
class TdmPrint;

namespace report {
class ReportCanvas;
}

// The supplier preference-group list of the main window's Reports menu: the suppliers of each
// of the account's preference groups (command 1080), as a PDF opened on the desktop.

// The reply's records drawn on the canvas: a header on every page, a heading "Group <n>"
// (with the group's label) before each group's suppliers, a footer on every page. Reads no
// further than the reply holds, whatever its count says; a page smaller than 7.5 x 10 inches
// aborts the report.
void PrefGroupsReportPrint(TdmPrint &print, report::ReportCanvas &canvas, QByteArrayView reply);

// The whole command: asks first, connects, asks the server, then says there is nothing to
// print or exports SessionTempDir + "/SuppReport.pdf" through dmPrint and opens it. A request
// that failed (TCM has told the user) or a reply without records to draw makes no report.
void RunPrefGroupsReport(QWidget *owner = nullptr);

// The file the report is written to.
QString PrefGroupsReportFile();
