// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The product detail's net and profit rows are behind the net prices' feature password, and
// the user's choice to show them is kept in Settings (ShowNets) for the next window and the
// next detail report.

// Whether a new detail window shows the rows at once: only when the user left them shown, no
// password would be asked for them and the account is not of subtype 7.
bool NetRowsShownAtStart();

// The user asks to show (or hide) the rows: showing asks for the password and changes nothing
// when it is refused (false); hiding locks the feature again, so that the password is asked
// the next time. The settings and the report's net option follow the rows.
bool SetNetRowsShown(bool show);
