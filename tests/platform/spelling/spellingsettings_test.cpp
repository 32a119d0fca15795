// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/spelling/spellingsettings.h"

#include "tests/support/tempsettings.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using spelling::SpellingOptionField;
using spelling::SpellingOptions;

namespace {

// Checks that spelling options survive being saved to a settings store and loaded again. The tests
// walk the table of option fields, where an entry pairs a stored name with a pointer to a member
// of SpellingOptions, so a new entry is covered without changing them. Tests that touch a store
// use a temporary one of their own, and the last test guards the table itself.
TEST(SpellingSettings, ANewUserGetsTheDefaults)
{
    TempSettings temp;
    const SpellingOptions loaded = spelling::LoadSpellingOptions(temp.store());
    const SpellingOptions defaults;
    for (const SpellingOptionField &field : spelling::SpellingOptionFields())
        EXPECT_EQ(loaded.*field.member, defaults.*field.member) << field.name;
}

// Each option flipped alone survives a save and a fresh store, under its own name in "Spelling",
// and no other option moves.
TEST(SpellingSettings, EachOptionIsSavedUnderItsNameAndReadBack)
{
    const SpellingOptions defaults;
    for (const SpellingOptionField &flipped : spelling::SpellingOptionFields()) {
        // A new store for each option keeps an earlier flip from showing up in a later round.
        TempSettings temp;
        SpellingOptions options;
        options.*flipped.member = !(options.*flipped.member);
        spelling::SaveSpellingOptions(temp.store(), options);
        SettingsStore &reopened = temp.reopen();
        // The default is passed as the fallback, so a value that was never written, or was written
        // under another name, reads back unflipped and fails.
        EXPECT_EQ(reopened.readBool(u"Spelling"_s, QString::fromLatin1(flipped.name),
                                    defaults.*flipped.member),
                  !(defaults.*flipped.member))
                << flipped.name;
        const SpellingOptions loaded = spelling::LoadSpellingOptions(reopened);
        for (const SpellingOptionField &field : spelling::SpellingOptionFields())
            EXPECT_EQ(loaded.*field.member, options.*field.member)
                    << flipped.name << " flipped, " << field.name << " read";
    }
}

TEST(SpellingSettings, EveryOptionHasAFieldOfItsOwn)
{
    const auto &fields = spelling::SpellingOptionFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        for (qsizetype j = i + 1; j < fields.size(); ++j) {
            EXPECT_NE(fields[i].member, fields[j].member) << fields[i].name;
            EXPECT_STRNE(fields[i].name, fields[j].name);
        }
    // Holds while SpellingOptions consists of bools that each have an entry in the table; a bool
    // added without one makes the struct larger than the product.
    EXPECT_EQ(sizeof(SpellingOptions), sizeof(bool) * size_t(fields.size()));
}

} // namespace
