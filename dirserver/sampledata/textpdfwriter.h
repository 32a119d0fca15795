// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A PDF of text pages, written byte by byte: every page a heading in a coloured band, lines of
// text and its number at the foot. The text is Helvetica, one of the standard fonts every PDF
// reader has, so nothing is embedded and no font of the machine is read; the document holds
// no date or id, so the same pages are the same bytes everywhere.
//
//   TextPdfWriter pdf(QStringLiteral("Acme Catalog"));
//   pdf.addPage(QStringLiteral("ACME PROMO"), { QStringLiteral("Catalog 2026") });
//   const QByteArray file = pdf.toPdf();
class TextPdfWriter
{
public:
    explicit TextPdfWriter(const QString &title);

    // A line longer than the page is wide is wrapped at blanks; lines past the page's foot are
    // left out. Texts are written in Windows-1252; a character it lacks becomes '?'.
    void addPage(const QString &heading, const QStringList &lines);
    // As addPage, but lines past a page's foot go on further pages under the same heading.
    void addPages(const QString &heading, const QStringList &lines);
    int pageCount() const { return int(m_pages.size()); }

    // The whole file, "%PDF-1.4" to "%%EOF". A document without pages gets one empty page.
    QByteArray toPdf() const;

    static constexpr int kPageWidth = 612; // US Letter, in points
    static constexpr int kPageHeight = 792;
    static constexpr int kLinesPerPage = 38;
    static constexpr int kCharactersPerLine = 80;

private:
    struct Page
    {
        QString heading;
        QStringList lines;
    };
    QByteArray contentOf(const Page &page, int number) const;

    QString m_title;
    QList<Page> m_pages;
};
