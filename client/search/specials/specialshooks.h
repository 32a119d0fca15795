// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <functional>

class TfrmSpecial;

// What the specials browser asks of the main window, which it may not include: the program
// fills the hook. Empty: nothing is bound (the browser's own buttons and Alt+Left still work).
struct SpecialsHooks
{
    // Points the main window's shared commands at the browser: Back, Print, Send with its PDF,
    // Word and JPEG entries (and the File menu's send entry), Save as Document.
    std::function<void(TfrmSpecial &browser)> bindMainActions;
};

// The process's hooks.
SpecialsHooks &specialsHooks();
