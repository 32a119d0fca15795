// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/settings.h"
#include "client/net/tcm.h"

#include <QString>

// A second user in the same process: the connection module reads the login id from the
// process's Settings while it logs in, so cm logs in as loginId (with the password Settings
// hold) and Settings get the first user's login id back afterwards. True when cm is logged in.
//
//   TCM other;
//   other.setConnectUi(&ui);
//   ASSERT_TRUE(LogInSecondClient(other, u"demo9"_s));
inline bool LogInSecondClient(TCM &cm, const QString &loginId)
{
    const QString first = Settings.LoginID;
    Settings.LoginID = loginId;
    const bool connected = cm.EnsureConnected();
    Settings.LoginID = first;
    return connected;
}
