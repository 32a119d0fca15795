// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/scrambletext.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(ScrambleText, IsItsOwnInverseAndNeverMakesZeroBytes)
{
    QByteArray every;
    for (int b = 1; b < 256; ++b)
        every.append(static_cast<char>(b));
    const QByteArray texts[] = {"", "a", "Secret123", "aaaaaaaa", "p\xe9" "ss w\x80rd\t!", every.left(199)};
    for (const QByteArray &text : texts) {
        const QByteArray scrambled = ScrambleText(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_FALSE(scrambled.contains('\0')) << text.toHex().constData();
        EXPECT_EQ(ScrambleText(scrambled), text) << text.toHex().constData();
    }
}

TEST(ScrambleText, DependsOnPositionAndHidesPrintableText)
{
    const QByteArray scrambled = ScrambleText("aaaaaaaa");
    EXPECT_NE(scrambled, QByteArray("aaaaaaaa"));
    // The same character at different positions gives different bytes.
    EXPECT_GT(QSet<char>(scrambled.begin(), scrambled.end()).size(), 4);
    // Printable stays printable, so the result can travel in a text field.
    for (char c : ScrambleText("Zz09 ~!"))
        EXPECT_TRUE(c >= 0x20 && c <= 0x7e);
}

TEST(ScrambleText, KeepsAtMost199Characters)
{
    const QByteArray longText(300, 'x');
    EXPECT_EQ(ScrambleText(longText).size(), 199);
    EXPECT_EQ(ScrambleText(ScrambleText(longText)), longText.left(199));
}
