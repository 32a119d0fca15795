// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The specials tab's place in the session table: its first activation creates the slot's
// browser (SpecialsForm) over every current special, with no back form, the note kept and
// the Supplier Info button shown, and shows it.
void RegisterSpecialsTab();
// Removes the build hook again.
void UnregisterSpecialsTab();

// Builds the specials tab of the slot (the build hook).
void BuildSpecialsTab(int slot);

// The home page's question before it opens a specials tab: whether any special is current,
// asked through a browser made for the purpose and freed again.
bool AnySpecialsAvailable();
