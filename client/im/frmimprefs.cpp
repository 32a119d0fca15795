// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimprefs.h"

#include "client/im/imsession.h"

TfrmIMPrefs::TfrmIMPrefs(IMSession &session, QWidget *owner) : QDialog(owner), m_session(session)
{
    setWindowTitle(QStringLiteral("TAVOim Preferences"));
}

TfrmIMPrefs::~TfrmIMPrefs() = default;
