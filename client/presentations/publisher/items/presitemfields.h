// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
struct PresentationItem;

// The item page's controls bound to the fields of the shown item. show() fills every control
// from the item and writes nothing; a user's edit writes the control's text (as the file's
// Windows-1252 bytes; memo lines end in CR LF as the file keeps them) straight into the item,
// then runs the binding's follow-up (mark the document unsaved, recalculate...).
//
// A memo shows at most kMaxLaidOutChars of its text, as the printout does: its layout time grows
// much faster than a line's length (a megabyte without a break takes most of a minute). The
// part not shown is kept: an edit changes the part shown and the item keeps the rest after it;
// emptying the memo empties the whole text.
//
//   fields.bind(SetupChg, &PresentationItem::SetupChg, recalc);
//   fields.bind(RunCharge1, [](PresentationItem &i) -> QByteArray & {
//       return i.AddClrRunChg[0];
//   }, recalc);
//   fields.show(item);
class PresItemFields : public QObject
{
    Q_OBJECT
public:
    using TextField = std::function<QByteArray &(PresentationItem &)>;
    using FollowUp = std::function<void()>;

    explicit PresItemFields(QObject *parent = nullptr)
        : QObject(parent)
    { }

    void bind(QLineEdit *edit, TextField field, FollowUp after);
    void bind(QLineEdit *edit, QByteArray PresentationItem::*field, FollowUp after);
    void bind(QPlainTextEdit *memo, QByteArray PresentationItem::*field, FollowUp after);
    void bind(QCheckBox *box, bool PresentationItem::*field, FollowUp after);

    // Shows the item's values (empty controls for none) without writing anything back.
    void show(PresentationItem *item);

private:
    struct Text
    {
        QLineEdit *edit = nullptr;
        QPlainTextEdit *memo = nullptr;
        TextField field;
    };
    struct Flag
    {
        QCheckBox *box;
        bool PresentationItem::*field;
    };

    void showText(const Text &text);

    PresentationItem *m_item = nullptr;
    QList<Text> m_texts;
    // Per memo showing a cut text: the part after what it shows.
    QHash<const QPlainTextEdit *, QString> m_hiddenTails;
    QList<Flag> m_flags;
    bool m_showing = false;
};
