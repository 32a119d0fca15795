// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/win1252codec.h"

#include <gtest/gtest.h>

// Checks the Windows-1252 codec in both directions: single characters against a table, all 256
// byte values in a round trip, and strings with characters that have no byte. The last test ties
// canEncode to what fromUnicode really writes, so that the two cannot drift apart.
TEST(Win1252Codec, MapsTheSpecialRangeBothWays)
{
    struct Case
    {
        unsigned char byte;
        char16_t unicode;
    };
    // Between 0x80 and 0x9F the code page differs from Latin-1, for example 0x80 is U+20AC. The
    // bytes 0x81 and 0x8D have no character there and map to the control of the same number, so
    // that they are not lost.
    const Case cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x85, 0x2026}, {0x92, 0x2019}, {0x99, 0x2122},
        {0x9F, 0x0178},  {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x81, 0x0081},
        {0x8D, 0x008D},  {0x09, 0x0009},
    };
    for (const Case &c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(Win1252Codec::toUnicode(byte).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(Win1252Codec::fromUnicode(QChar(c.unicode)), byte) << int(c.byte);
    }
}

TEST(Win1252Codec, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // This fails if two bytes decode to the same character, or if one decodes to a character that
    // has no byte.
    EXPECT_EQ(Win1252Codec::fromUnicode(Win1252Codec::toUnicode(all)), all);
}

TEST(Win1252Codec, UnmappableCharactersBecomeQuestionMarks)
{
    // U+1F600 takes two UTF-16 units in a QString and each unit becomes a '?', hence two at the
    // end.
    EXPECT_EQ(Win1252Codec::fromUnicode(QStringLiteral("a\u4e2db\U0001F600")), QByteArray("a?b??"));
    EXPECT_EQ(Win1252Codec::fromUnicode(QStringLiteral("Caf\u00e9 \u20ac5")),
              QByteArray("Caf\xe9 \x80" "5"));
}

// What has a byte of its own is carried; the rest would be written as '?'. A '?' typed as such
// is carried.
TEST(Win1252Codec, TellsWhatItCanCarry)
{
    const struct
    {
        const char16_t *text;
        bool carried;
    } cases[] = {
        { u"\u20ac \u00bd \u201cquoted\u201d Zo\u00eb?", true },
        { u"\u0081\u008d\u008f\u0090\u009d\u00ff", true },
        { u"", true },
        { u"Dvo\u0159\u00e1k", false },
        { u"\u2603", false },
        { u"\u4e2d\u6587", false },
        { u"\U0001F600", false },
        { u"\u0080", false }, // the C1 control whose byte is the euro sign's
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Win1252Codec::canEncode(text), c.carried);
        // A '?' in the result has two possible sources, a character that was replaced or one that
        // was in the text; the first case has only the second.
        EXPECT_EQ(Win1252Codec::fromUnicode(text).contains('?'), !c.carried || text.contains(u'?'));
    }
}
