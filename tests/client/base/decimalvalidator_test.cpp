// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/decimalvalidator.h"

#include "tests/client/support/decimalfieldcases.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using Sign = DecimalValidator::Sign;
using State = QValidator::State;

// The rule on whole texts, as a stored value or a paste meets it; IsSavableDecimal takes the
// empty text and the numbers only.
TEST(DecimalRule, JudgesTexts)
{
    const struct
    {
        const char *text;
        Sign sign;
        State state;
        bool savable;
    } cases[] = {
        { "", Sign::None, QValidator::Intermediate, true },
        { "5", Sign::None, QValidator::Acceptable, true },
        { "5.50", Sign::None, QValidator::Acceptable, true },
        { ".5", Sign::None, QValidator::Acceptable, true },
        { "5.", Sign::None, QValidator::Acceptable, true },
        { ".", Sign::None, QValidator::Intermediate, false },
        { "5.002.50", Sign::None, QValidator::Invalid, false },
        { "1..2", Sign::None, QValidator::Invalid, false },
        { "..", Sign::None, QValidator::Invalid, false },
        { "5a", Sign::None, QValidator::Invalid, false },
        { " 5", Sign::None, QValidator::Invalid, false },
        { "-5", Sign::None, QValidator::Invalid, false },
        { "-5.5", Sign::LeadingMinus, QValidator::Acceptable, true },
        { "-", Sign::LeadingMinus, QValidator::Intermediate, false },
        { "-.", Sign::LeadingMinus, QValidator::Intermediate, false },
        { "--5", Sign::LeadingMinus, QValidator::Invalid, false },
        { "5-", Sign::LeadingMinus, QValidator::Invalid, false },
        { "-5.002.50", Sign::LeadingMinus, QValidator::Invalid, false },
        { "\xd9\xa5", Sign::None, QValidator::Invalid, false }, // an Arabic-Indic five
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(DecimalValidator::judge(text, c.sign), c.state);
        EXPECT_EQ(IsSavableDecimal(text, c.sign), c.savable);
    }
}

// Typed and pasted text through an edit that keeps the rule; its length limit stays.
TEST(DecimalRule, KeepsAFieldToOnePoint)
{
    for (const int limit : { 32767, 6 }) {
        SCOPED_TRACE(limit);
        QLineEdit field;
        field.setMaxLength(limit);
        KeepDecimal(&field);
        ExpectDecimalField(&field);
        EXPECT_EQ(field.maxLength(), limit);
    }
}

// A stored text is taken as it is, never cut or crashed on; it is judged when saved, and
// once it holds a second point, typing can mend it.
TEST(DecimalRule, AStoredTextStaysUntilMended)
{
    QLineEdit field;
    KeepDecimal(&field);
    field.setText(QStringLiteral("5.002.50"));
    EXPECT_EQ(field.text(), QStringLiteral("5.002.50"));
    EXPECT_FALSE(IsSavableDecimal(field.text()));
    field.setCursorPosition(5);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("5.00.50"));
    EXPECT_FALSE(IsSavableDecimal(field.text()));
    field.setCursorPosition(5);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("5.0050"));
    EXPECT_TRUE(IsSavableDecimal(field.text()));
}

} // namespace
