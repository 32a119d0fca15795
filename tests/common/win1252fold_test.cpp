// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/win1252fold.h"

#include "common/win1252codec.h"

#include <gtest/gtest.h>

namespace {

// Reads up to the closing zero, so the text cannot hold a zero itself. Lone surrogates cannot be
// written as escapes in a literal, which is why their case below is put together from QChar
// values.
QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

// A character with a byte of its own stays; otherwise the marks that cannot be carried go, and
// what has no letter to fall back on becomes '?'. In "Dvořák" the ř has no byte and becomes r,
// while the á has one and stays.
TEST(Win1252Fold, KeepsTheLetterWithoutItsMarksElseMarksThePlace)
{
    // The flag tells whether something was lost, not whether the string differs. "Jose" with a
    // separate U+0301 comes out composed as "José", yet counts as unchanged.
    const struct
    {
        const char *what;
        QString text;
        QString folded;
        bool changed;
    } cases[] = {
        { "empty", {}, {}, false },
        { "carried, the special range too",
          u16(u"Caf\u00e9 \u20ac5 \u201eStra\u00dfe\u201c \u0152uvre\u2026 \u0160koda \u017d"),
          u16(u"Caf\u00e9 \u20ac5 \u201eStra\u00dfe\u201c \u0152uvre\u2026 \u0160koda \u017d"),
          false },
        { "a letter with a mark the codec lacks", u16(u"Dvo\u0159\u00e1k"), u16(u"Dvor\u00e1k"),
          true },
        { "Polish", u16(u"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144"),
          u16(u"Zaz\u00f3lc gesla jazn"), true },
        { "letters with a stroke or bar",
          u16(u"\u0141\u00f3d\u017a \u0110\u0111\u0126\u0127\u0131\u0166\u0167\u01b5\u01b6"),
          u16(u"L\u00f3dz DdHhiTtZz"), true },
        { "several marks keep the base", u16(u"\u0150 \u0218"), u16(u"O S"), true },
        // A mark the codec lacks costs only itself, whatever order NFC puts the marks in.
        { "the carried letter within several marks stays", u16(u"\u01d6 \u1ebf \u1ec7"),
          u16(u"\u00fc \u00ea \u00ea"), true },
        { "a carried letter followed by a mark the codec lacks",
          u16(u"\u00e9\u0323 e\u0301\u0323 \u00fc\u0304 \u00f1\u0330"),
          u16(u"\u00e9 \u00e9 \u00fc \u00f1"), true },
        { "a mark that composes after one the codec lacks", u16(u"e\u0323\u0301 a\u0328\u0301"),
          u16(u"\u00e9 \u00e1"), true },
        { "marks written apart compose first", u16(u"Jose\u0301 Nu\u0301n\u0303ez"),
          u16(u"Jos\u00e9 N\u00fa\u00f1ez"), false },
        { "a letter with marks apart that the codec lacks", u16(u"Dvor\u030c\u00e1k"),
          u16(u"Dvor\u00e1k"), true },
        { "a mark that composes with nothing goes with its letter", u16(u"x\u0301y"), u16(u"xy"),
          true },
        { "a mark with nothing before it", u16(u"\u0301a"), u16(u"?a"), true },
        { "other scripts", u16(u"\u738b \u4e2d\u6587, \u03a9\u03bc\u03ad\u03b3\u03b1 \u0419"),
          u16(u"? ??, ????? ?"), true },
        { "a symbol is no letter", u16(u"a \u2260 b"), u16(u"a ? b"), true },
        { "beyond U+FFFF, one mark each", u16(u"a\U0001F600b\U0001D400"), u16(u"a?b?"), true },
        { "lone surrogates", QStringLiteral("a") + QChar(0xD800) + u'b' + QChar(0xDC00),
          u16(u"a?b?"), true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of what is expected, so a call that leaves the flag unset fails,
        // also where false is right.
        bool changed = !c.changed;
        EXPECT_EQ(FoldToWin1252(c.text, &changed), c.folded);
        EXPECT_EQ(changed, c.changed);
    }
}

// Whatever the character, the result is one the codec carries, and a carried one stays as it is.
TEST(Win1252Fold, EveryCharacterComesOutCarried)
{
    // The counter is wider than 16 bits because a char16_t could never pass 0xFFFF and the loop
    // would not end.
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        const QChar ch { char16_t(u) };
        // Half a surrogate pair is no character by itself; the table above has a case for it.
        if (ch.isSurrogate())
            continue;
        bool changed = false;
        // The "a" gives a combining mark a letter to join: with U+0301 the result can be the
        // single character á.
        const QString folded = FoldToWin1252(QStringLiteral("a") + ch, &changed);
        ASSERT_TRUE(Win1252Codec::canEncode(folded)) << std::hex << uint(u);
        // One character may add at most one to the "a", and adds none when it joins the letter or
        // is dropped.
        ASSERT_LE(folded.size(), 2) << std::hex << uint(u);
        // A carried character must stand untouched behind the "a", at index 1.
        if (Win1252Codec::canEncode(ch)) {
            ASSERT_FALSE(changed) << std::hex << uint(u);
            ASSERT_EQ(folded.at(1).unicode(), u) << std::hex << uint(u);
        }
    }
}
