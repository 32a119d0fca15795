// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/listactions.h"

#include "client/session/neighbourservices.h"

// Stand-ins until the actions are built.
void AddTaggedToPresentation(QWidget *, int)
{
    ShowNotAvailableYet(QStringLiteral("Add to Presentation"));
}

void SaveTaggedToProject(QWidget *, int)
{
    ShowNotAvailableYet(QStringLiteral("Save Products"));
}

void SaveSearchToProject(QWidget *, int)
{
    ShowNotAvailableYet(QStringLiteral("Save Search"));
}

// All four arguments are unnamed because none is read. The function returns nothing, so a caller
// cannot tell from the call itself that only a notice was shown and no report was run.
void RunListReport(QWidget *, int, char, int)
{
    ShowNotAvailableYet(QStringLiteral("The product list report"));
}

void SendStoreLink(QWidget *, int)
{
    ShowNotAvailableYet(QStringLiteral("The Vendlane link"));
}

void ExportExcelSummary(QWidget *, int)
{
    ShowNotAvailableYet(QStringLiteral("Export Excel Summary"));
}
