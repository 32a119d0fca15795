// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imtranscript.h"

#include "client/print/dmprint.h"
#include "platform/report/reportcanvas.h"
#include "platform/report/rtfreportwriter.h"

#include <QPlainTextDocumentLayout>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

// Keeps a conference transcript in two parallel forms, a list of coloured lines and a text
// document, and turns it into plain text, RTF or a printed page. append() splits incoming text and
// feeds both forms, so each list entry has its own block in the document. Plain text and RTF are
// built from the list alone. When a header is passed to append(), its leading CR LF becomes an
// empty line before it.
QColor WindowsColour(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Hours 0 and 12 both show as 12: 00:05 gives "12:05 am" and 13:05 gives "1:05 pm".
QString TranscriptTime(const QTime &time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1String("am") : QLatin1String("pm"));
}

QString PartyHeader(const QString &displayName, const QTime &time)
{
    return QStringLiteral("\r\n%1 (%2):").arg(displayName, TranscriptTime(time));
}

QString SystemHeader(const QTime &time)
{
    return QStringLiteral("\r\nSystem (%1):").arg(TranscriptTime(time));
}

QByteArray TranscriptRtf(const QList<TranscriptLine> &lines)
{
    // Index 0 of the table is the reader's default colour; ours start at 1.
    QList<int> colours;
    QByteArray body;
    // No masked colour equals -1, so the first line always writes its \cf.
    int current = -1;
    for (const TranscriptLine &line : lines) {
        const int colour = line.colour & 0xFFFFFF;
        if (colour != current) {
            qsizetype index = colours.indexOf(colour);
            if (index < 0) {
                index = colours.size();
                colours.append(colour);
            }
            // The space ends the control word and is not shown as text. Lines in red, blue and red
            // again give \cf1, \cf2, \cf1.
            body += "\\cf" + QByteArray::number(index + 1) + ' ';
            current = colour;
        }
        body += report::RtfReportWriter::escape(line.text) + "\\par\n";
    }
    // Built after the body, because the loop above is what collects the colours, yet placed ahead
    // of it in the result so that the \cf numbers refer to a table already read.
    QByteArray table = "{\\colortbl ;";
    for (const int colour : colours) {
        const QColor c = WindowsColour(colour);
        table += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
            + "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    table += "}\n";
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}}\n"
        + table + "\\pard\\plain\\f0\\fs20\n" + body + "}\n";
}

void DrawTranscriptReport(TdmPrint &print, report::ReportCanvas &canvas, const QString &text)
{
    canvas.SetTitle(QStringLiteral("TAVO Zidede TAVOim Transcript"));
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    print.PrintHeader(canvas,
                      { .title = QStringLiteral("TAVOim Transcript"),
                        .pageNumber = QStringLiteral("1"),
                        .pageCount = QStringLiteral("1") });
    print.NewLines(canvas, 2);
    print.PrintMemo(canvas, text, {}, 0);
    print.NewLines(canvas, 2);
    print.PrintFooter(canvas);
}

IMTranscript::IMTranscript()
    : m_document(std::make_unique<QTextDocument>())
{
    // Otherwise the document would store an undo step for the lines added.
    m_document->setUndoRedoEnabled(false);
    // The plain text layout keeps an added line's cost the same however long the transcript.
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document.get()));
}

IMTranscript::~IMTranscript() = default;

void IMTranscript::append(const QString &text, int colour)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextCursor cursor(m_document.get());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(WindowsColour(colour));
    // One change for the view however many lines the text holds.
    cursor.beginEditBlock();
    // A new document already has one empty block, which the first line fills; each later line
    // opens its own. Empty text still adds one empty line.
    for (const QString &line : normal.split(u'\n')) {
        if (!m_lines.isEmpty())
            cursor.insertBlock();
        cursor.insertText(line, format);
        m_lines.append({ line, colour });
    }
    cursor.endEditBlock();
}

QString IMTranscript::plainText() const
{
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const TranscriptLine &line : m_lines)
        texts.append(line.text);
    return texts.join(QLatin1String("\r\n"));
}
