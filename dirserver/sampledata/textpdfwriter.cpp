// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/sampledata/textpdfwriter.h"

#include "common/win1252codec.h"

namespace {

// text as a PDF string literal: Windows-1252 bytes with '(', ')' and '\' escaped and line
// breaks made blanks.
QByteArray literal(const QString &text)
{
    // These bytes have to match the /WinAnsiEncoding of the fonts in toPdf, or letters beyond
    // ASCII would show as others.
    QByteArray out("(");
    for (const char c : Win1252Codec::fromUnicode(text)) {
        // A bare ')' would end the literal early: "a)b" is written as (a\)b).
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    return out + ')';
}

// The line cut at blanks into pieces of at most width characters (a longer word alone).
QStringList wrapped(const QString &line, int width)
{
    QStringList pieces;
    QString current;
    for (const QString &word : line.split(u' ')) {
        // The 1 is the joining blank. At width 80, 74 characters and a word of 5 make 80 and stay
        // together; a word of 6 starts a new piece.
        if (!current.isEmpty() && current.size() + 1 + word.size() > width) {
            pieces.append(current);
            current.clear();
        }
        // Each leading blank splits off an empty word that adds nothing here, so a line loses its
        // indentation; blanks between words are kept.
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Appended even when empty, so an empty line comes back as one empty piece and still takes up
    // a line on the page.
    pieces.append(current);
    return pieces;
}

} // namespace

TextPdfWriter::TextPdfWriter(const QString &title)
    : m_title(title)
{ }

void TextPdfWriter::addPage(const QString &heading, const QStringList &lines)
{
    QStringList laidOut;
    for (const QString &line : lines)
        laidOut += wrapped(line, kCharactersPerLine);
    // The limit counts wrapped lines, so one long input line can use up several of the 38.
    m_pages.append({ heading, laidOut.mid(0, kLinesPerPage) });
}

void TextPdfWriter::addPages(const QString &heading, const QStringList &lines)
{
    QStringList laidOut;
    for (const QString &line : lines)
        laidOut += wrapped(line, kCharactersPerLine);
    qsizetype at = 0;
    // The body runs once even without lines, giving a page with just the heading. 80 wrapped lines
    // make pages of 38, 38 and 4; exactly 38 make one page.
    do {
        m_pages.append({ heading, laidOut.mid(at, kLinesPerPage) });
        at += kLinesPerPage;
    } while (at < laidOut.size());
}

QByteArray TextPdfWriter::contentOf(const Page &page, int number) const
{
    // PDF measures y from the foot of the page, hence the subtractions from kPageHeight: the band
    // covers 720 to 792.
    QByteArray out;
    // The band behind the heading, then the heading in white.
    out += "0.16 0.33 0.60 rg 0 " + QByteArray::number(kPageHeight - 72) + ' '
        + QByteArray::number(kPageWidth) + " 72 re f\n";
    out += "BT /F2 22 Tf 1 1 1 rg 48 " + QByteArray::number(kPageHeight - 46) + " Td "
        + literal(page.heading) + " Tj ET\n";
    // TL sets the 16 points each T* moves down, so 38 lines run from y 688 to 96, clear of the
    // foot line at 36. A larger kLinesPerPage has to respect that.
    out += "BT /F1 12 Tf 0 0 0 rg 16 TL 48 " + QByteArray::number(kPageHeight - 104) + " Td\n";
    for (const QString &line : page.lines)
        out += literal(line) + " Tj T*\n";
    out += "ET\n";
    out += "BT /F1 9 Tf 0.4 0.4 0.4 rg 48 36 Td "
        + literal(m_title + QStringLiteral(" - page ") + QString::number(number)) + " Tj ET\n";
    return out;
}

QByteArray TextPdfWriter::toPdf() const
{
    // The blank page is added to a copy, so pageCount() stays as it was and toPdf can be called
    // again.
    QList<Page> pages = m_pages;
    if (pages.isEmpty())
        pages.append(Page {});
    // Objects: 1 catalog, 2 page tree, 3 and 4 the fonts, 5 the document information, then a
    // page and its content for each page.
    constexpr int kFirstPage = 6;
    // Two pages make 5 + 4 = 9 objects: pages 6 and 8, contents 7 and 9.
    const int objects = kFirstPage - 1 + 2 * int(pages.size());
    QByteArray out("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QList<qsizetype> offsets;
    // An object's number is its place in offsets, so the calls below must come in the order of the
    // numbers the references name. The offset is taken before the object is appended, as the xref
    // table needs its first byte.
    const auto object = [&out, &offsets](const QByteArray &body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int n = 0; n < pages.size(); ++n)
        kids += (n > 0 ? " " : "") + QByteArray::number(kFirstPage + 2 * n) + " 0 R";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size())
           + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold"
           " /Encoding /WinAnsiEncoding >>");
    object("<< /Title " + literal(m_title) + " /Producer (tavo-dirserver) >>");
    for (int n = 0; n < pages.size(); ++n) {
        // /Contents names the next object, so the page's content has to follow it directly.
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(kPageWidth) + ' '
               + QByteArray::number(kPageHeight)
               + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents "
               + QByteArray::number(kFirstPage + 2 * n + 1) + " 0 R >>");
        const QByteArray content = contentOf(pages.at(n), n + 1);
        // The content already ends in a line break, which /Length counts, so endstream can follow
        // at once.
        object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
               + "endstream");
    }
    const qsizetype xref = out.size();
    // Entry 0 is the head of the free list that the format requires; with it the table has one
    // entry more than there are objects.
    out += "xref\n0 " + QByteArray::number(objects + 1) + "\n0000000000 65535 f \n";
    // Readers find entries by position, so each must be exactly 20 bytes: ten digits of offset,
    // five of generation, the letter, the blanks and the line break.
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects + 1)
        + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
