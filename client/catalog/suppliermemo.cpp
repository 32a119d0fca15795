// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/suppliermemo.h"

#include "client/base/memotext.h"
#include "client/base/win1252validator.h"
#include "client/widgets/typinglimit.h"
#include "common/win1252codec.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

// Eats the Enter keys of a memo that takes no line breaks.
class NoLineBreakFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true stops the key press before the memo handles it; other events take the normal
    // way.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both
            // are tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void LimitMemo(QPlainTextEdit *memo, int maxLength, bool lineBreaks)
{
    // The memo is the filter's parent and deletes it with itself.
    if (!lineBreaks)
        memo->installEventFilter(new NoLineBreakFilter(memo));
    LimitTyping(memo, maxLength);
    KeepWin1252(memo);
}

QByteArray MemoWireText(const QPlainTextEdit *memo)
{
    QString text = MemoText(memo);
    // "a", a line break and "b" are three characters here and four bytes on the wire.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return Win1252Codec::fromUnicode(text);
}

bool IsMemoBlank(const QPlainTextEdit *memo)
{
    // trimmed also removes tabs and line breaks, so a memo with only empty lines is blank.
    return memo->toPlainText().trimmed().isEmpty();
}
