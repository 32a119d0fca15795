// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/decimalvalidator.h"

#include "tests/client/support/decimalfieldcases.h"
#include "tests/support/fakeprompts.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Kind = DecimalValidator::Kind;

// The rule on whole texts, as a stored value, a paste or a leaving meets them: what each kind
// stores for a text (null: refused). A ',' counts only between thousands, as the grid reads it.
TEST(DecimalRule, ReadsWholeTextsByTheGridsRule)
{
    const struct
    {
        const char *text;
        Kind kind;
        const char *saved; // null: refused
    } cases[] = {
        { "", Kind::Amount, "" },
        { "  ", Kind::Amount, "" },
        { "5", Kind::Amount, "5" },
        { "5.50", Kind::Amount, "5.50" },
        { ".5", Kind::Amount, "0.5" },
        { "5.", Kind::Amount, "5" },
        { "1,250.00", Kind::Amount, "1250.00" },
        { "1,250", Kind::Amount, "1250" },
        { "1 250", Kind::Amount, "1250" },
        { "$8.25", Kind::Amount, "8.25" },
        { "12.50 ea", Kind::Amount, "12.50" },
        { "12,50", Kind::Amount, nullptr },
        { "10-12", Kind::Amount, nullptr },
        { "1e3", Kind::Amount, nullptr },
        { "1.2.3", Kind::Amount, nullptr },
        { "8,25", Kind::Amount, nullptr },
        { "1,2,3", Kind::Amount, nullptr },
        { ".", Kind::Amount, nullptr },
        { "abc", Kind::Amount, nullptr },
        { "-5", Kind::Amount, nullptr },
        { "-5.5", Kind::SignedAmount, "-5.5" },
        { "-1,250.5", Kind::SignedAmount, "-1250.5" },
        { "-12,50", Kind::SignedAmount, nullptr },
        { "-", Kind::SignedAmount, nullptr },
        { "250", Kind::Count, "250" },
        { "1,000", Kind::Count, "1000" },
        { "0", Kind::Count, "0" },
        { "2147483647", Kind::Count, "2147483647" },
        { "2147483648", Kind::Count, nullptr },
        { "9999999999", Kind::Count, nullptr },
        { "12.5", Kind::Count, nullptr },
        { "1e3", Kind::Count, nullptr },
        { "12,5", Kind::Count, nullptr },
        { "-3", Kind::Count, nullptr },
        // A grid's cell keeps its text as typed; only a text that is no price is refused.
        { "1,250.00", Kind::PriceText, "1,250.00" },
        { "$12.50 ea", Kind::PriceText, "$12.50 ea" },
        { "  ", Kind::PriceText, "  " },
        { "12,50", Kind::PriceText, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as kind " + std::to_string(int(c.kind)));
        const QString text = QString::fromLatin1(c.text);
        const std::optional<QString> saved = DecimalValidator::savedText(text, c.kind);
        EXPECT_EQ(saved, c.saved ? std::optional(QString::fromLatin1(c.saved)) : std::nullopt);
        EXPECT_EQ(DecimalValidator::accepts(text, c.kind), c.saved != nullptr);
    }
    EXPECT_EQ(DecimalValidator::read(u"1,250.00", Kind::Amount),
              PriceDecimal::fromPlainText(u"1250"));
    EXPECT_EQ(DecimalValidator::read(u"", Kind::Amount), std::nullopt);
}

// Typed key by key, pasted and left, through a field of each kind; its length limit stays.
TEST(DecimalRule, KeepsEveryKeyAndJudgesTheFieldWhenLeft)
{
    for (const Kind kind : { Kind::Amount, Kind::SignedAmount, Kind::Count }) {
        for (const int limit : { 32767, 6 }) {
            SCOPED_TRACE(std::to_string(int(kind)) + " limited to " + std::to_string(limit));
            QWidget window;
            auto *field = new QLineEdit(&window);
            (new QVBoxLayout(&window))->addWidget(field);
            field->setMaxLength(limit);
            KeepDecimal(field, kind);
            ExpectNumberField(field, kind);
            EXPECT_EQ(field->maxLength(), limit);
        }
    }
}

// A stored text is shown as it is and left alone when the field is left unchanged; typed over
// and refused, the field gives it back whole however far its limit came down.
TEST(DecimalRule, AStoredTextStaysUntilTypedOver)
{
    QLineEdit field;
    KeepDecimal(&field);
    field.setText(QStringLiteral("12,50"));
    LeaveNumberField(&field);
    EXPECT_EQ(field.text(), QStringLiteral("12,50"));
    EXPECT_EQ(DecimalValidator::of(&field)->refusedOnLeave(), QString());

    // Loaded past a typing limit of 4 (the limit raised to hold it, as SetTextWhole does),
    // typed over, and the limit down again with the shorter text.
    const QString longer = QString(12, u'9');
    field.setMaxLength(int(longer.size()));
    field.setText(longer);
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("8,2"));
    field.setMaxLength(4);
    LeaveNumberField(&field);
    EXPECT_EQ(field.text(), longer);
}

// A switch to another window or a menu is no leaving: the text typed on the way stays.
TEST(DecimalRule, AnotherWindowOrAMenuIsNoLeaving)
{
    QLineEdit field;
    KeepDecimal(&field);
    QTest::keyClicks(&field, QStringLiteral("1,2"));
    for (const Qt::FocusReason reason : { Qt::ActiveWindowFocusReason, Qt::PopupFocusReason }) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(&field, &out);
        EXPECT_EQ(field.text(), QStringLiteral("1,2"));
    }
    QTest::keyClicks(&field, QStringLiteral("50.00"));
    LeaveNumberField(&field);
    EXPECT_EQ(field.text(), QStringLiteral("1250.00"));
}

// A form's save: the number is handed over written plainly; a text that is no number, and a
// refusal made when the field was left (the click on Save that left it), are told in a box
// once each, and nothing is handed over.
TEST(DecimalRule, TheSaveCheckTellsWhatIsNotTaken)
{
    FakePrompts prompts;
    QWidget window;
    auto *field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    KeepDecimal(field);
    field->setText(QStringLiteral("4.75"));
    const auto check = [&] {
        return CheckSavableDecimal(field, QStringLiteral("Invalid price"),
                                   QStringLiteral("The price"), &window);
    };

    field->setText(QStringLiteral("1,250.00"));
    EXPECT_EQ(check(), std::optional(QStringLiteral("1250.00")));
    EXPECT_TRUE(prompts.shown.isEmpty());

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("12,50"));
    EXPECT_FALSE(IsSavableDecimal(field));
    EXPECT_EQ(check(), std::nullopt);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Invalid price"));
    EXPECT_EQ(prompts.shown.at(0).text,
              QStringLiteral("The price \"12,50\" is not %1.  Please correct it or clear it.")
                  .arg(DecimalValidator::describe(Kind::Amount)));
    EXPECT_EQ(field->text(), QStringLiteral("12,50"));

    LeaveNumberField(field);
    EXPECT_EQ(field->text(), QStringLiteral("1,250.00"));
    EXPECT_FALSE(IsSavableDecimal(field));
    prompts.shown.clear();
    EXPECT_EQ(check(), std::nullopt);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown.at(0).text.startsWith(
        QStringLiteral("The price \"12,50\" was not taken: it is not one number of 0 or more")))
        << prompts.shown.at(0).text.toStdString();
    // Told once: saving again keeps what the field holds.
    prompts.shown.clear();
    EXPECT_EQ(check(), std::optional(QStringLiteral("1250.00")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
