// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/spelling/spellchecker.h"

#include <memory>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

namespace spelling {

// A hunspell dictionary (an .aff and a .dic file). Words go from Unicode to the dictionary's own
// encoding (its SET line); a word that encoding cannot hold is not in the dictionary.
class HunspellDictionary : public SpellDictionary
{
public:
    // Null with *error when a file is missing, does not read or names an encoding we cannot
    // convert to.
    static std::unique_ptr<HunspellDictionary> open(const QString &affPath, const QString &dicPath,
                                                    QString *error = nullptr);
    // "<language>.aff/.dic" from the system's hunspell folders (/usr/share/hunspell and the
    // others distributions use); null with *error when none has it.
    static std::unique_ptr<HunspellDictionary> openInstalled(
            const QString &language = QStringLiteral("en_US"), QString *error = nullptr);
    ~HunspellDictionary() override;

    bool isCorrect(const QString &word) const override;
    QStringList suggestions(const QString &word) const override;

private:
    HunspellDictionary();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace spelling
