// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// What the logged-in account may see, from the values the session start stores in Settings.

// Subtype 7 accounts get no price adjustments, no advertisements and fewer search choices.
bool IsSubtype7();
// Subtypes 0 and 9 may edit the search form's word lists.
bool IsSubtype0Or9();
// The service's own accounts 9000 to 9019; their instant-messaging calls go to a fixed callee.
bool IsCompanyId9000To9019();
