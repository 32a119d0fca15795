// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/prefgroupselection.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

// Makes failed comparisons readable, as in "include { 1 3 }". GoogleTest finds it through the
// namespace of the type, so it stands outside the anonymous namespace.
static void PrintTo(const PrefGroupChoice &choice, std::ostream *os)
{
    *os << (choice.Exclude ? "exclude {" : "include {");
    for (int group = 0; group < PrefGroupChoice::GroupCount; ++group) {
        if (choice.Groups[group])
            *os << ' ' << group;
    }
    *os << " }";
}

namespace {

// Builds the expected value. The numbers index Groups directly and must lie from 0 to GroupCount -
// 1.
PrefGroupChoice choice(bool exclude, std::initializer_list<int> groups)
{
    PrefGroupChoice result;
    result.Exclude = exclude;
    for (int group : groups)
        result.Groups[group] = true;
    return result;
}

TEST(PrefGroupSelectionTest, WrittenTextsReadBackToTheirChoice)
{
    // Each text is read and written back, so the table can hold only the form the writer produces:
    // ascending digits, commas without blanks, and "E" in front for an exclusion.
    const struct
    {
        const char *text;
        PrefGroupChoice choice;
    } cases[] = {
        { "", choice(false, {}) },
        { "1,3", choice(false, { 1, 3 }) },
        { "E0,2", choice(true, { 0, 2 }) },
        { "E1,4", choice(true, { 1, 4 }) },
        { "0,1,2,3,4,5", choice(false, { 0, 1, 2, 3, 4, 5 }) },
        { "E5", choice(true, { 5 }) },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ReadPrefGroupSelection(text), c.choice) << c.text;
        EXPECT_EQ(FormatPrefGroupSelection(c.choice), text) << c.text;
    }
}

// Other writers were never held to the dialog's form: any digit counts wherever it stands,
// and only a leading 'E' excludes.
TEST(PrefGroupSelectionTest, ReadersAcceptMoreThanTheDialogWrites)
{
    // Digits need no separators, and their order does not matter: "31" gives groups 1 and 3. In
    // "E3,3,9,6" the second 3 changes nothing, and 9 and 6 are ignored because the groups end at
    // 5. The "E" must be a capital and the very first character, so "e1", "1E" and " E1" all
    // include.
    const struct
    {
        const char *text;
        PrefGroupChoice choice;
    } cases[] = {
        { "31", choice(false, { 1, 3 }) },   { " 4;2,", choice(false, { 2, 4 }) },
        { "E", choice(true, {}) },           { "e1", choice(false, { 1 }) },
        { "1E", choice(false, { 1 }) },      { " E1", choice(false, { 1 }) },
        { "E3,3,9,6", choice(true, { 3 }) }, { "groups 0 and 5", choice(false, { 0, 5 }) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadPrefGroupSelection(QString::fromLatin1(c.text)), c.choice) << c.text;
}

TEST(PrefGroupSelectionTest, WritingPutsGroupsInOrderAndDropsAnExcludeOfNothing)
{
    // Excluding nothing is written as an empty text, which reads back as an include; the Exclude
    // flag does not survive the round trip.
    EXPECT_EQ(FormatPrefGroupSelection(choice(true, {})), QString());
    EXPECT_EQ(FormatPrefGroupSelection(choice(false, {})), QString());
    EXPECT_EQ(FormatPrefGroupSelection(choice(false, { 5, 0, 2 })), QStringLiteral("0,2,5"));
    // Reading and writing again brings a loose text into the standard form.
    EXPECT_EQ(FormatPrefGroupSelection(ReadPrefGroupSelection(u" 4;2,")), QStringLiteral("2,4"));
}

TEST(PrefGroupSelectionTest, LabelledGroupsLoseTheirAccelerator)
{
    // Without a label the digit is the accelerator. With one, the caption has none, and an
    // ampersand in the label is doubled so that it is shown as a character.
    EXPECT_EQ(PrefGroupBoxCaption(3, QString()), QStringLiteral("Group &3"));
    EXPECT_EQ(PrefGroupBoxCaption(1, QStringLiteral("Favourites")),
              QStringLiteral("Group 1 - Favourites"));
    // Shown as "Group 5 - R&D", not with an underlined D.
    EXPECT_EQ(PrefGroupBoxCaption(5, QStringLiteral("R&D")), QStringLiteral("Group 5 - R&&D"));
}

} // namespace
