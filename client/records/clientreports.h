// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/records/clientdbutils.h"

#include <QStringList>

class TdmPrint;
namespace report {
class ReportCanvas;
}

// The printed address book ("Client Contacts"): the cards in two columns, a column or page
// changed before a card when fewer than 10 lines are left and before a line when fewer than 6.
void DrawClientListReport(TdmPrint &print, report::ReportCanvas &canvas,
                          const QList<ClientCard> &cards);

// One client as the editor shows it ("Client Contact").
void DrawClientContactReport(TdmPrint &print, report::ReportCanvas &canvas,
                             const ClientRecord &client);

// The reports sent to the printer or exported through the program's print service.
void PrintClientList(const QList<ClientCard> &cards);
void ExportClientList(const QList<ClientCard> &cards);
void PrintClientContact(const ClientRecord &client);
void ExportClientContact(const ClientRecord &client);
