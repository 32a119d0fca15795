// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Item tools, the small handlers of the layout and the preferences.
#include "client/presentations/publisher/frmpres.h"

void TfrmPres::ToolsSortPriceAscendingExecute()
{
    notAvailable(QStringLiteral("Sorting"));
}

void TfrmPres::ToolsSortPriceDescendingExecute()
{
    notAvailable(QStringLiteral("Sorting"));
}

void TfrmPres::SaveToPCBtnClick()
{
    notAvailable(QStringLiteral("Save Item to Project Center"));
}

void TfrmPres::PresOptionsExecute()
{
    notAvailable(QStringLiteral("Preferences"));
}

void TfrmPres::HelpBtnClick()
{
    notAvailable(QStringLiteral("Presentation Publisher Help"));
}
