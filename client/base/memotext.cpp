// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/memotext.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QString textOf(const QTextDocument *document)
{
    // The raw text is the document's own characters; only its breaks are told as '\n'.
    QString text = document->toRawText();
    for (QChar &ch : text) {
        switch (ch.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame (a table pasted into a rich memo) begins
        case 0xfdd1: // and ends
            ch = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

QString MemoText(const QPlainTextEdit *memo)
{
    return textOf(memo->document());
}

QString MemoText(const QTextEdit *memo)
{
    return textOf(memo->document());
}

void StoredMemo::show(QPlainTextEdit *memo, const QString &stored)
{
    // Each break the store may hold (CR LF, a lone LF, a lone CR) shows as the one break it is.
    memo->setPlainText(QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                           .replace(u'\r', u'\n'));
    m_stored = stored;
    m_shown = MemoText(memo);
}

QString StoredMemo::text(const QPlainTextEdit *memo) const
{
    const QString shown = MemoText(memo);
    return shown == m_shown ? m_stored : QString(shown).replace(u'\n', QStringLiteral("\r\n"));
}
