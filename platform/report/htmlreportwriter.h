// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QList>
#include <QString>

namespace report {

// Writes a report as web pages. Every page is a division of the page's size at 96 pixels an
// inch with a grey border, its items placed absolutely with their fonts; pictures are PNG
// files beside the pages, styles one style sheet for all of them. Each page carries a
// navigator at its top right: "Table of Contents" and picture links to the first, next,
// previous and last page, the pictures being the site's "/mgs/first.png" and so on.
//
// Files, for "report.html": the style sheet "report.css" and the pictures "report_img1.png",
// "report_img2.png"... (a picture drawn on several pages is written once). One file holds
// every page unless separate pages are asked for; then "report.html" holds the first page
// and "report_2.html", "report_3.html"... the others, numbered by their place in the export.
// The table of contents, a list of links to the pages, heads "report.html" either way.
// Pages are named by their number in the report ("Page 4").
//
// The markup is XHTML that HTML readers take as it is.
class HtmlReportWriter
{
public:
    // The document's title; empty for the report's own.
    void setTitle(const QString &title) { m_title = title; }
    void setSeparatePages(bool separate) { m_separatePages = separate; }
    // A rule between the pages of one file.
    void setLinesBetweenPages(bool lines) { m_linesBetweenPages = lines; }

    // Pages are numbers from 1, empty for all. An empty selection writes the contents alone.
    // Every file goes through a temporary file; when one fails, those already written by
    // this call are removed again.
    bool write(const ReportDocument &document, const QList<int> &pages, const QString &fileName,
               QString *error = nullptr) const;

    static QString escape(const QString &text);

private:
    QString m_title;
    bool m_separatePages = false;
    bool m_linesBetweenPages = false;
};

} // namespace report
