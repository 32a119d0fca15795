// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace report {

// Writes a report as rich text (the ".doc" export), keeping every item where the page has
// it: each page is a section of its own size whose one paragraph anchors the page's items as
// drawing objects placed on the page, stacked in the order they were drawn. A text is a clear
// text box with the text's font, its top-left corner at the text's left edge and top; rules
// and rectangles are line and rectangle shapes; pictures are picture shapes holding JPEG
// (quality 90, hex). Positioned objects rather than flowing paragraphs because report items
// overlap and sit anywhere; clear text boxes rather than frames because frames come out
// opaque in LibreOffice, hiding shading under the text. Author and creator are "TAVO".
//
// Text is escaped to 7 bits: Windows-1252 characters as \'hh, the rest as \uN with '?' for
// readers without Unicode.
class RtfReportWriter
{
public:
    // Pages are numbers from 1, empty for all. An empty selection writes a valid document
    // with one empty page.
    bool write(const ReportDocument &document, const QList<int> &pages, const QString &fileName,
               QString *error = nullptr) const;

    // The document's bytes, as write puts them.
    QByteArray rtf(const ReportDocument &document, const QList<int> &pages) const;

    // Plain text as RTF text: braces and backslashes escaped, the rest 7-bit as above.
    static QByteArray escape(const QString &text);
};

} // namespace report
