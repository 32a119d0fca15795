// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/spelling/spellchecker.h"

#include <QList>
#include <QString>

class SettingsStore;

namespace spelling {

// One option as the settings section "Spelling" names it and the options dialog labels it.
struct SpellingOptionField
{
    const char *name; // the value name in the section
    const char *label; // the dialog's check box text
    bool SpellingOptions::*member;
};

// Every option, in the dialog's order.
const QList<SpellingOptionField> &SpellingOptionFields();

// A value missing from the store reads as a new user's default.
SpellingOptions LoadSpellingOptions(const SettingsStore &store);
void SaveSpellingOptions(SettingsStore &store, const SpellingOptions &options);

} // namespace spelling
