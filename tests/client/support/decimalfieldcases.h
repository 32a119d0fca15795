// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// What typing and pasting leave in a field that holds a decimal number: at most one point,
// whichever way the text arrives; a point alone and a trailing point stay typable. A form's
// test hands over each of its decimal fields, ready to take keys (enabled); the field's
// length limit cuts the expected text as it cuts what is typed or pasted.
//
//   ExpectDecimalField(editor.PriceFld);
struct DecimalFieldCase
{
    const char *name;
    QString start; // the field's text before, the caret at its end
    bool paste; // input comes from the clipboard, else it is typed key by key
    QString input;
    QString expected;
};

inline const DecimalFieldCase kDecimalFieldCases[] = {
    { "second point typed", {}, false, QStringLiteral("5.002.50"), QStringLiteral("5.00250") },
    { "two points in a row typed", {}, false, QStringLiteral("1..2"), QStringLiteral("1.2") },
    { "a point alone", {}, false, QStringLiteral("."), QStringLiteral(".") },
    { "a trailing point", {}, false, QStringLiteral("5."), QStringLiteral("5.") },
    { "two points pasted", {}, true, QStringLiteral("5.002.50"), QString() },
    { "a point pasted after one", QStringLiteral("5.0"), true, QStringLiteral("2.5"),
      QStringLiteral("5.0") },
    { "digits pasted after a point", QStringLiteral("5.0"), true, QStringLiteral("25"),
      QStringLiteral("5.025") },
    { "a number pasted", {}, true, QStringLiteral("2.5"), QStringLiteral("2.5") },
};

inline void ExpectDecimalField(QLineEdit *field)
{
    SCOPED_TRACE(field->objectName().toStdString());
    ASSERT_TRUE(field->isEnabled());
    for (const DecimalFieldCase &c : kDecimalFieldCases) {
        SCOPED_TRACE(c.name);
        field->setText(c.start);
        field->setCursorPosition(int(field->text().size()));
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.input);
            field->paste();
        } else {
            QTest::keyClicks(field, c.input);
        }
        QString expected = c.expected.left(field->maxLength());
        const QString whole = c.start + c.input;
        if (c.paste && whole.size() > field->maxLength()) {
            // A paste is cut to the room left before it is judged: what fits goes in when it
            // holds one point at most.
            const QString cut = whole.left(field->maxLength());
            expected = cut.count(u'.') <= 1 ? cut : c.start;
        }
        EXPECT_EQ(field->text(), expected);
    }
    field->clear();
}

// Stored texts a decimal field is loaded with, by the form's own way of loading. Each is shown
// whole whatever the field's typing limit, so the save's check sees it as it is stored: a
// number is saved unchanged, anything else is refused until mended.
struct StoredDecimalCase
{
    const char *name;
    QString stored;
    bool savable;
};

inline const StoredDecimalCase kStoredDecimalCases[] = {
    { "300 digits", QString(300, u'9'), true },
    { "two points", QStringLiteral("5.002.50"), false },
    { "a point alone", QStringLiteral("."), false },
    { "a number", QStringLiteral("6.875"), true },
};
