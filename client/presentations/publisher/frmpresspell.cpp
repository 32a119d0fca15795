// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Spelling over the presentation's texts.
#include "client/presentations/publisher/frmpres.h"

void TfrmPres::ToolsSpellCheckExecute()
{
    notAvailable(QStringLiteral("Spell Check"));
}

void TfrmPres::ToolsSpellingOptsExecute()
{
    notAvailable(QStringLiteral("Spelling Options"));
}
