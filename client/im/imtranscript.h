// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTime>

#include <memory>

class QTextDocument;
class TdmPrint;

namespace report {
class ReportCanvas;
}

// One line of a conference transcript and its colour, a Windows colour (0x00BBGGRR).
struct TranscriptLine
{
    QString text;
    int colour = 0;

    bool operator==(const TranscriptLine &) const = default;
};

// The colour of a Windows colour value (0x00BBGGRR), as the server sends a party's.
QColor WindowsColour(int colour);

// "h:mm am/pm": the hour without a leading zero on the 12-hour clock, two-digit minutes.
QString TranscriptTime(const QTime &time);
// The header a party's line goes under, and the one of the system's lines; each begins a new
// paragraph after a blank line.
QString PartyHeader(const QString &displayName, const QTime &time);
QString SystemHeader(const QTime &time);

// The transcript as rich text: Windows-1252, a colour table of the colours in use, a "\cfN"
// run at each change of colour and one paragraph per line. Texts are plain: braces and
// backslashes are escaped, never read as RTF.
QByteArray TranscriptRtf(const QList<TranscriptLine> &lines);

// The printed transcript: aborts on a page smaller than a portrait report's area; otherwise
// the header "TAVOim Transcript" (page 1 of 1), the text as one wrapped block and the footer.
void DrawTranscriptReport(TdmPrint &print, report::ReportCanvas &canvas, const QString &text);

// The transcript of a conference window: its lines in order, each in its colour, and the
// document a read-only text view shows. Text goes in as plain text, so nothing a party sends is
// taken for markup.
class IMTranscript
{
public:
    // A view showing document() must go before the transcript.
    IMTranscript();
    ~IMTranscript();
    IMTranscript(const IMTranscript &) = delete;
    IMTranscript &operator=(const IMTranscript &) = delete;

    // Adds text in colour; every CR LF (or lone LF) in it starts a further line.
    void append(const QString &text, int colour);

    const QList<TranscriptLine> &lines() const { return m_lines; }
    // The lines joined by CR LF.
    QString plainText() const;
    QByteArray rtf() const { return TranscriptRtf(m_lines); }

    QTextDocument *document() const { return m_document.get(); }

private:
    QList<TranscriptLine> m_lines;
    std::unique_ptr<QTextDocument> m_document;
};
