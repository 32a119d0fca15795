// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The design studio round trip of the shown item's picture.
#include "client/presentations/publisher/frmpres.h"

void TfrmPres::MocklanePicClick()
{
    notAvailable(QStringLiteral("Design Studio"));
}

void TfrmPres::ToolsMocklaneExecute()
{
    notAvailable(QStringLiteral("Design Studio"));
}
