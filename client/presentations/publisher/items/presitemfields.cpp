// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitemfields.h"

#include "client/base/memotext.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presutils.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

namespace {

// Memo texts as the item keeps them (CR LF line ends) and as a memo shows them.
QString MemoTextOf(const QByteArray &bytes)
{
    // Only CR LF pairs are turned into LF, so a line break counts as one character wherever the
    // text is measured or cut.
    return Win1252Codec::toUnicode(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QByteArray MemoBytesOf(const QString &text)
{
    // Expects bare LF line ends, as MemoTextOf gives them: "a\nb" is kept as a, CR, LF, b. A text
    // that already held CR LF would get a second CR.
    return Win1252Codec::fromUnicode(text).replace("\n", "\r\n");
}

} // namespace

void PresItemFields::bind(QLineEdit *edit, TextField field, FollowUp after)
{
    // The list takes its own copy of field before the lambda below moves it. The other way round,
    // showText() could be left with a function that has no target.
    m_texts.append({ edit, nullptr, field });
    // textEdited comes from the user only: showing an item sets the text without it.
    connect(edit, &QLineEdit::textEdited, this,
            [this, field = std::move(field), after = std::move(after)](const QString &text) {
                // The item is looked up at each edit, so one connection serves whichever item is
                // shown. With none shown the typing goes nowhere.
                if (!m_item)
                    return;
                field(*m_item) = Win1252Codec::fromUnicode(text);
                // An empty follow-up is allowed, and calling an empty std::function would throw.
                // It runs after the write, so it finds the new value in the item.
                if (after)
                    after();
            });
}

void PresItemFields::bind(QLineEdit *edit, QByteArray PresentationItem::*field, FollowUp after)
{
    bind(
        edit, [field](PresentationItem &item) -> QByteArray & { return item.*field; },
        std::move(after));
}

void PresItemFields::bind(QPlainTextEdit *memo, QByteArray PresentationItem::*field, FollowUp after)
{
    m_texts.append(
        { nullptr, memo, [field](PresentationItem &item) -> QByteArray & { return item.*field; } });
    // Unlike textEdited, textChanged also fires when the program fills the memo. Without the
    // m_showing test below, merely showing an item would write to it and run the follow-up.
    connect(memo, &QPlainTextEdit::textChanged, this,
            [this, memo, field, after = std::move(after)] {
                if (m_showing || !m_item)
                    return;
                const QString shown = MemoText(memo);
                // Emptying the memo means the whole text, not only the part shown.
                if (shown.isEmpty() && m_hiddenTails.remove(memo))
                    memo->setToolTip(QString());
                // Shown part and hidden tail are joined again. If 5 characters are hidden and the
                // user adds 1 to the shown part, the item's text grows by 1 and keeps those 5 at
                // its end. A memo without a tail adds an empty string.
                m_item->*field = MemoBytesOf(shown + m_hiddenTails.value(memo));
                if (after)
                    after();
            });
}

void PresItemFields::bind(QCheckBox *box, bool PresentationItem::*field, FollowUp after)
{
    m_flags.append({ box, field });
    // clicked comes from the user only.
    connect(box, &QCheckBox::clicked, this, [this, field, after = std::move(after)](bool checked) {
        if (!m_item)
            return;
        m_item->*field = checked;
        if (after)
            after();
    });
}

void PresItemFields::show(PresentationItem *item)
{
    // The pointer is kept and later edits write through it, so the item must stay alive until
    // show() is called with another one or with null.
    m_item = item;
    m_showing = true;
    for (const Text &text : std::as_const(m_texts))
        showText(text);
    for (const Flag &flag : std::as_const(m_flags))
        flag.box->setChecked(m_item && m_item->*flag.field);
    m_showing = false;
}

void PresItemFields::showText(const Text &text)
{
    // The field function needs a real item, so it is not called for none: the control then gets an
    // empty text.
    const QByteArray bytes = m_item ? text.field(*m_item) : QByteArray();
    if (text.edit) {
        SetTextWhole(text.edit, Win1252Codec::toUnicode(bytes));
        return;
    }
    const QString whole = MemoTextOf(bytes);
    if (whole.size() <= kMaxLaidOutChars) {
        // A tail left from the item shown before would otherwise be added to this item's text at
        // the next edit.
        m_hiddenTails.remove(text.memo);
        text.memo->setToolTip(QString());
        SetTextWhole(text.memo, whole);
        return;
    }
    m_hiddenTails.insert(text.memo, whole.mid(kMaxLaidOutChars));
    text.memo->setToolTip(
        tr("This text is too long to show whole: its first %1 characters are shown, and the "
           "rest is kept as it is.")
            .arg(kMaxLaidOutChars));
    // left() and mid() cut at the same place, so the shown part followed by the tail is the whole
    // text again.
    SetTextWhole(text.memo, whole.left(kMaxLaidOutChars));
}
