// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

// The least of instant messaging that the core needs before the messaging windows exist.
// "IMM:" pushes reach the messaging manager through TCM::imMessage. The messaging settings
// are the store of the application "TAVOim", section "Startup".

// The user's own availability: 1 available, 0 not available. Sent at session start and drawn
// in the main window's status bar.
extern int IMStatus;

// Whether the user starts instant messaging together with the client ("StartIMWithTOL",
// default off).
bool IMStartsWithClient();
// Sets IMStatus from the stored start status ("StartStatus", default 1). Always true.
bool LoadIMStartStatus();

// Connects first (0 when that fails), then opens the messaging manager and places a call to
// target through it (an empty target only opens the manager); the manager's result.
int StartIMCall(const QString &target, bool showMessages);

// The messaging manager's side of StartIMCall, installed by the messaging windows; while none
// is installed, a call after a successful connect opens nothing and gives 0.
using IMCallHandler = std::function<int(const QString &target, bool showMessages)>;
void SetIMCallHandler(IMCallHandler handler);
