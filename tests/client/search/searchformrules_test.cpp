// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/picklistrules.h"
#include "client/search/form/searchfieldkeys.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/searchpreset.h"

#include <QMap>

#include <optional>

#include <gtest/gtest.h>

namespace {

using Action = SearchFieldKeyAction;
using Keys = SearchFieldKeys;

// Each row gives the kind of field, the key and whether the whole text is selected, and expects
// one action. A selection turns plain typing into typing over it, while Enter moves on or, in a
// word list with everything selected, takes the picked word.
TEST(SearchFieldKeyFilter, KeepsOnlyTheFieldsKeysAndEnterNeverTypes)
{
    const struct
    {
        Keys keys;
        QChar key;
        // Tells typing that replaces the text from typing that adds to it; for Enter in a word
        // list it also decides between keeping and leaving the text.
        bool wholeSelected;
        Action action;
    } cases[] = {
        // A number field drops no key: its rule reads the whole text when it is left.
        { Keys::Number, u'7', false, Action::Type },
        { Keys::Number, u'.', false, Action::Type },
        { Keys::Number, u'\b', false, Action::Type },
        { Keys::Number, u'a', false, Action::Type },
        { Keys::Number, u'-', false, Action::Type },
        { Keys::Number, u',', false, Action::Type },
        { Keys::Number, u'5', true, Action::TypeOverSelection },
        { Keys::Number, u'\r', true, Action::NextControl },
        { Keys::PriceCode, u'q', false, Action::Type },
        { Keys::PriceCode, u'Q', true, Action::TypeOverSelection },
        { Keys::PriceCode, u'1', false, Action::Drop },
        { Keys::PriceCode, u'\u00e9', false, Action::Drop },
        { Keys::PriceCode, u'\r', false, Action::NextControl },
        { Keys::WordList, u'x', false, Action::Type },
        { Keys::WordList, u'*', true, Action::TypeOverSelection },
        // Enter with the whole text selected keeps the text: it takes the pick list's word.
        { Keys::WordList, u'\r', true, Action::TakePickWord },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecideSearchFieldKey(c.keys, c.key, c.wholeSelected), c.action)
            << int(c.keys) << " '" << QString(c.key).toStdString() << "' " << c.wholeSelected;
}

// The result depends on key, modifiers and text together. Shift and the keypad still count as
// typing, but Control, Alt and Meta make a shortcut even when the event carries a printable text,
// as with Meta and "v".
TEST(SearchFieldKeyFilter, TheCharacterAKeyPressTypes)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        // The text alone is not enough to decide: Delete and Tab carry a character of their own
        // and still type nothing.
        const char *text;
        std::optional<QChar> typed;
    } cases[] = {
        { Qt::Key_Return, Qt::NoModifier, "\r", u'\r' },
        { Qt::Key_Enter, Qt::KeypadModifier, "\r", u'\r' },
        { Qt::Key_Backspace, Qt::NoModifier, "\b", u'\b' },
        { Qt::Key_A, Qt::NoModifier, "a", u'a' },
        { Qt::Key_A, Qt::ShiftModifier, "A", u'A' },
        { Qt::Key_5, Qt::KeypadModifier, "5", u'5' },
        // Shortcuts, and keys that type nothing, never reach a filter.
        { Qt::Key_A, Qt::ControlModifier, "\x01", std::nullopt },
        { Qt::Key_Return, Qt::AltModifier, "\r", std::nullopt },
        { Qt::Key_V, Qt::MetaModifier, "v", std::nullopt },
        { Qt::Key_Left, Qt::NoModifier, "", std::nullopt },
        { Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt },
        { Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SearchFieldKeyChar(c.key, c.modifiers, QString::fromLatin1(c.text)), c.typed)
            << c.key << " " << int(c.modifiers);
}

// A server that knows a fixed set of categories and counts what it is asked.
struct Categories
{
    // Keys must be lower case, because lookup() lowers the name before it searches here.
    QMap<QString, int> known;
    // Keeps the names as they were asked, before lowering and in order, so tests can check
    // spelling and sequence.
    QStringList asked;

    // The returned function holds a pointer to this object, which must therefore outlive it.
    CategoryLookup lookup()
    {
        return [this](const QString &name) {
            asked << name;
            // 0 stands for a category that is not known, so known must not map a name to 0.
            return known.value(name.toLower(), 0);
        };
    }
};

// The trimmed text is tried as a category, then with an added 's'. When neither is known, a number
// may go to the supplier field and anything else becomes keywords, its words joined with AND. The
// number 60123 counts as a supplier, but 49999 and 70000 do not, so five digits alone are not
// enough.
TEST(SearchPreset, QuickSearchTable)
{
    const struct
    {
        const char *text;
        QString entCat;
        int categoryNumber;
        QString addSupp;
        QString entKey;
        QStringList asked;
    } cases[] = {
        { "pen", "pens", 12, {}, {}, { "pen", "pens" } },
        { "  Mugs ", "Mugs", 7, {}, {}, { "Mugs" } },
        { "60123", {}, 0, "60123", {}, { "60123", "60123s" } },
        { "49999", {}, 0, {}, "49999", { "49999", "49999s" } },
        { "70000", {}, 0, {}, "70000", { "70000", "70000s" } },
        { "red mug", {}, 0, {}, "red AND mug", { "red mug", "red mugs" } },
        // A word ending in 's' is not tried with another 's'.
        { "glass", {}, 0, {}, "glass", { "glass" } },
    };
    for (const auto &c : cases) {
        // A new server for each row, since asked would otherwise still hold the questions of the
        // rows before.
        Categories server;
        server.known = { { QStringLiteral("pens"), 12 }, { QStringLiteral("mugs"), 7 } };
        SearchFormState state;
        EXPECT_TRUE(PresetSearchCriteria(state, SearchPresetKind::QuickSearch,
                                         QString::fromLatin1(c.text), 0, server.lookup()))
            << c.text;
        // A match keeps the spelling that was asked: "Mugs" stays capitalised although the server
        // knows "mugs", and "pen" becomes "pens" because that form was the one found.
        EXPECT_EQ(state.EntCat, c.entCat) << c.text;
        EXPECT_EQ(state.CategoryNumber, c.categoryNumber) << c.text;
        EXPECT_EQ(state.AddSuppFld, c.addSupp) << c.text;
        EXPECT_EQ(state.EntKey, c.entKey) << c.text;
        // Order and number of questions count: after a hit on the first name, as with "Mugs", the
        // second must not be asked.
        EXPECT_EQ(server.asked, c.asked) << c.text;
    }
}

TEST(SearchPreset, EmptyQuickSearchPresetsNothingOtherKindsAskForTheSearch)
{
    Categories server;
    SearchFormState state;
    // Blanks alone count as empty: the answer is false, the form stays untouched and the server is
    // not asked.
    EXPECT_FALSE(PresetSearchCriteria(state, SearchPresetKind::QuickSearch, QStringLiteral("  "), 0,
                                      server.lookup()));
    EXPECT_EQ(state, SearchFormState {});
    EXPECT_TRUE(server.asked.isEmpty());

    EXPECT_TRUE(PresetSearchCriteria(state, SearchPresetKind::Category, QStringLiteral("Pens"), 12,
                                     server.lookup()));
    EXPECT_EQ(state.EntCat, QStringLiteral("Pens"));
    EXPECT_EQ(state.CategoryNumber, 12);
    EXPECT_TRUE(PresetSearchCriteria(state, SearchPresetKind::ProductCode, QStringLiteral("500001"),
                                     0, server.lookup()));
    EXPECT_EQ(state.EntTPC, QStringLiteral("500001"));
    const SearchFormState before = state;
    // A kind that fills no field still answers true, so the search is asked for with the form as
    // it was.
    EXPECT_TRUE(PresetSearchCriteria(state, 9, QStringLiteral("x"), 1, server.lookup()));
    EXPECT_EQ(state, before);
    // The list is still empty after all the calls above: the category came with its number 12, so
    // it needed no lookup.
    EXPECT_TRUE(server.asked.isEmpty());
}

// The prefix loses its star and its outer blanks for each kind tried here, but the star counts as
// a wildcard just for some: "mug*" of kind 1 is one, "pen*" of kind 0 is not.
TEST(PickListRules, PrefixAndWildcard)
{
    const struct
    {
        int kind;
        const char *typed;
        const char *prefix;
        bool wildcard;
    } cases[] = {
        { 6, " red* ", "red", true }, { 1, "mug*", "mug", true },   { 0, "pen*", "pen", false },
        { 14, "mid*", "mid", false }, { 5, "flag", "flag", false }, { 1, "", "", false },
    };
    for (const auto &c : cases) {
        const PickPrefix read = ReadPickPrefix(c.kind, QString::fromLatin1(c.typed));
        EXPECT_EQ(read.prefix, QString::fromLatin1(c.prefix)) << c.typed;
        EXPECT_EQ(read.wildcard, c.wildcard) << c.typed;
    }
}

// With a wildcard all words that begin with the prefix are selected, REDWOOD included, as the
// match need not end at a word break. Without one just the first match is, so "re" selects RED
// alone. Case does not matter, and an empty prefix matches the first word if there is one.
TEST(PickListRules, SelectionAfterAFill)
{
    const QStringList words { "RED", "RED WHITE", "REDWOOD", "ROSE" };
    EXPECT_EQ(PickListSelection(words, QStringLiteral("red"), true), (QList<int> { 0, 1, 2 }));
    EXPECT_EQ(PickListSelection(words, QStringLiteral("re"), false), (QList<int> { 0 }));
    EXPECT_EQ(PickListSelection(words, QString(), false), (QList<int> { 0 }));
    EXPECT_EQ(PickListSelection(words, QStringLiteral("blue"), false), QList<int> {});
    EXPECT_EQ(PickListSelection({}, QString(), false), QList<int> {});
}

// Pads the number to two digits, so 9 gives "W09" and the words sort in the order of their
// numbers.
QStringList numbered(int from, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("W%1").arg(from + i, 2, 10, QChar(u'0'));
    return words;
}

// A positive move starts from the last word and adds below it; a negative one starts from the
// first word and adds above it. A full window drops as many words at the other end as it gains.
TEST(PickListRules, MovesKeepAWindowOfTwentyWords)
{
    QStringList full = numbered(10, 20);
    EXPECT_EQ(PickMoveAnchor(full, 1), QStringLiteral("W29"));
    EXPECT_EQ(PickMoveAnchor(full, -19), QStringLiteral("W10"));

    QStringList down = full;
    MovePickWords(down, { QStringLiteral("W30") }, 1);
    EXPECT_EQ(down, numbered(11, 20));

    QStringList up = full;
    // The words come nearest first and each goes on top in turn: W09, then W08 above it. The two
    // lowest, W28 and W29, fall out, which leaves W08 to W27.
    MovePickWords(up, { QStringLiteral("W09"), QStringLiteral("W08") }, -19);
    EXPECT_EQ(up, numbered(8, 20));

    // A list that is not full grows instead of dropping.
    QStringList shortList = numbered(1, 3);
    MovePickWords(shortList, { QStringLiteral("W04") }, 1);
    EXPECT_EQ(shortList, numbered(1, 4));
}

TEST(PickListRules, SupplierFieldListsFollowTheLookupType)
{
    // The loop uses the lookup type itself as the index, so the entries must stand in the order of
    // the SupplierLookup values, and a type added within the loop's range needs its entry here.
    const int kinds[] = { 13, 12, 11, 15, 16, 18, PickListKind::PersonalIds };
    for (int type = SupplierLookup::LineName; type <= SupplierLookup::PersonalId; ++type)
        EXPECT_EQ(SupplierPickListKind(type), kinds[type]) << type;
}

TEST(PickListRules, CategoryExitTakesTheSelectedCategoryOverATypedPrefix)
{
    const int category = CriteriaFieldKind::Category;
    // The list writes an ampersand doubled, as captions do to show a plain one; the field must get
    // it back as a single character.
    const QString picked = QStringLiteral("Pens && Pencils");
    // The picked category wins over the typed prefix; without a pick the typed text stays, with
    // its outer blanks removed.
    EXPECT_EQ(CategoryExitText(QStringLiteral(" pen "), category, picked),
              QStringLiteral("Pens & Pencils"));
    EXPECT_EQ(CategoryExitText(QStringLiteral(" pen "), category, QString()),
              QStringLiteral("pen"));
    // An emptied field stays empty; a list of another kind is no choice.
    EXPECT_EQ(CategoryExitText(QStringLiteral("  "), category, picked), QString());
    EXPECT_EQ(CategoryExitText(QStringLiteral("pen"), CriteriaFieldKind::Keywords, picked),
              QStringLiteral("pen"));
}
} // namespace
