// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/decimalvalidator.h"
#include "client/base/win1252validator.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// What typing, pasting and leaving do to a field that holds a number. Every key typed stays
// (none is dropped so that the digits after it make another number); leaving the field reads
// the whole text: a number stays as the number it stores, written plainly, and anything else is
// refused, the field taking back what it held before with a notice beside it. A form's test
// hands over each of its number fields, ready to take keys (enabled); cases longer than the
// field's typing limit are passed over.
//
//   ExpectNumberField(editor.PriceFld, DecimalValidator::Kind::Amount);
struct NumberFieldCase
{
    const char *name;
    DecimalValidator::Kind kind;
    bool paste; // from the clipboard, else typed key by key
    QString input;
    QString left; // what the field shows once left; null: refused, what it held before
};

inline const NumberFieldCase kNumberFieldCases[] = {
    { "thousands parted", DecimalValidator::Kind::Amount, false, QStringLiteral("1,250.00"),
      QStringLiteral("1250.00") },
    { "a decimal comma", DecimalValidator::Kind::Amount, false, QStringLiteral("12,50"), {} },
    { "a rate with a decimal comma", DecimalValidator::Kind::Amount, false,
      QStringLiteral("8,25"), {} },
    { "a decimal comma pasted", DecimalValidator::Kind::Amount, true, QStringLiteral("12,50"),
      {} },
    { "a point alone", DecimalValidator::Kind::Amount, false, QStringLiteral("."), {} },
    { "letters", DecimalValidator::Kind::Amount, false, QStringLiteral("abc"), {} },
    { "below 0", DecimalValidator::Kind::Amount, false, QStringLiteral("-5"), {} },
    { "a trailing point", DecimalValidator::Kind::Amount, false, QStringLiteral("5."),
      QStringLiteral("5") },
    { "a leading point", DecimalValidator::Kind::Amount, false, QStringLiteral(".5"),
      QStringLiteral("0.5") },
    { "emptied", DecimalValidator::Kind::Amount, false, QString(""), QString("") },
    { "a number pasted", DecimalValidator::Kind::Amount, true, QStringLiteral("2.5"),
      QStringLiteral("2.5") },
    { "a signed amount", DecimalValidator::Kind::SignedAmount, false, QStringLiteral("-5.5"),
      QStringLiteral("-5.5") },
    { "a signed amount with a decimal comma", DecimalValidator::Kind::SignedAmount, false,
      QStringLiteral("-12,50"), {} },
    { "a count's thousands", DecimalValidator::Kind::Count, false, QStringLiteral("1,000"),
      QStringLiteral("1000") },
    { "a count with a point", DecimalValidator::Kind::Count, false, QStringLiteral("12.5"), {} },
    { "a count past its range", DecimalValidator::Kind::Count, false,
      QStringLiteral("9999999999"), {} },
    { "a count with a decimal comma", DecimalValidator::Kind::Count, false,
      QStringLiteral("12,5"), {} },
};

// Leaves the field as a Tab or a click elsewhere would.
inline void LeaveNumberField(QLineEdit *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// The notice shown beside field within a generous wait, empty when none came.
inline QString AwaitFieldNotice(const QWidget *field)
{
    QDeadlineTimer limit(10000);
    while (ShownUncarriedNotice(field).isEmpty() && !limit.hasExpired())
        QTest::qWait(10);
    return ShownUncarriedNotice(field);
}

// Runs the cases of the field's kind, and of the kinds it takes more than (an amount's for a
// signed amount) through the field, starting each from start.
inline void ExpectNumberField(QLineEdit *field, DecimalValidator::Kind kind,
                              const QString &start = QStringLiteral("7"))
{
    using Kind = DecimalValidator::Kind;
    SCOPED_TRACE(field->objectName().toStdString());
    ASSERT_TRUE(field->isEnabled());
    ASSERT_TRUE(DecimalValidator::of(field));
    EXPECT_EQ(DecimalValidator::of(field)->kind(), kind);
    for (const NumberFieldCase &c : kNumberFieldCases) {
        const bool signedAmount = kind == Kind::SignedAmount && c.kind == Kind::Amount;
        if ((c.kind != kind && !signedAmount) || c.input.size() > field->maxLength())
            continue;
        SCOPED_TRACE(c.name);
        field->setText(start);
        field->selectAll();
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.input);
            field->paste();
        } else {
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, c.input);
        }
        EXPECT_EQ(field->text(), c.input) << "a key was dropped";
        LeaveNumberField(field);
        // A signed amount takes "-5" as it is.
        const QString left = signedAmount && c.input == u"-5" ? c.input : c.left;
        if (left.isNull()) {
            EXPECT_EQ(field->text(), start);
            EXPECT_EQ(AwaitFieldNotice(field), DecimalValidator::refusedNotice(c.input, kind));
            EXPECT_EQ(DecimalValidator::of(field)->refusedOnLeave(), c.input);
            // One undo brings back what was typed.
            field->undo();
            EXPECT_EQ(field->text(), c.input);
        } else {
            EXPECT_EQ(field->text(), left);
            EXPECT_EQ(DecimalValidator::of(field)->refusedOnLeave(), QString());
        }
    }
    field->clear();
}

// Stored texts a number field is loaded with, by the form's own way of loading. Each is shown
// whole whatever the field's typing limit, so the save's check sees it as it is stored: a
// number is saved as the number it shows, anything else is refused until mended.
struct StoredDecimalCase
{
    const char *name;
    QString stored;
    QString saved; // null: refused
};

inline const StoredDecimalCase kStoredDecimalCases[] = {
    { "30 digits", QString(30, u'9'), QString(30, u'9') },
    { "a decimal comma", QStringLiteral("12,50"), {} },
    { "a point alone", QStringLiteral("."), {} },
    { "a number", QStringLiteral("6.875"), QStringLiteral("6.875") },
    { "thousands parted", QStringLiteral("1,250.00"), QStringLiteral("1250.00") },
};
