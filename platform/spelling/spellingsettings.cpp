// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/spellingsettings.h"

#include "platform/settingsstore.h"

namespace spelling {

namespace {
// Loads and saves the spelling options as booleans, driven by one table that pairs a stored name
// and a label with a pointer to the option's member. Loading and saving walk the same table, so an
// option added there is stored without touching either loop, and one left out is neither read nor
// written.
const QString kSection = QStringLiteral("Spelling");
}

const QList<SpellingOptionField> &SpellingOptionFields()
{
    // Built on the first call and shared by later ones. The first string is the key in the store,
    // so renaming it leaves values saved under the old name unread.
    static const QList<SpellingOptionField> fields = {
        { "LiveSpelling", "&Live spelling (underline while typing)", &SpellingOptions::LiveSpelling },
        { "LiveCorrection", "Live &correction (suggestions on the right-click menu)",
          &SpellingOptions::LiveCorrection },
        { "IgnoreUpperCase", "Ignore words in &UPPER CASE", &SpellingOptions::IgnoreUpperCase },
        { "IgnoreWithNumbers", "Ignore words with &numbers", &SpellingOptions::IgnoreWithNumbers },
        { "IgnoreInternetAddresses", "Ignore &internet and e-mail addresses",
          &SpellingOptions::IgnoreInternetAddresses },
        { "IgnoreAbbreviations", "Ignore &abbreviations", &SpellingOptions::IgnoreAbbreviations },
        { "ReportRepeatedWords", "Report &repeated words", &SpellingOptions::ReportRepeatedWords },
        { "ReportDoubleCapitals", "Report &DOuble capitals", &SpellingOptions::ReportDoubleCapitals },
        { "PrimaryDictionaryOnly", "Suggest from the &main dictionary only",
          &SpellingOptions::PrimaryDictionaryOnly },
    };
    return fields;
}

SpellingOptions LoadSpellingOptions(const SettingsStore &store)
{
    SpellingOptions options;
    // Each field still holds its initial value when it is passed as the fallback, so the defaults
    // come from SpellingOptions and not from this table.
    for (const SpellingOptionField &field : SpellingOptionFields())
        options.*field.member = store.readBool(kSection, QString::fromLatin1(field.name),
                                               options.*field.member);
    return options;
}

void SaveSpellingOptions(SettingsStore &store, const SpellingOptions &options)
{
    for (const SpellingOptionField &field : SpellingOptionFields())
        store.writeBool(kSection, QString::fromLatin1(field.name), options.*field.member);
}

} // namespace spelling
