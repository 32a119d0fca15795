// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/win1252validator.h"

#include "common/win1252codec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

// What typing and pasting leave in a field whose text goes to the server or into a
// Windows-1252 file: the characters Windows-1252 carries, whichever way they arrive, and a
// notice at the field whenever others were left out. A form's test hands over each such field,
// ready to take keys (enabled); a line edit's length limit cuts the expected text as it cuts
// what is typed or pasted.
//
//   ExpectWin1252Field(editor.edit(ClientField::Title));
//   ExpectWin1252Field(editor.Memo);
struct Win1252FieldCase
{
    const char *name;
    QString start; // the field's text before, the caret at its end
    bool paste; // input comes from the clipboard, else it is typed key by key
    QString input;
    QString expected; // the field's text after, unless its limit cuts it
};

inline const Win1252FieldCase kWin1252FieldCases[] = {
    { "a name typed", {}, false, QStringLiteral("Dvo\u0159\u00e1k \u2603 \u4e2d\u6587"),
      QStringLiteral("Dvo\u00e1k  ") },
    { "a name pasted", {}, true, QStringLiteral("Dvo\u0159\u00e1k \u2603 \u4e2d\u6587"),
      QStringLiteral("Dvo\u00e1k  ") },
    { "a note typed", {}, false,
      QStringLiteral("Deliver to Zo\u00eb \u2603 \u4e2d\u6587 \u2014 \u201cfragile\u201d"),
      QStringLiteral("Deliver to Zo\u00eb   \u2014 \u201cfragile\u201d") },
    { "a note pasted", {}, true,
      QStringLiteral("Deliver to Zo\u00eb \u2603 \u4e2d\u6587 \u2014 \u201cfragile\u201d"),
      QStringLiteral("Deliver to Zo\u00eb   \u2014 \u201cfragile\u201d") },
    { "a character beyond 65535 pasted into a text", QStringLiteral("ab"), true,
      QStringLiteral("\U0001F600c"), QStringLiteral("abc") },
    // What a picture or other object leaves in text copied with it.
    { "an object's stand-in pasted", QStringLiteral("logo "), true,
      QStringLiteral("\ufffc here"), QStringLiteral("logo  here") },
    { "carried characters typed", {}, false,
      QStringLiteral("\u20ac \u00bd \u201cquoted\u201d Zo\u00eb"),
      QStringLiteral("\u20ac \u00bd \u201cquoted\u201d Zo\u00eb") },
    { "carried characters pasted", QStringLiteral("Zo\u00eb "), true,
      QStringLiteral("\u20ac \u00bd \u201cquoted\u201d"),
      QStringLiteral("Zo\u00eb \u20ac \u00bd \u201cquoted\u201d") },
};

// One key press per character, as a keyboard or an input method gives it; QTest::keyClicks
// takes Latin-1 only.
inline void TypeText(QWidget *field, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString one = text.mid(i, length);
        i += length - 1;
        const Qt::Key key = length == 1 ? Qt::Key(one.at(0).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, field, key, one, Qt::NoModifier);
    }
}

namespace win1252fields {

inline QString textOf(const QLineEdit *f) { return f->text(); }
inline QString textOf(const QPlainTextEdit *f) { return f->toPlainText(); }
inline QString textOf(const QTextEdit *f) { return f->toPlainText(); }
inline void start(QLineEdit *f, const QString &text)
{
    f->setText(text);
    f->setCursorPosition(int(f->text().size()));
}
template<class Memo>
void start(Memo *f, const QString &text)
{
    f->setPlainText(text);
    f->moveCursor(QTextCursor::End);
}
inline int limitOf(const QLineEdit *f) { return f->maxLength(); }
inline int limitOf(const QWidget *) { return 32767; }

// What a field with room for limit characters holds after the case, and what was left out of
// it: a paste is cut to the room left before it is judged, a typed key finds room or is lost
// before it is judged.
struct Outcome
{
    QString text;
    QString uncarried;
};
inline Outcome outcomeOf(const Win1252FieldCase &c, int limit)
{
    if (c.paste) {
        QString in = c.input.left(std::max<qsizetype>(0, limit - c.start.size()));
        const QString left = Win1252Validator::takeUncarried(in);
        return { c.start + in, left };
    }
    Outcome o { c.start, {} };
    for (const QChar ch : c.input) {
        if (o.text.size() >= limit)
            break;
        if (Win1252Codec::canEncode(ch))
            o.text += ch;
        else
            o.uncarried += ch;
    }
    return o;
}

// The notice of an earlier case goes, so that each case shows its own.
inline void hideNotice(QWidget *field)
{
    if (auto *notice = field->findChild<QWidget *>(QStringLiteral("win1252Notice")))
        notice->hide();
}

template<class Field>
void expect(Field *field)
{
    SCOPED_TRACE(field->objectName().toStdString());
    ASSERT_TRUE(field->isEnabled());
    for (const Win1252FieldCase &c : kWin1252FieldCases) {
        SCOPED_TRACE(c.name);
        start(field, c.start);
        hideNotice(field);
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.input);
            field->paste();
        } else {
            TypeText(field, c.input);
        }
        const int limit = limitOf(field);
        // A start longer than the field's limit is cut as it is set.
        const Outcome due = outcomeOf({ c.name, c.start.left(limit), c.paste, c.input, {} }, limit);
        EXPECT_EQ(textOf(field), c.start.size() + c.input.size() <= limit ? c.expected : due.text);
        const QString notice = ShownUncarriedNotice(field);
        if (due.uncarried.isEmpty())
            EXPECT_EQ(notice, QString());
        else
            EXPECT_TRUE(notice.contains(due.uncarried.right(1))) << notice.toStdString();
    }
    start(field, QString());
    hideNotice(field);
}

} // namespace win1252fields

inline void ExpectWin1252Field(QLineEdit *field) { win1252fields::expect(field); }
inline void ExpectWin1252Field(QPlainTextEdit *field) { win1252fields::expect(field); }
inline void ExpectWin1252Field(QTextEdit *field) { win1252fields::expect(field); }
