// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/typinglimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <QVariant>

#include <algorithm>

namespace {

constexpr char kLimitProperty[] = "typingLimit";

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Raises or lowers the edit's own limit to what it may hold now. QLineEdit::setMaxLength
// resets the text (and with it the cursor), so it is called only when the limit changes.
void setEditLimit(QLineEdit *edit, qsizetype limit)
{
    const int most = int(std::min<qsizetype>(limit, 32767));
    if (edit->maxLength() == most)
        return;
    const int cursor = edit->cursorPosition();
    edit->setMaxLength(most);
    edit->setCursorPosition(cursor);
}

// Cuts what a change brought into a memo beyond its limit, from the end of what came in, so
// nothing that was there before is lost. Keeps the text as it was after the last change to
// find what came in.
class MemoLimit : public QObject
{
public:
    MemoLimit(QPlainTextEdit *memo, int limit)
        : QObject(memo)
        , m_memo(memo)
        , m_limit(limit)
        , m_text(memo->toPlainText())
    {
        setObjectName(QLatin1String(kLimitProperty));
        connect(memo, &QPlainTextEdit::textChanged, this, &MemoLimit::textChanged);
    }

    void setTextWhole(const QString &text)
    {
        m_programSets = true;
        m_memo->setPlainText(text);
        m_programSets = false;
        m_text = m_memo->toPlainText();
    }

private:
    void textChanged()
    {
        const QString before = m_text;
        m_text = m_memo->toPlainText();
        if (m_programSets || m_cutting)
            return;
        const qsizetype allowed = std::max<qsizetype>(m_limit, MemoLength(before));
        qsizetype excess = MemoLength(m_text) - allowed;
        if (excess <= 0)
            return;

        // What came in lies between the parts the texts before and after share.
        const qsizetype shorter = std::min(before.size(), m_text.size());
        qsizetype start = 0;
        while (start < shorter && before.at(start) == m_text.at(start))
            ++start;
        qsizetype shared = 0;
        while (shared < shorter - start
               && before.at(before.size() - 1 - shared) == m_text.at(m_text.size() - 1 - shared))
            ++shared;
        const qsizetype end = m_text.size() - shared;
        qsizetype cut = end;
        while (cut > start && excess > 0) {
            --cut;
            excess -= m_text.at(cut) == u'\n' ? 2 : 1;
        }
        if (cut > start && m_text.at(cut).isLowSurrogate())
            --cut;

        m_cutting = true;
        // The cut is no step to undo: undone alone it would bring back what does not fit, to
        // be cut again. The memo forgets its undo steps instead (undo joins no plain typing
        // to a later edit).
        QTextDocument *document = m_memo->document();
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        cursor.setPosition(int(cut));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        document->setUndoRedoEnabled(true);
        m_cutting = false;
        m_text = m_memo->toPlainText();
    }

    QPlainTextEdit *m_memo;
    int m_limit;
    QString m_text;
    bool m_programSets = false;
    bool m_cutting = false;
};

// Found by its name: a class without its own meta-object cannot be told apart by a cast.
MemoLimit *memoLimitOf(QPlainTextEdit *memo)
{
    return static_cast<MemoLimit *>(
        memo->findChild<QObject *>(QLatin1String(kLimitProperty), Qt::FindDirectChildrenOnly));
}

} // namespace

void LimitTyping(QLineEdit *edit, int limit)
{
    edit->setProperty(kLimitProperty, limit);
    setEditLimit(edit, std::max<qsizetype>(limit, edit->text().size()));
    // A text over the limit may shrink, but what is taken away cannot be typed back.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit](const QString &text) {
        setEditLimit(edit, std::max<qsizetype>(limit, text.size()));
    });
}

void LimitTyping(QPlainTextEdit *memo, int limit)
{
    new MemoLimit(memo, limit);
}

void SetTextWhole(QLineEdit *edit, const QString &text)
{
    const QVariant limit = edit->property(kLimitProperty);
    if (limit.isValid())
        setEditLimit(edit, std::max<qsizetype>(limit.toInt(), text.size()));
    edit->setText(text);
}

void SetTextWhole(QPlainTextEdit *memo, const QString &text)
{
    if (MemoLimit *limit = memoLimitOf(memo))
        limit->setTextWhole(text);
    else
        memo->setPlainText(text);
}

void TypeUpperCase(QLineEdit *edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}

qsizetype MemoLength(const QString &text)
{
    return text.size() + text.count(u'\n');
}
