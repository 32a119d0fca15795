// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Recent files, auto-save, the default template and leaving the publisher.
#include "client/presentations/publisher/frmpres.h"

void TfrmPres::RefreshRecentFileMenu()
{
}

void TfrmPres::RecentFileClick(int tag)
{
    Q_UNUSED(tag);
}

void TfrmPres::ResetDefTemplateClick()
{
    notAvailable(QStringLiteral("Reset Default Template"));
}

void TfrmPres::AutoSaveTimerTimer()
{
}

void TfrmPres::OpenAutoSaveFileExecute()
{
    notAvailable(QStringLiteral("Open Last Auto-Saved File"));
}

void TfrmPres::ToolsTAVOOnlineExecute()
{
    notAvailable(QStringLiteral("Switch to TAVO Zidede"));
}
