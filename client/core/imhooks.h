// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The least of instant messaging that the core needs before the messaging windows exist.
// "IMM:" pushes reach the messaging manager through TCM::imMessage.

// The user's own availability: 1 available, 0 not available. Sent at session start and drawn
// in the main window's status bar.
extern int IMStatus;
